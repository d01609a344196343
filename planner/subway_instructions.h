// One subway ride (a line and two positions on it) as rider instructions: the
// direction and the sign of the train or car, the Green line car choices where
// the branches share track, "(to surface)", the count of stops, and the
// shuttle buses that replaced the Blue line beyond orient heights for a year.
// The stations of the ride are marked on the small map.
#pragma once

#include <cstdint>

#include "common/fixed_string.h"

namespace zolk {

struct RideSigns {
  Name ride_terminal;               // the destination sign
  FixedString<18> ride_direction;   // "Inbound", "Outbound", "Westbound", "Northbound"
  bool shuttle_printed = false;     // the itinerary clears it before its first ride
};

extern RideSigns ride_signs;

// Sets the direction word and the sign of a ride from `from` to `to`.
void choose_direction(int line, int from, int to);

// Writes the instruction lines of the ride at the cursor; a Green branch ride
// may be made on the C branch instead (`line` then becomes 3).
void print_subway_ride(int& line, int from, int to);

// Whether the Blue line shuttle buses run today (25 June 1994 to 25 June 1995).
bool shuttle_period_today();

}  // namespace zolk

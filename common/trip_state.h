// The state of the trip being planned, shared by the planning pass and the
// searches and screens that read or change parts of it.
#pragma once

#include "common/fixed_string.h"

namespace zolk {

struct TripState {
  bool route_shown = false;      // an itinerary has been shown since start-up
  bool bus_legs_ready = false;   // bus legs chosen; the next pass plans the subway between them
  bool start_is_bus_stop = false;
  bool dest_is_bus_stop = false;
  bool no_subway_leg = false;    // the trip needs no subway ride
  Name last_start, last_dest;    // the previous entries, offered as defaults
};

extern TripState trip;

}  // namespace zolk

// Finding places. A name the rider typed (trimmed, lower case) becomes a
// subway station (line and position), a bus or commuter rail stop (the first
// record of its run in route_stops), or, through a point of interest, the
// name of the stop that serves the point, to be looked up again.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/fixed_string.h"

namespace zolk {

// " st" at the end becomes " street" and " ave" " avenue", after a final "."
// is dropped; the bounds keep the result within 30 characters.
void expand_street_suffix(Name& name);
// The same without dropping a final ".": a name of 4 to 26 characters ending
// in " st" gets "reet", one of 5 to 27 ending in " ave" gets "nue".
void expand_street_ending(Name& name);

// A stored name as the rider is shown it: the first letter upper case, the
// second too after a first word of two letters, and the first letter of every
// later word of four or more letters, and of the last word.
Text255 title_case(std::string_view text);

// The point of interest found last, for the place screen.
struct LastPoint {
  Text255 name;
  Text255 blurb;
};
extern LastPoint last_point;

// Looks the name up: the station scan over `line_count` lines from
// `first_line` (1 or 8 lines), then the stops, then the points of interest.
// `name` is rewritten to the stored form; `found` tells a station matched, or
// a point (then `name` is the point's stop name). `again` stays set when the
// name was replaced by another stop name that the caller must look up again;
// `look_for_stop` is cleared once the stop lookup is settled. `end` is 0 for
// the start of the trip, 1 for the destination.
void locate_place(Name& name, int first_line, int line_count, int& line, int& position, bool& found, bool& again,
                  bool& look_for_stop, int end);

}  // namespace zolk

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

// The rules of the rewrite above and of the special names, one by one, so
// that the data tool can say why a stored name could never be found.
bool drops_final_dot(std::string_view name);  // a final "." after the first character
bool expands_street(std::string_view name);   // " st" at the end of 4 to 26 characters
bool expands_avenue(std::string_view name);   // " ave" at the end of 5 to 27 characters
// " station" at the end of more than 8 characters, except north station,
// south station and coast guard station.
bool drops_station(std::string_view name);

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

// What a lookup found. The station scan leaves line and position at the
// station it matched, or at the end of the last line it scanned.
struct PlaceFound {
  int line = 0;
  int position = 0;
  // A station matched, or a point of interest (the name is then the name of
  // the stop that serves the point).
  bool found = false;
  // The name was replaced by another stop name, to be looked up again.
  bool again = false;
};

// Looks the name up: the station scan over `line_count` lines from
// `first_line` (1 or 8 lines), then, while `look_for_stop` is set, the stops
// and the points of interest. `name` is rewritten to the stored form;
// `look_for_stop` is cleared once the stop lookup is settled, and a stop found
// is recorded in the trip state for `end` (0 the start of the trip, 1 the
// destination).
PlaceFound locate_place(Name& name, int first_line, int line_count, bool& look_for_stop, int end);

// With the bus legs chosen, inside a lookup scope: what locate_place(name,
// line, 1, ...) gives for each line 1..line_count (entry `line`), when those
// lookups leave the name as it is; null otherwise (ask locate_place then). The
// cost estimates ask one name on every line in turn.
const PlaceFound* station_scan_row(const Name& name, int end);

// The lookup repeated while it asks to look again, as the planning pass asks
// it: a point of interest names its stop, whose name is then looked up. Data
// whose points name each other could ask for ever; a few rounds settle every
// sound case.
PlaceFound locate_until_settled(Name& name, int first_line, int line_count, bool& look_for_stop, int end);

// What a cleaned name is taken for, looked up as a planning pass looks it up.
// The trip state and the last point found are left as they were.
struct PlaceLookup {
  Name name;             // the name the lookup settled on: a point of interest gives its stop's
  Text255 point;         // the point of interest the name was, or empty
  bool station = false;  // the station scan matched the settled name
  bool stop = false;     // or a bus or commuter rail stop
  bool known() const { return station || stop; }
};
PlaceLookup look_up_place(const Name& name);

// Whether a cleaned name is a place a trip can start or end at (a station, a
// stop or a point of interest).
bool is_known_place(const Name& name);

}  // namespace zolk

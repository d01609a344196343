// Reaching stop names. A route-stop record does not hold its stop's name: a
// subway station's name comes from the station tables, any other from the
// record of "cramdon.drv" that its stop_number names, read from the file as it
// stands (the file may be missing, or grow while a program runs; inside a
// lookup scope, as it stood at the scope's first read).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/data_tables.h"
#include "common/fixed_string.h"
#include "common/records.h"

namespace zolk {

// The name of the stop of route_stops entry `index`; a single blank when
// "cramdon.drv" cannot be opened, or when the record names no station. Any
// other failed read of the file (a stop number outside it among them) ends the
// program through report_read_error.
Name stop_name_of(int index);

// Binary search of route_stops by name, whole (exact) or as the beginning of
// a stop name. `index` then points at the first record of the run of the stop
// it stopped at, found or not. An unreadable "cramdon.drv" ends the program
// through report_read_error. An empty table finds nothing (index 0).
void find_stop(std::string_view name, std::int16_t& index, bool& found, bool exact);

// The end stop of the route of entry `from` in the direction of a ride from
// `from` to `to`: the start end when from's place is greater, else the far end.
// Empty when the route has no such end.
Name direction_terminal_name(int from, int to);

// Whether the name is a subway station of any line.
bool is_subway_station(std::string_view name);

// For a code other than 0: reports the failed read of "cramdon.drv" and ends
// the program with status 1 (and a line on stderr). Interactively it waits for
// a key first; a command-line trip, which reads no keys, shows the report in
// its message frame instead.
void report_read_error(int code);

// The loaded route-stop records, with the checks every search makes: indexes
// that come from the data (links, run starts) are never trusted. The searches
// ask these hundreds of thousands of times a request, so they are inline.
// How many records of route_stops are loaded and usable (0..max_route_stops).
inline int route_stop_count_used() {
  return std::clamp<int>(data_tables.route_stop_count, 0, static_cast<int>(max_route_stops));
}
// Whether `record` is an entry of the loaded route_stops (1..route_stop_count).
inline bool is_route_record(int record) { return record >= 1 && record <= route_stop_count_used(); }
// Record `record` of route_stops; the caller has checked is_route_record.
inline const RouteStopRecord& route_stop(int record) { return data_tables.route_stops[record]; }
// Same `line` and `stop_number`; false unless both are route records.
inline bool same_stop(int a, int b) {
  if (!is_route_record(a) || !is_route_record(b)) return false;
  const RouteStopRecord& x = route_stop(a);
  const RouteStopRecord& y = route_stop(b);
  return x.line == y.line && x.stop_number == y.stop_number;
}
// The route_link of a record, or 0 when it is no route record.
inline int route_link_of(int record) {
  if (!is_route_record(record)) return 0;
  int link = route_stop(record).route_link;
  return is_route_record(link) ? link : 0;
}
// The first record of the record's stop run (the record itself when the
// stored run start is unusable).
inline int group_first(int record) {
  if (!is_route_record(record)) return record;
  int first = data_tables.stop_group_first[record];
  return is_route_record(first) && first <= record ? first : record;
}

}  // namespace zolk

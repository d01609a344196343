/*
 * Turns table positions into worded rides and appends them to the shared list, but only while its
 * kept flag is set. Call begin_shown_rides before each itinerary, or its rides follow those of the
 * last one.
 */
#include "common/shown_rides.h"

#include <cstdlib>

#include "common/data_tables.h"
#include "common/route_kinds.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"

namespace zolk {

void begin_shown_rides() { shown_rides.rides.clear(); }

void record_route_ride(int board, int alight) {
  if (!shown_rides.kept || board < 1 || board > data_tables.route_stop_count || alight < 1 ||
      alight > data_tables.route_stop_count)
    return;
  const std::string route = data_tables.route_stops[board].route.str();
  ShownRide ride;
  // The express test comes first, so it decides for a route that would pass both.
  ride.mode = is_express_bus(route) ? "express bus" : is_rail_designation(route) ? "commuter rail" : "bus";
  ride.route = route;
  ride.board = stop_name_of(board).str();
  ride.alight = stop_name_of(alight).str();
  ride.toward = direction_terminal_name(board, alight).str();
  shown_rides.rides.push_back(std::move(ride));
}

void record_subway_ride(int line, int from, int to) {
  if (!shown_rides.kept || line < 1 || line > line_count) return;
  static constexpr const char* line_words[line_count] = {"green", "green", "green", "green",
                                                         "red",   "red",   "orange", "blue"};
  ShownRide ride;
  ride.mode = "subway";
  ride.route = line_words[line - 1];
  ride.board = station_name(line, from).str();
  ride.alight = station_name(line, to).str();
  // Direction does not matter: from 7 to 4 gives 3.
  ride.stops = std::abs(to - from);
  shown_rides.rides.push_back(std::move(ride));
}

}  // namespace zolk

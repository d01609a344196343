// The end stops of a route as the information screens name them: the start
// end (end_mark "s") and the far end ("e") among the loaded route stops.
#pragma once

#include <string_view>

#include "common/fixed_string.h"

namespace zolk {

// Whether two route designations are the same route: their first three
// characters, letters folded, so "c1" finds the line written "C1".
bool same_route(std::string_view a, std::string_view b);

// The first route_stops entry of the route with the end mark, skipping entry
// `skip`; the route is matched exactly, or as same_route when `fold_case`.
// 0 when there is none.
int find_route_end(std::string_view route, char end_mark, bool fold_case, int skip = 0);

// The two end-stop names that title a route's summary and timetable pages:
// cut to 21 characters and in title case, the far one with a "." appended.
// A missing end gives an empty name.
struct RouteEnds {
  Text255 start;
  Text255 far;
};
RouteEnds route_end_names(std::string_view route);

}  // namespace zolk

/*
 * Finds a route's two end stops in the route stop table and turns them into title text. Entry 0
 * stands for no stop, and end_name gives an empty name for it.
 */
#include "planner/route_ends.h"

#include "common/data_tables.h"
#include "common/locator.h"
#include "common/stop_access.h"
#include "common/text.h"

namespace zolk {

namespace {

constexpr std::size_t end_name_width = 21;

Text255 end_name(int index) {
  if (index == 0) return {};
  return title_case(stop_name_of(index).view().substr(0, end_name_width));
}

}  // namespace

bool same_route(std::string_view a, std::string_view b) { return lower_text(a.substr(0, 3)) == lower_text(b.substr(0, 3)); }

int find_route_end(std::string_view route, char end_mark, bool fold_case, int skip) {
  // Entries count from 1, so 0 is free to mean none and the default skip of 0 leaves nothing out.
  for (int j = 1; j <= data_tables.route_stop_count; ++j) {
    if (j == skip) continue;
    const RouteStopRecord& record = data_tables.route_stops[j];
    if (record.end_mark != end_mark) continue;
    if (fold_case ? same_route(record.route.view(), route) : record.route.view() == route) return j;
  }
  return 0;
}

RouteEnds route_end_names(std::string_view route) {
  RouteEnds ends;
  ends.start = end_name(find_route_end(route, 's', true));
  int far = find_route_end(route, 'e', true);
  // The "." goes only on a found end, so a missing one stays empty.
  if (far != 0) {
    ends.far = end_name(far);
    ends.far.append(".");
  }
  return ends;
}

}  // namespace zolk

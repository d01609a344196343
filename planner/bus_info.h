// The bus and commuter rail information screen: a route's stops, its last
// runs, weekend service and time between runs, then its timetable pages.
#pragma once

namespace zolk {

// Set when the stop list showed at least one stop; the menu clears it first.
extern bool stop_was_listed;

// rail is false for buses, true for commuter rail. Offers the menu's
// suggested_route; sets screen_used when it leaves information on the screen.
void show_bus_info(bool rail, bool& screen_used);

}  // namespace zolk

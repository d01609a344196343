// The bus and commuter rail information screen: a route's stops, its last
// runs, weekend service and time between runs, then its timetable pages.
#pragma once

#include <string>
#include <string_view>

namespace zolk {

// Set when the stop list showed at least one stop; the menu clears it first.
extern bool stop_was_listed;
// Set when the route typed has neither a schedule nor a stop: the frame then
// says so, and the menu leaves that standing.
extern bool route_not_known;

// rail is false for buses, true for commuter rail. Offers the menu's
// suggested_route; sets screen_used when it leaves information on the screen.
void show_bus_info(bool rail, bool& screen_used);

// The route's stops in route order in the framed work area, a stop that comes
// again left as an empty row, "(T)" beside the subway stations. As many as fit
// above the frame's bottom are shown. Sets screen_used and stop_was_listed when
// a stop is shown; a route without stops clears screen_used and the work area.
void show_route_stops(std::string_view route, bool& screen_used);

// A schedule time as the summary shows it: the stored number, " AM" or " PM".
std::string schedule_time_text(int hour_time);

}  // namespace zolk

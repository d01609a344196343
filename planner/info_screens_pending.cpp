// The information screens that the menu opens are not built yet; each shows
// nothing and leaves the screen as it was.
#include "planner/bus_info.h"
#include "planner/place_screen.h"

namespace zolk {

bool stop_was_listed = false;

void show_bus_info(bool, bool&) {}
void show_place_screen() {}
void show_points_near(const Name&) {}
void show_point_heading(const Name&, const Name&) {}
void show_point_details(int) {}
void show_station_address(int, int) {}
void ask_ignored_route() {}

}  // namespace zolk

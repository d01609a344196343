// What serves a place and what is near it, the points of interest panels, the
// street addresses of Green line stations, and the route to avoid.
#pragma once

#include "common/fixed_string.h"

namespace zolk {

// The place screen; reads the menu's place_request and typed_place. A place
// that is neither a stop nor a station is named as not found.
void show_place_screen();
// The " Points of Interest " panel for a place.
void show_points_near(const Name& place);
// The description box of the point of interest found last (the locator's
// last_point), titled with its name and the stop that serves it.
void show_point_heading(const Name& point_name, const Name& stop_name);
// The details panel of the highlighted entry of the Points list.
void show_point_details(int page_start);
// The "is at or near" panel of the Green E, B and C station lists.
void show_station_address(int line, int page_start);
// The "BUS TO IGNORE?" dialog: sets the options' ignored_route and ignore_subway.
void ask_ignored_route();

}  // namespace zolk

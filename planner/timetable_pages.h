// The prepared timetable pages of a route ("kinko.drv" indexes "newyork.drv",
// formats in common/records.h) and the list of commuter rail lines that the
// commuter rail information starts with.
#pragma once

#include <cstdint>
#include <string_view>

#include "planner/route_ends.h"

namespace zolk {

// The page of "newyork.drv" (from 1) that "kinko.drv" gives the key, matched
// whole with letters folded; the first match wins. False when the index is
// missing or unreadable or holds no such key.
bool find_timetable_page(std::string_view key, std::int16_t& page);

// Shows the route's first page and then its second (the key followed by "y"),
// as far as they exist, each until a key or a click; then puts the whole
// screen back. Any commuter rail route shows the "c1" pages. A bus route's
// pages are titled with its end stops; the hidden code's pages are stored
// shifted and shown unshifted, without an announcement or a title.
void show_timetable_pages(std::string_view route, const RouteEnds& ends);

// The seventeen commuter rail lines with their end stops, in a frame over the
// work area; a line without both ends leaves its row empty.
void show_rail_routes();

}  // namespace zolk

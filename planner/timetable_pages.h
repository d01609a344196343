// The prepared timetable pages of a route ("kinko.drv" indexes "newyork.drv",
// formats in common/records.h) and the list of commuter rail lines that the
// commuter rail information starts with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "planner/route_ends.h"

namespace zolk {

// The page of "newyork.drv" (from 1) that "kinko.drv" gives the key, matched
// whole with letters folded; the first match wins. False when the index is
// missing or unreadable or holds no such key among the keys that matter. The
// index is read in blocks; Alt-X and F6 end the program between them.
bool find_timetable_page(std::string_view key, std::int16_t& page);

// How many keys of "kinko.drv", from the first, can name a page: each key
// names one page of "newyork.drv", so no more keys than it has pages (and no
// more than the 16-bit page numbers reach) are read; none when it is missing.
std::size_t timetable_keys_that_matter();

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

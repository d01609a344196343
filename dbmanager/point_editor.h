// The point of interest editors: entering a new point or changing an existing
// one (its serving stop and its blurb), and deleting one. Both work on
// "charlie.drv" and "scullay.drv" directly, in an order that leaves the two
// readable by the planner whatever fails between their writes: a new point's
// record is written before the index names it, and a deleted point leaves the
// index before its record is marked "delete123". A point entered again that
// the index does not name (such a failure came between) joins the index.
#pragma once

#include <string_view>

namespace zolk {

void point_editor();
void point_deleter();

// Whether a live point of "charlie.drv" bears the name, which no stop may
// bear then. A file that is missing or cannot be read holds no name.
bool is_point_name(std::string_view name);

}  // namespace zolk

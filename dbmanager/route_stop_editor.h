// The route and stop editor: the stops of one route in route order, and a
// menu to add, change or delete stops, to shift the places of a stretch of the
// route, and to leave. Leaving after a change writes "ralph.out" and
// "norton.out" (unsorted, without the deleted records); the sort by name and
// the route links wait for the final commit.
#pragma once

namespace zolk {

void route_stop_editor();

}  // namespace zolk

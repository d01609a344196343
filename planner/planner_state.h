// The planner's whole state back to what it is before start-up, for tests:
// the common state and the planner's own (the menu, the ride signs, the
// command line, the stop list's mark).
#pragma once

namespace zolk {

void reset_planner_state();

}  // namespace zolk

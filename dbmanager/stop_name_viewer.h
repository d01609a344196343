// The stop-name viewer: every stop name the system knows, in alphabetical
// order, eight to a page (the planner's All Stops list with the manager's
// 51st fixed name, "orient heights"). It only reads; Esc goes back.
#pragma once

namespace zolk {

void stop_name_viewer();

}  // namespace zolk

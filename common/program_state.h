// The whole state of a program that the common code owns, back to what it is
// before start-up: for tests that run one program's work many times in one
// process. Each program adds its own state to this (the planner in
// planner/planner_state.h).
#pragma once

namespace zolk {

// The run mode, the trip, the rider's options, the display and palette, the
// loaded data tables (their files closed), the subway tables, the searches'
// state, the pick lists and the mouse keys; the console and the keyboard of
// the machine too.
void reset_shared_state();

}  // namespace zolk

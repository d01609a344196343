/*
 * Puts the planner's globals back to their starting values for a fresh run, the shared state first
 * and then the menu, ride signs and command line.
 */
#include "planner/planner_state.h"

#include "common/program_state.h"
#include "planner/bus_info.h"
#include "planner/command_line.h"
#include "planner/menu.h"
#include "planner/subway_instructions.h"

namespace zolk {

void reset_planner_state() {
  reset_shared_state();
  menu = MenuState{};
  ride_signs = RideSigns{};
  command_line = CommandLine{};
  command_line_message.clear();
  command_line_trip_found = false;
  stop_was_listed = false;
  route_not_known = false;
}

}  // namespace zolk

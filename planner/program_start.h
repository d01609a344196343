// The planner from start to end: the command line, loading, the fixed screen
// furniture, and the main cycle of planning passes.
#pragma once

#include <string>
#include <vector>

#include "planner/command_line.h"

namespace zolk {

// Whether the command line starts a command-line trip (which never starts the
// terminal interface): a complete request whose names are not left empty by
// tidying. Equal names count: that trip ends quietly at once.
bool plans_command_line_trip(const CommandLine& request);

// Runs the planner; never returns (every end goes through the exit chain).
[[noreturn]] void start_planner(const CommandLine& request, const std::vector<std::string>& arguments);

// The fixed furniture around the itinerary area and the small map.
void draw_screen_furniture();

}  // namespace zolk

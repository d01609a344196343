#include "planner/planning_pass.h"

#include "common/run_mode.h"
#include "common/screen_toolkit.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace zolk {

// Until trips can be planned, a pass shows the small map; a command-line trip
// then ends, and an interactive run waits for Alt-X or F6.
bool near_stations(std::string_view, std::string_view) { return false; }
void reset_request() {}

void run_planning_pass() {
  draw_subway_map();
  if (run_mode.command_line_mode) platform::exit_program(0);
  for (;;) {
    if (platform::read_key() != 0) continue;
    std::uint8_t scan_code = platform::read_key();
    if (scan_code == platform::scan::alt_x || scan_code == platform::scan::f6) platform::exit_program(0);
  }
}

}  // namespace zolk

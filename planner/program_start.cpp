/*
 * Settles whether the command line describes a trip, loads, draws the fixed screen and then runs
 * planning passes without end. start_planner sets command_line and run_mode before load_planner,
 * and the trip fields before the first pass, because request entry works from these globals. Equal
 * names end the program before loading unless trip_answer is wanted.
 */
#include "planner/program_start.h"

#include "common/display.h"
#include "common/loading.h"
#include "common/run_mode.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/text.h"
#include "common/trip_state.h"
#include "planner/planning_pass.h"
#include "planner/trip_answer.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"

namespace zolk {

namespace {

// A request that tidying leaves with an empty name can never be planned: such
// a command line counts as incomplete and the planner starts interactively.
bool leaves_a_name_empty(const CommandLine& request) {
  return trim_and_lower_text(request.command_line_start.view()).empty() ||
         trim_and_lower_text(request.command_line_dest.view()).empty();
}

bool names_equal_as_built(const CommandLine& request) {
  return request.command_line_start == request.command_line_dest;
}

}  // namespace

bool plans_command_line_trip(const CommandLine& request) {
  // The equality test comes first, so two equal names count even when tidying would leave both
  // empty.
  return request.command_line_mode && (names_equal_as_built(request) || !leaves_a_name_empty(request));
}

void draw_screen_furniture() {
  draw_box(platform::colour::yellow, {56, 18, 67, 23}, false);
  platform::set_window(region::whole_screen);
  platform::go_to(55, 1);
  // No colour is set for the banner, which takes the yellow left by the frame.
  write_line(display.banner.view());
  platform::set_text_colour(platform::colour::light_green);
  platform::go_to(68, 20);
  write_line("   F2 Place");
  platform::go_to(70, 23);
  platform::set_text_colour(platform::colour::yellow);
  write_line("Alt M  Menu");
  platform::go_to(69, 24);
  if (display.mouse_present) platform::write_text("(Left Click)");
  platform::set_text_colour(platform::colour::white);
  platform::go_to(56, 25);
  platform::write_text("Alt P Print   Alt X Quit");
  platform::go_to(1, 23);
  // Fills columns 1 to 53, so column 54 stays blank.
  for (int i = 0; i < 53; ++i) platform::write_char(static_cast<char>(platform::glyph::double_horizontal));
}

void start_planner(const CommandLine& request, const std::vector<std::string>& arguments) {
  // Taken before any colour is set, so that the quiet exit below can put it back.
  run_mode.saved_text_attr = platform::text_attribute();
  set_cursor(false);
  run_mode.command_line_mode = false;

  command_line = request;
  run_mode.command_line_mode = plans_command_line_trip(request);
  if (run_mode.command_line_mode) {
    // An answer for a script is always given: equal names go on to the
    // request line, which tells them to walk.
    if (names_equal_as_built(command_line) && !trip_answer.wanted) {
      platform::set_window(region::bottom_rows);
      platform::set_text_attribute(run_mode.saved_text_attr);
      platform::clear_window();
      platform::exit_program(0);
    }
    // Tidied only after the comparison above, which works on the names as given.
    trim_and_lower(command_line.command_line_start);
    trim_and_lower(command_line.command_line_dest);
  } else {
    command_line = CommandLine{};
  }

  load_planner(arguments);
  if (trip_answer.wanted) describe_trip_ends(command_line, display.here_place.view());
  // draw_screen_furniture sets no background itself, so black must be in force before it runs.
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  trip.route_shown = false;
  draw_screen_furniture();
  // enter_request offers these names on its prompt lines, so the first request starts with empty
  // fields.
  trip.last_start.clear();
  trip.last_dest.clear();
  save_screen();
  keep_itinerary_area = true;
  trip.bus_legs_ready = false;
  trip.start_is_bus_stop = false;
  trip.dest_is_bus_stop = false;

  for (;;) run_planning_pass();
}

}  // namespace zolk

// The "BUS TO IGNORE?" dialog of the options: a route to leave out of the
// searches, or "s" for the subway.
#include "common/display.h"
#include "common/field_editor.h"
#include "common/rider_options.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/text.h"
#include "planner/place_screen.h"
#include "platform/console.h"

namespace zolk {

void ask_ignored_route() {
  const platform::ConsoleSnapshot saved = platform::save_console();
  save_screen();
  platform::set_window(region::whole_screen);
  platform::set_text_background(platform::colour::black);
  draw_box(platform::colour::white, {55, 3, 80, 18}, true);
  platform::set_window({56, 6, 79, 10});
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::clear_window();
  platform::go_to(2, 2);
  write_line("BUS TO IGNORE?");
  platform::go_to(2, 3);
  write_line("'s' to ignore subway");
  platform::go_to(2, 5);
  platform::write_text("Enter Bus Number:");
  // Enter on the offered "S" asks to avoid the subway.
  options.ignored_route = "S";
  edit_field(options.ignored_route, 1, 3, display.insert_mode);
  trim_and_lower(options.ignored_route);
  options.ignore_subway = options.ignored_route == "s";
  if (options.ignore_subway) options.ignored_route.clear();
  if (options.ignored_route.empty()) options.ignored_route = "   ";
  platform::set_window(region::whole_screen);
  restore_screen();
  platform::restore_console(saved);
}

}  // namespace zolk

#include "common/loading.h"

#include "common/display.h"
#include "common/mouse_services.h"
#include "common/rider_options.h"
#include "common/run_mode.h"
#include "common/screen_toolkit.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "platform/console.h"
#include "platform/program_exit.h"

namespace zolk {

Display display;

namespace {

platform::ExitHandler previous_exit_handler = nullptr;

// Step 4: the colour palette is used only when nothing asks for white.
void choose_palette(const std::vector<std::string>& arguments) {
  bool sole_mono = arguments.size() == 1 && arguments[0] == "mono";
  bool first_forces_white = !arguments.empty() && (arguments[0] == "MONO" || arguments[0] == "/m");
  if (!display.mono_display && !sole_mono && display.colour_wanted && !first_forces_white) {
    display.green_colour = 2;
    display.red_colour = 4;
    display.orange_colour = 6;
    display.blue_colour = 9;
    display.rail_colour = 11;
  } else {
    display.green_colour = display.red_colour = display.orange_colour = display.blue_colour = display.rail_colour = 15;
  }
}

// Step 9: the big map, and the title box unless a command-line trip is planned.
void show_start_up_screen() {
  platform::set_window(1, 1, 80, 25);
  platform::set_text_colour(15);
  platform::set_text_background(0);
  platform::clear_window();
  for (int line = 1; line <= line_count; ++line) {
    platform::set_text_colour(subway.line_colours[line]);
    for (int cell = 1; cell <= subway.map_cell_count[line]; ++cell) {
      const MapCell& c = subway.map_cells[line][cell];
      platform::go_to(c.column - 20, c.row);
      platform::write_char(static_cast<char>(219));
    }
  }
  if (!run_mode.command_line_mode) {
    draw_box(2, 4, 4, 35, 8, true);
    platform::set_window(5, 5, 34, 7);
    platform::set_text_colour(0);
    platform::set_text_background(15);
    platform::clear_window();
    write_line(" ZOLK  Version 12.5");
    platform::set_window(1, 1, 80, 25);
  }
}

}  // namespace

void load_planner(const std::vector<std::string>& arguments) {
  display.mouse_wanted = false;
  int sensitivity = 4;

  // Configuration.
  display.colour_wanted = false;
  display.mouse_wanted = true;
  display.here_place = "here";
  display.mouse_step = static_cast<std::int16_t>(5 - sensitivity);

  // Display.
  display.mono_display = platform::video_mode() == 7;
  display.progress_dot_colour = display.mono_display ? 0 : 128;

  choose_palette(arguments);
  previous_exit_handler = platform::install_exit_handler(exit_handler);

  display.mouse_present = false;
  if (display.mouse_wanted) {
    int buttons = 0;
    mouse_reset(display.mouse_present, buttons);
  }

  trip.last_start.clear();
  trip.last_dest.clear();

  fill_subway_tables(display.green_colour, display.red_colour, display.orange_colour, display.blue_colour);
  show_start_up_screen();

  platform::set_window(1, 1, 80, 25);
  display.insert_mode = false;
  display.banner = "        ...ZOLK The Bus";

  convert_map_cells();
  fill_station_cells();

  reset_rider_options();
  platform::go_to(57, 19);
  platform::set_text_colour(15);
  platform::set_text_background(0);
  write_line("DAY TRAVEL");

  platform::go_to(10, 24);
  if (run_mode.command_line_mode) {
    write_line("processing ZOLK info request...");
  } else {
    platform::write_text("Loading ZOLK ..... please wait..");
  }
  platform::set_text_colour(display.progress_dot_colour);
  platform::write_text(".");

  trip.no_subway_leg = false;
}

void exit_handler() {
  if (!run_mode.command_line_mode) {
    platform::set_window(1, 1, 80, 25);
    platform::set_text_attribute(run_mode.saved_text_attr);
    platform::clear_window();
  } else {
    platform::set_window(1, 23, 54, 25);
    platform::set_text_attribute(run_mode.saved_text_attr);
    platform::clear_window();
  }
  platform::install_exit_handler(previous_exit_handler);
  set_cursor(true);
  if (run_mode.command_line_mode) {
    platform::set_window(1, 1, 80, 25);
    platform::go_to(1, 23);
  }
}

}  // namespace zolk

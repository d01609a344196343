#include "planner/request_entry.h"

#include <array>
#include <string>
#include <utility>

#include "common/display.h"
#include "common/place_names.h"
#include "common/run_mode.h"
#include "common/screen_toolkit.h"
#include "common/trip_state.h"
#include "planner/command_line.h"
#include "planner/program_start.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

using platform::set_text_background;
using platform::set_text_colour;

// Pairs of places close enough to walk between, as (start, destination).
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> walk_pairs = {{
    {"cleveland circle", "chestnut hill avenue"},
    {"cleveland circle", "reservoir"},
    {"chestnut hill ave", "reservoir"},
    {"chestnut hill ave", "cleveland circle"},
    {"reservoir", "chestnut hill avenue"},
    {"reservoir", "cleveland circle"},
    {"boylston", "chinatown"},
    {"chinatown", "boylston"},
    {"copley", "back bay"},
    {"back bay", "copley"},
    {"back bay station", "copley"},
    {"copley", "back bay station"},
    {"symphony", "massachusetts avenue"},
    {"massachusetts avenue", "symphony"},
}};

void recolour_row(int row, int from_column, int to_column) {
  for (int column = from_column; column <= to_column; ++column)
    platform::screen_memory().set_attribute(column, row, 0x0F);
}

// Until the rider can type trips, an interactive run shows the small map and
// waits for Alt-X or F6.
[[noreturn]] void wait_for_exit_key() {
  draw_subway_map();
  for (;;) {
    if (platform::read_key() != 0) continue;
    std::uint8_t scan_code = platform::read_key();
    if (scan_code == platform::scan::alt_x || scan_code == platform::scan::f6) platform::exit_program(0);
  }
}

// The field editor of the prompt lines. A command-line trip reads no keys:
// the field takes the name from the command line and ends as with Enter.
void edit_trip_field(Name& text, int field) {
  text = field == 1 ? command_line.command_line_start.view() : command_line.command_line_dest.view();
  int column = platform::cursor_column();
  int row = platform::cursor_row();
  set_text_colour(0);
  set_text_background(15);
  platform::write_text(text.view());
  platform::go_to(column, row);
  set_cursor(false);
}

void edit_line(int row, const char* prompt, Name& name, int field, int other_row) {
  platform::go_to(1, row);
  set_text_colour(15);
  set_text_background(0);
  platform::write_text(prompt);
  set_text_colour(0);
  set_text_background(15);
  platform::write_text(std::string(30, ' '));
  recolour_row(other_row, 17, 53);
  platform::go_to(17, row);
  edit_trip_field(name, field);
  set_text_colour(15);
  set_text_background(0);
  clean_place_name(name, display.here_place.view());
}

// The walking hint: a line under the prompts, or on a command-line trip the
// message frame and the end of the program.
void suggest_walking(const char* interactive_text, bool& subway_ok) {
  subway_ok = false;
  if (run_mode.command_line_mode) end_with_message_frame("Why not walk?");
  write_line(interactive_text);
  trip.request_valid = false;
}

}  // namespace

void enter_request(Name& start_name, Name& dest_name, bool& subway_ok) {
  if (!run_mode.command_line_mode) wait_for_exit_key();
  platform::set_window(6, 24, 52, 25);
  set_text_colour(15);
  set_text_background(0);
  platform::clear_window();
  platform::go_to(1, 1);
  write_line("WHERE STARTING: " + trip.last_start.str());
  platform::write_text("   WHERE GOING: " + trip.last_dest.str());
  start_name = trip.last_start;
  dest_name = trip.last_dest;

  start_name = trip.last_start;
  edit_line(1, "WHERE STARTING: ", start_name, 1, 25);
  trip.last_start = start_name;

  dest_name = trip.last_dest;
  edit_line(2, "   WHERE GOING: ", dest_name, 2, 24);
  trip.last_dest = dest_name;

  if (!dest_name.empty()) {
    set_text_colour(15);
    set_text_background(0);
    for (const auto& [start, dest] : walk_pairs) {
      if (start_name == start && dest_name == dest) {
        new_line();
        suggest_walking("         Why not walk", subway_ok);
        break;
      }
    }
    if (start_name == dest_name) {
      new_line();
      suggest_walking("        Why not walk", subway_ok);
    }
  }
  trip.last_start = start_name;
  trip.last_dest = dest_name;
  platform::set_window(1, 1, 80, 25);
  set_text_colour(15);
  set_text_background(0);
}

}  // namespace zolk

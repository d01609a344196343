#include "planner/request_entry.h"

#include <array>
#include <string>
#include <utility>

#include "common/display.h"
#include "common/place_names.h"
#include "common/run_mode.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/trip_state.h"
#include "planner/command_line.h"
#include "planner/menu.h"
#include "planner/trip_field.h"
#include "platform/console.h"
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

// The hint given for the request being planned, shown again under the search
// notice (which clears the prompt lines) so that the rider can read it.
std::string_view walk_hint;

void recolour_row(int row, int from_column, int to_column) {
  for (int column = from_column; column <= to_column; ++column)
    platform::screen_memory().set_attribute(column, row, platform::attribute_of(platform::colour::white, platform::colour::black));
}

// One prompt line: the prompt, the field bar, the other line's bar no longer
// highlighted, the field edited and its name cleaned.
void edit_line(int row, const char* prompt, Name& name, int field, int other_row, bool& switch_field) {
  const int used = static_cast<int>(name.size());
  platform::go_to(1, row);
  set_text_colour(platform::colour::white);
  set_text_background(platform::colour::black);
  platform::write_text(prompt);
  set_text_colour(platform::colour::black);
  set_text_background(platform::colour::white);
  platform::write_text(std::string(30, ' '));
  recolour_row(other_row, 17, 53);
  platform::go_to(17, row);
  menu.go_requested = false;
  menu.reverse_requested = false;
  edit_trip_field(name, used, display.insert_mode, switch_field, field);
  set_text_colour(platform::colour::white);
  set_text_background(platform::colour::black);
  clean_place_name(name, display.here_place.view());
}

// Go from the menu plans at once when both names are there (exchanged for
// Reverse); true when the request is complete that way.
bool go_with_both_names(Name& start_name, Name& dest_name) {
  if (!menu.go_requested || start_name.empty() || dest_name.empty()) return false;
  menu.go_requested = false;
  if (menu.reverse_requested) std::swap(start_name, dest_name);
  return true;
}

// The walking hint: a line under the prompts, or on a command-line trip the
// message frame and the end of the program.
void suggest_walking(std::string_view interactive_text, bool& subway_ok) {
  subway_ok = false;
  if (run_mode.command_line_mode) end_with_message_frame("Why not walk?");
  write_line(interactive_text);
  walk_hint = interactive_text;
  trip.request_valid = false;
}

}  // namespace

void enter_request(Name& start_name, Name& dest_name, bool& subway_ok) {
  walk_hint = {};
  platform::set_window(region::prompt_rows);
  set_text_colour(platform::colour::white);
  set_text_background(platform::colour::black);
  platform::clear_window();
  platform::go_to(1, 1);
  write_line("WHERE STARTING: " + trip.last_start.str());
  platform::write_text("   WHERE GOING: " + trip.last_dest.str());
  start_name = trip.last_start;
  dest_name = trip.last_dest;
  bool switch_field = false;

  do {
    bool destination_skipped = false;
    do {
      start_name = trip.last_start;
      edit_line(1, "WHERE STARTING: ", start_name, 1, 25, switch_field);
      destination_skipped = go_with_both_names(start_name, dest_name);
      trip.last_start = start_name;
    } while (menu.go_requested);

    if (!destination_skipped) {
      do {
        dest_name = trip.last_dest;
        edit_line(2, "   WHERE GOING: ", dest_name, 2, 24, switch_field);
        go_with_both_names(start_name, dest_name);
        trip.last_dest = dest_name;
      } while (menu.go_requested);
    }
  } while (switch_field);

  if (!dest_name.empty()) {
    set_text_colour(platform::colour::white);
    set_text_background(platform::colour::black);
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
  platform::set_window(region::whole_screen);
  set_text_colour(platform::colour::white);
  set_text_background(platform::colour::black);
}

void show_walk_hint() {
  if (walk_hint.empty()) return;
  const platform::TextWindow window = platform::current_window();
  const std::uint8_t attribute = platform::text_attribute();
  platform::set_window(region::prompt_rows);
  set_text_colour(platform::colour::white);
  set_text_background(platform::colour::black);
  platform::go_to(1, 2);
  platform::write_text(walk_hint);
  platform::set_window(window);
  platform::set_text_attribute(attribute);
}

}  // namespace zolk

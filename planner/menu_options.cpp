/*
 * Changes the rider's options and shows each change in the status rows. change_option looks an
 * item's handler up in a table by its number; the handler alters the shared options first, and the
 * row's text is then worked out from them as they now stand. Status text goes through
 * write_option_status, which sets characters cell by cell and so leaves the window, cursor and
 * colours alone.
 */
#include "planner/menu_options.h"

#include <array>
#include <string>

#include "common/rider_options.h"
#include "planner/place_screen.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

constexpr int status_column = 57;
constexpr int status_width = 10;
constexpr int time_row = 19, wait_row = 20, avoid_row = 21, rail_row = 22;
constexpr const char* blank_status = "          ";

void show_time_of_day() {
  options.time_of_day_label = options.day_travel ? "DAY TRAVEL" : "EVENING   ";
  write_option_status(time_row, options.time_of_day_label.view());
}

void show_wait() {
  options.wait_label = options.short_wait ? "Short Wait" : blank_status;
  write_option_status(wait_row, options.wait_label.view());
}

// Blanks the row first, so that with nothing to avoid no old text remains. Ignoring the subway
// takes precedence over an ignored route, and the blanks clear_all stores count as no route.
// "Ignore " takes seven of the ten cells, which leaves three for the route.
void show_avoidance() {
  write_option_status(avoid_row, blank_status);
  if (options.ignore_subway) {
    write_option_status(avoid_row, "Not Subway");
  } else if (!options.ignored_route.empty() && options.ignored_route.at(1) != ' ') {
    write_option_status(avoid_row, "Ignore " + options.ignored_route.str());
  }
}

void show_rail() { write_option_status(rail_row, options.no_commuter_rail ? "NoCommuter" : blank_status); }

// Clear All sets every option off, the time of day included: the rider is
// then planning for the evening.
void clear_all() {
  options.day_travel = false;
  options.short_wait = false;
  options.ignore_subway = false;
  options.no_commuter_rail = false;
  options.ignored_route = "   ";
  show_time_of_day();
  show_wait();
  write_option_status(avoid_row, blank_status);
  show_rail();
}

void toggle_time_of_day() {
  options.day_travel = !options.day_travel;
  show_time_of_day();
}

void toggle_wait() {
  options.short_wait = !options.short_wait;
  show_wait();
}

void ask_route_to_avoid() {
  ask_ignored_route();
  show_avoidance();
}

void toggle_rail() {
  options.no_commuter_rail = !options.no_commuter_rail;
  show_rail();
}

// The order is that of the submenu's items: item 1 calls entry 0, clear_all, and item 5 calls
// entry 4.
constexpr std::array<void (*)(), option_item_count> option_changes = {clear_all, toggle_time_of_day, toggle_wait,
                                                                      ask_route_to_avoid, toggle_rail};

}  // namespace

// Any number outside 1 to 5 is ignored, which keeps the table index in range.
void change_option(int item) {
  if (item >= 1 && item <= option_item_count) option_changes[item - 1]();
}

void write_option_status(int row, std::string_view text) {
  // "Ignore 57" has nine characters and gets one blank, so all ten cells are overwritten whatever
  // stood there.
  std::string cells(text.substr(0, status_width));
  cells.resize(status_width, ' ');
  for (int i = 0; i < status_width; ++i)
    platform::screen_memory().set_character(status_column + i, row, static_cast<std::uint8_t>(cells[i]));
}

}  // namespace zolk

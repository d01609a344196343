/*
 * Shows which bus routes, subway lines and points of interest belong to a place, and fills the
 * address panel for stations of three Green line branches. show_place_screen takes the name from
 * the menu's state or asks for it, then has it searched for; the search leaves its findings in the
 * shared trip and last_point, which must be reset beforehand. The findings decide which parts are
 * written, each carrying on from the cursor position the one before it left. The address panel
 * stands apart and reads the street numbers the menu filled at opening.
 */
#include "planner/place_screen.h"

#include <array>
#include <string>

#include "common/data_tables.h"
#include "common/display.h"
#include "common/field_editor.h"
#include "common/locator.h"
#include "common/place_names.h"
#include "common/route_kinds.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "planner/menu.h"
#include "planner/route_ends.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace zolk {

namespace {

using platform::colour::black, platform::colour::light_grey, platform::colour::light_green, platform::colour::yellow,
    platform::colour::white;
constexpr char horizontal_line = static_cast<char>(platform::glyph::single_horizontal);

// The text for a place found on a line. A match at position `beyond` or lower does not count: with
// 4 for the B branch, a place standing only at positions 1 to 4 gets no B text, while one at
// position 5 does.
struct LineText {
  int line;
  int beyond;  // written for positions above this one
  const char* text;
};
// The Braintree branch shares the Ashmont branch's text: the Red line is named
// once.
constexpr std::array<LineText, 7> line_texts = {{
    {green_e_line, 0, "        E GREEN   LINE SUBWAY"},
    {green_b_line, 4, "        B GREEN   LINE SUBWAY"},
    {green_c_line, 2, "        C GREEN   LINE SUBWAY"},
    {green_d_line, 4, "        D GREEN   LINE SUBWAY"},
    {red_ashmont_line, 0, "      RED       LINE SUBWAY"},
    {orange_line, 0, "        ORANGE    LINE SUBWAY"},
    {blue_line, 0, "        BLUE      LINE SUBWAY"},
}};

// The streets of the Green line branches E, B and C, whose street numbers the
// menu fills.
constexpr std::array<const char*, street_lines> streets = {"Huntington Avenue", "Commonwealth Avenue", "Beacon Street"};

bool on_line_beyond(const Name& place, int line, int beyond) {
  // Positions count from 1 and include line_length, so a `beyond` of 0 searches the whole line.
  for (int p = beyond + 1; p <= subway.line_length[line]; ++p)
    if (subway.station_names[line][p] == place) return true;
  return false;
}

// A station may stand on only one of the two branches, so both are searched for the single Red
// line text.
bool red_line_station(const Name& place) {
  return on_line_beyond(place, red_ashmont_line, 0) || on_line_beyond(place, red_braintree_line, 0);
}

// Where the next route item goes: a new row when its end stop's name would
// pass the bound, else the second column (28) or the first. An item that
// would run past the window's edge from the second column starts a new row
// too, so that no item is broken over two rows.
constexpr int second_column = 28;

// Example: "No. 57 Watertown Yard" and its two blanks leave the cursor in column 24. For "kenmore"
// with bound 35, 7 + 24 = 31 passes the first test, and column 24 lies between 10 and 29, so the
// item starts in column 28.
void place_item(std::size_t name_length, std::size_t item_length, int bound) {
  const int column = platform::cursor_column();
  const int width = platform::current_window().width();
  if (static_cast<int>(name_length) + column > bound) {
    platform::end_line();
  } else if (column > 10 && column < 29) {
    // The item's last cell, without its trailing blanks: 14 characters from column 28 end in
    // column 41.
    if (second_column + static_cast<int>(item_length) - 1 > width) {
      platform::end_line();
    } else {
      platform::go_to(second_column, platform::cursor_row());
    }
  } else if (column < 4) {
    platform::go_to(1, platform::cursor_row());
  }
}

// `record` supplies the route and `end_record` the stop it runs to. The bound is tested against
// the stop's name alone, the window's edge against the whole item. The two blanks written after it
// separate the items and set the column from which place_item judges the next one.
void write_route_item(int record, int end_record, int bound) {
  const Name end_name = stop_name_of(end_record);
  const std::string_view route = data_tables.route_stops[record].route.view();
  std::string item = is_rail_designation(route) ? "(C) " : "No. " + std::string(route) + " ";
  item += title_case(end_name.view()).view();
  place_item(end_name.size(), item.size(), bound);
  platform::write_text(item + "  ");
}

// The routes of the stop's run of records, each with its end stops.
void write_stop_routes(int first) {
  const auto& stops = data_tables.route_stops;
  // A `first` below 1 writes nothing.
  for (int r = first; r >= 1 && r <= data_tables.route_stop_count; ++r) {
    const std::string_view route = stops[r].route.view();
    // A result of 0 means no end was found, so a route gives up to two items. The second has the
    // lower bound and moves to a new row sooner.
    if (int start = find_route_end(route, 's', false, r); start != 0) write_route_item(r, start, 40);
    if (int far = find_route_end(route, 'e', false, r); far != 0) write_route_item(r, far, 35);
    // The test for the last record must come first, as the others read the record after it. The
    // run ends where the line or the stop number changes.
    if (r == data_tables.route_stop_count || stops[r + 1].line != stops[r].line ||
        stops[r + 1].stop_number != stops[r].stop_number)
      break;
  }
}

// The title goes on the screen's top row, so it needs the whole-screen window; the rest is placed
// within the itinerary area. Leaves that window set and the cursor on row 3, behind the place's
// name, where show_place_screen carries on.
void write_heading(const Name& display_name, const Name& place) {
  platform::set_window(region::whole_screen);
  platform::go_to(3, 1);
  platform::set_text_colour(black);
  platform::set_text_background(light_grey);
  write_line(" " + title_case(display_name.view()).str() + " ");
  platform::set_text_colour(white);
  platform::set_text_background(black);
  platform::set_window(region::itinerary_area);
  platform::go_to(1, 2);
  platform::write_text("Bus/subway from");
  platform::go_to(1, 3);
  platform::write_text(title_case(place.view()).view());
}

void write_not_found(const Name& display_name) {
  platform::set_text_colour(white);
  platform::set_text_background(black);
  write_rows(3, {
                    {3, "\"" + title_case(display_name.view()).str() + "\" was not found."},
                    {5, "It is not a subway station, a bus or commuter"},
                    {6, "rail stop, or a point of interest we know."},
                    {8, "Check the spelling, or pick the place from"},
                    {9, "the lists of the Metro menu."},
                });
}

}  // namespace

void show_place_screen() {
  const platform::ConsoleSnapshot saved = platform::save_console();
  put_banner_back();
  draw_box(yellow, region::itinerary_frame, true);
  platform::set_window(region::itinerary_area);
  platform::set_text_colour(white);
  platform::set_text_background(black);
  platform::clear_window();
  save_screen();

  // The prompt is skipped only when a place request brings a name along; with an empty request
  // line the rider is still asked. The answer is edited in menu.typed_place itself.
  if (!menu.place_request || menu.typed_place.empty()) {
    platform::go_to(9, 4);
    platform::write_text("Enter in a place or stop name");
    platform::go_to(2, 9);
    platform::write_text("Enter in place: ");
    platform::go_to(18, 9);
    edit_field(menu.typed_place, static_cast<int>(menu.typed_place.size()), 30, display.insert_mode);
  }
  Name place = menu.typed_place;
  tidy_place_name(place, display.here_place.view());

  // Every return from here on must go through this, or the menu would carry on with this screen's
  // window and colours. The text written stays on the screen.
  auto finish = [&] {
    platform::restore_console(saved);
    set_cursor(true);
  };
  if (place.empty()) {
    platform::clear_window();
    draw_subway_map();
    finish();
    return;
  }

  // Copied before the search, which is given only `place`, so the title and the "not found"
  // message keep the name as it was entered and tidied.
  Name display_name = place;
  expand_street_suffix(display_name);
  // Emptied so that a stop or point from an earlier search cannot be taken for a finding of this
  // one.
  last_point = LastPoint{};
  trip.start_is_bus_stop = false;
  trip.start_stop = 0;
  bool look_for_stop = true;
  locate_until_settled(place, 1, line_count, look_for_stop, 0);

  platform::set_window(region::itinerary_area);
  platform::clear_window();
  const bool station = is_subway_station(place.view());
  if (!trip.start_is_bus_stop && !station) {
    write_not_found(display_name);
    draw_subway_map();
    finish();
    return;
  }

  // A place can be both a bus stop and a subway station; then both parts are written, under one
  // heading.
  if (trip.start_is_bus_stop) {
    write_heading(display_name, place);
    platform::go_to(1, 4);
    platform::write_text(std::string(49, horizontal_line));
    platform::go_to(1, 5);
    write_stop_routes(trip.start_stop);
  }
  if (station) {
    if (!trip.start_is_bus_stop) write_heading(display_name, place);
    // After the heading alone this moves from row 3 to row 5, where the bus routes would also
    // begin. After bus routes it ends their last row and leaves a blank one.
    platform::end_line();
    platform::end_line();
    for (const LineText& t : line_texts) {
      bool on_line = t.line == red_ashmont_line ? red_line_station(place) : on_line_beyond(place, t.line, t.beyond);
      if (on_line) write_line(t.text);
    }
  }
  if (!last_point.name.empty()) show_point_heading(last_point.name, place);
  show_points_near(place);
  finish();
}

// The panel is cleared before the number is looked up, so a highlight without an address leaves it
// empty rather than showing the previous station.
void show_station_address(int line, int page_start) {
  if (line < green_e_line || line > green_c_line) return;
  const platform::ConsoleSnapshot saved = platform::save_console();
  platform::set_window({2, 3, 55, 7});
  platform::set_text_colour(light_green);
  platform::set_text_background(black);
  platform::clear_window();
  const int position = page_start + menu.menu_choice[3] - 3;
  // On the first page the page rows give positions below 1, so the range is checked before the
  // table is read.
  const int number = position >= 1 && position <= street_positions ? menu.street_numbers[line][position] : -1;
  if (number != -1) {
    platform::go_to(2, 2);
    write_line(title_case(station_name(line, position).view()).view());
    platform::go_to(2, 3);
    write_line("is at or near");
    // `streets` counts from 0, the lines from 1.
    write_line(std::to_string(number) + " " + streets[static_cast<std::size_t>(line - 1)]);
  }
  platform::restore_console(saved);
}

}  // namespace zolk

#include "dbmanager/route_stop_editor.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "common/data_tables.h"
#include "common/key_answer.h"
#include "common/locator.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "common/text.h"
#include "dbmanager/manager_prompt.h"
#include "dbmanager/manager_state.h"
#include "dbmanager/menu_select.h"
#include "dbmanager/out_files.h"
#include "dbmanager/point_editor.h"
#include "dbmanager/route_question.h"
#include "dbmanager/stop_entry.h"
#include "platform/console.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

// The most records of one route the editor lists and edits.
constexpr int max_route_list = 29;
// The table refuses new stops from this count on (the area table holds 1000).
constexpr int max_records_for_adding = 999;

constexpr std::array<std::string_view, 5> route_menu_items = {
    " Add    Stop        ", " Edit   Stop        ", " Delete Stop        ", " No. Place Adjust   ",
    " Leave and Commit   ",
};

struct RouteEdit {
  std::string route;
  std::vector<int> list;  // record numbers in place order
  int total = 0;          // the route's records in the table, listed or not
};

void rebuild_route_list(RouteEdit& edit) {
  edit.list.clear();
  edit.total = 0;
  for (int n = 1; n <= data_tables.route_stop_count; ++n) {
    if (data_tables.route_stops[n].route != edit.route) continue;
    ++edit.total;
    if (static_cast<int>(edit.list.size()) < max_route_list) edit.list.push_back(n);
  }
  // A stable bubble sort by place, as equal places keep their table order.
  for (std::size_t pass = 1; pass < edit.list.size(); ++pass)
    for (std::size_t k = 0; k + pass < edit.list.size(); ++k)
      if (data_tables.route_stops[edit.list[k]].place > data_tables.route_stops[edit.list[k + 1]].place)
        std::swap(edit.list[k], edit.list[k + 1]);
}

StopAreaRecord area_of(int record) {
  return record <= static_cast<int>(max_stop_areas) ? data_tables.stop_areas[record] : StopAreaRecord{};
}

void write_column(int column, std::string_view text) {
  platform::go_to(column, platform::cursor_row());
  platform::write_text(text);
}

// The last column of a list row: its last cell is set in place when it falls
// on the window's right edge, since writing it would scroll the last row away.
void write_last_column(int column, std::string_view text) {
  platform::go_to(column, platform::cursor_row());
  const platform::TextWindow window = platform::current_window();
  if (text.empty() || column + static_cast<int>(text.size()) - 1 < window.width()) {
    platform::write_text(text);
    return;
  }
  text = text.substr(0, static_cast<std::size_t>(window.width() - column + 1));
  platform::write_text(text.substr(0, text.size() - 1));
  platform::screen_memory().set_cell(window.right, window.top + platform::cursor_row() - 1,
                                     platform::Cell{static_cast<std::uint8_t>(text.back()), platform::text_attribute()});
}

// The next line of the list.
void next_list_line() {
  if (platform::cursor_column() != 1) platform::end_line();
}

void wait_for_key(std::string_view prompt) {
  write_line(prompt);
  read_question_key();
}

// The list window (2,2)-(79,21) holds the two header rows and a page of 18
// entries below them. A list that does not fit is shown in pages: each but the
// last holds one entry fewer, its last row saying "Press any key....", and the
// last page stays while the maintainer answers.
constexpr int list_header_rows = 2;
constexpr int list_page_rows = 18;

void draw_list_entry(const RouteEdit& edit, std::size_t i) {
  int record = edit.list[i];
  const RouteStopRecord& stop = data_tables.route_stops[record];
  StopAreaRecord area = area_of(record);
  platform::write_text(std::to_string(i + 1) + ". " + stop_name_of(record).str());
  write_column(32, stop.subway == 1 ? "Y" : "N");
  write_column(40, std::string(1, stop.end_mark));
  write_column(50, std::to_string(stop.place));
  write_column(56, shown_area_name(area.area));
  write_last_column(67, shown_city_name(area.area, area.city).substr(0, 12));
}

// Clears the entry rows under the header for the next page.
void clear_list_page() {
  platform::set_window({2, 2 + list_header_rows, 79, 21});
  platform::clear_window();
  platform::set_window(region::route_stop_frame.inside());
  platform::go_to(1, list_header_rows + 1);
}

void draw_route_stop_list(const RouteEdit& edit) {
  platform::set_window(region::whole_screen);
  platform::clear_window();
  draw_box(platform::colour::white, region::route_stop_frame, true);
  platform::go_to(5, 1);
  platform::write_text("[  ROUTE NUMBER  " + edit.route + "    ]");
  platform::set_window(region::route_stop_frame.inside());
  platform::write_text("Index #   =STOP NAME=");
  write_column(32, "=SUBWAY=");
  write_column(40, "=START-END=");
  write_column(50, "=PLACE=");
  write_column(56, "=AREA=");
  write_column(67, "=CITY=");
  next_list_line();
  platform::write_text(std::string(72, '-'));
  int row_on_page = 0;
  for (std::size_t i = 0; i < edit.list.size(); ++i) {
    const std::size_t left = edit.list.size() - i;
    if (row_on_page == list_page_rows - 1 && left > 1) {
      next_list_line();
      platform::write_text("Press any key....");
      read_question_key();
      clear_list_page();
      row_on_page = 0;
    } else {
      next_list_line();
    }
    draw_list_entry(edit, i);
    ++row_on_page;
  }
}

// The input window below the list.
void open_input_window(int top) {
  platform::set_window({1, top, 80, 25});
  platform::clear_window();
}

// An index of the route list, asked until it is one or the maintainer gives up.
std::optional<int> ask_index(const RouteEdit& edit) {
  int count = static_cast<int>(edit.list.size());
  if (count == 0) return std::nullopt;
  static constexpr Notice complaint{"Index: a number 1 to ", max_route_list};
  return prompt_number(2, 1, count, complaint.numbered(count));
}

char end_mark_of(const KeyAnswer& key, char otherwise) {
  if (key.extended()) return otherwise;
  switch (key.code) {
    case 'S': case 's': return 's';
    case 'E': case 'e': return 'e';
    case 'M': case 'm': return 'm';
    default: return otherwise;
  }
}

std::size_t route_count() {
  std::set<std::string> routes;
  for (int n = 1; n <= data_tables.route_stop_count; ++n)
    if (data_tables.route_stops[n].route != deleted_route) routes.insert(data_tables.route_stops[n].route.str());
  return routes.size();
}

constexpr Notice place_complaint = "Place: a number 1 to 255";

// A stop's name, which no point of interest may bear: the name typed, or
// nothing when the maintainer gave up. `expand` applies expand_street_suffix
// (a new stop's name); the stop's own name is always taken back.
Name ask_stop_name(std::string_view current, bool expand) {
  std::optional<Name> taken;
  prompt_checked(
      30,
      [&](const std::string& typed) -> std::optional<Notice> {
        Name name = typed;
        if (expand) expand_street_suffix(name);
        if (name != current && is_point_name(name.view())) return Notice("Already a point of interest");
        taken = name;
        return std::nullopt;
      },
      current);
  return taken.value_or(Name());
}

void add_stop(RouteEdit& edit) {
  if (data_tables.route_stop_count >= max_records_for_adding) {
    open_input_window(23);
    write_line("Too many records (999)");
    wait_for_key("Press any key....");
    return;
  }
  if (edit.total >= max_route_list) {
    show_manager_notice("29 stops: the route is full");
    return;
  }
  if (edit.total == 0 && route_count() >= max_linked_routes) {
    show_manager_notice("300 routes: no room for more");
    return;
  }
  platform::clear_window();
  draw_route_stop_list(edit);
  open_input_window(23);
  platform::write_text("Name of stop: ");
  Name name = ask_stop_name({}, true);
  if (name.empty()) return;

  // The stop enters the table only when every answer was given.
  RouteStopRecord stop;
  bool new_name = resolve_stop_name(stop, name.view());
  stop.route = edit.route;
  platform::clear_window();
  write_line("For " + name.str() + ":");
  write_line("<S>tart <M>iddle or <E>nd of route?");
  stop.end_mark = end_mark_of(read_question_key(), 'm');
  platform::clear_window();
  write_line("For " + name.str() + ":");
  platform::write_text("Bus Place? (1-256) ");
  std::optional<int> place = prompt_number(3, 1, 255, place_complaint, {}, 1);
  if (!place) return;
  stop.place = static_cast<std::uint8_t>(*place);
  StopAreaRecord area;
  if (!choose_area_city(name.view(), area)) return;

  if (new_name) store_stop_name(name.view(), stop.stop_number);
  int record = data_tables.route_stop_count + 1;
  data_tables.route_stops[record] = stop;
  data_tables.stop_areas[record] = area;
  data_tables.route_stop_count = static_cast<std::int16_t>(record);
  manager.route_data_changed = true;
}

void edit_stop(RouteEdit& edit) {
  platform::clear_window();
  draw_route_stop_list(edit);
  open_input_window(23);
  write_line("INDEX # of stop to edit:");
  std::optional<int> index = ask_index(edit);
  if (!index) return;
  int record = edit.list[static_cast<std::size_t>(*index - 1)];
  RouteStopRecord stop = data_tables.route_stops[record];

  platform::write_text("Name of stop: ");
  Name name = ask_stop_name(stop_name_of(record).view(), false);
  if (name.empty()) return;
  bool new_name = resolve_stop_name(stop, name.view());
  platform::clear_window();
  write_line("For " + name.str() + ":");
  write_line("<S>tart <M>iddle or <E>nd of route?");
  platform::write_text("Currently " + std::string(1, stop.end_mark));
  stop.end_mark = end_mark_of(read_question_key(), stop.end_mark);
  if (new_name) store_stop_name(name.view(), stop.stop_number);
  // The name and the end mark stand from here on, whatever follows.
  data_tables.route_stops[record] = stop;
  manager.route_data_changed = true;

  platform::clear_window();
  write_line("For " + name.str() + ":");
  platform::write_text("Bus Place? (1-256) ");
  std::optional<int> place = prompt_number(3, 1, 255, place_complaint, std::to_string(stop.place));
  if (!place) return;
  StopAreaRecord area = area_of(record);
  if (!choose_area_city(name.view(), area)) return;
  data_tables.route_stops[record].place = static_cast<std::uint8_t>(*place);
  data_tables.stop_areas[record] = area;
}

void delete_stop(RouteEdit& edit) {
  if (edit.list.empty()) {
    open_input_window(22);
    write_line("No stops to delete");
    wait_for_key("Press any key");
    return;
  }
  platform::clear_window();
  draw_route_stop_list(edit);
  open_input_window(23);
  platform::write_text("Stop Index# to delete: ");
  std::optional<int> index = ask_index(edit);
  if (!index) return;
  data_tables.route_stops[edit.list[static_cast<std::size_t>(*index - 1)]].route = deleted_route;
  manager.route_data_changed = true;
}

void adjust_places(RouteEdit& edit) {
  draw_route_stop_list(edit);
  open_input_window(23);
  platform::write_text("Starting Index# Change: ");
  std::optional<int> start = ask_index(edit);
  if (!start) {
    platform::clear_window();
    return;
  }
  platform::write_text("<I>ncrement or <D>ecrement?");
  KeyAnswer key = read_question_key();
  int sign = key.extended() ? 0 : (key.code == 'I' || key.code == 'i') ? 1 : (key.code == 'D' || key.code == 'd') ? -1 : 0;
  platform::end_line();
  if (sign == 0) {
    platform::clear_window();
    return;
  }
  platform::write_text("Change by how much? (1..20) :");
  std::optional<int> amount = prompt_number(2, 1, 20, "Change: a number 1 to 20");
  if (!amount) {
    platform::clear_window();
    return;
  }
  for (std::size_t i = static_cast<std::size_t>(*start - 1); i < edit.list.size(); ++i) {
    RouteStopRecord& stop = data_tables.route_stops[edit.list[i]];
    int place = stop.place + sign * *amount;
    if (place >= 0 && place <= 255) stop.place = static_cast<std::uint8_t>(place);
  }
  manager.route_data_changed = true;
}

// The note below the route menu (row 25 from column 55), cleared in the full-screen window.
void clear_route_note() {
  platform::set_window({55, 25, 80, 25});
  platform::clear_window();
  platform::set_window(region::whole_screen);
}

void leave_and_commit() {
  if (!manager.route_data_changed) return;
  platform::set_window(region::manager_progress_rows);
  platform::clear_window();
  platform::end_line();
  platform::write_text("   UPDATING INTERNAL FILES please wait..");
  write_blinking("..");
  drop_deleted_route_stops();
  write_route_stop_files();
  platform::set_window(region::manager_progress_rows);
  platform::clear_window();
  platform::end_line();
  write_line("INTERNAL FILES UPDATED!");
  wait_for_key("Press any key...");
  platform::clear_window();
}

}  // namespace

void route_stop_editor() {
  platform::set_window(region::side_panel);
  platform::clear_window();
  platform::go_to(1, 20);
  platform::write_text("Route and Stops Edit");
  platform::go_to(1, 21);
  platform::write_text("Route No. to Edit? ");
  RouteEdit edit;
  edit.route = ask_route_number();
  if (edit.route.empty()) return;
  platform::write_text("Please wait..");
  write_blinking(".");

  rebuild_route_list(edit);
  if (edit.total > max_route_list) {
    show_manager_notice("Over 29 stops: not editable");
    return;
  }
  for (;;) {
    rebuild_route_list(edit);
    draw_route_stop_list(edit);
    platform::set_window(region::manager_panel);
    platform::clear_window();
    platform::go_to(1, 10);
    platform::write_text("ZOLKBASE Rte." + edit.route + " Edit");
    draw_box(platform::colour::white, {54, 11, 79, 20}, true);
    // Below the menu, where neither the list nor the menu covers it.
    if (edit.list.empty()) {
      clear_route_note();
      platform::go_to(55, 25);
      platform::write_text("Route No. " + edit.route + " not found!");
    }
    int choice = 1;
    menu_select(platform::colour::white, 55, 12, route_menu_items, choice);
    platform::set_window(region::whole_screen);
    switch (choice) {
      case 1: add_stop(edit); break;
      case 2: edit_stop(edit); break;
      case 3: delete_stop(edit); break;
      case 4: adjust_places(edit); break;
      default:
        leave_and_commit();
        // Nothing the main menu draws covers row 25.
        clear_route_note();
        return;
    }
  }
}

}  // namespace zolk

/*
 * Shows one route on the screen: a summary of its schedule, its stops in order and its timetable
 * pages. show_bus_info runs the whole visit: it asks for a designation, looks for the schedule
 * record in the file, draws the summary, has show_route_stops list the stops and then opens the
 * pages. The stops come from data_tables and not from the schedule file, so a route can have one
 * without the other. screen_used tells the caller whether stops were listed, and route_not_known
 * whether neither source knew the route.
 */
#include "planner/bus_info.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/data_tables.h"
#include "common/display.h"
#include "common/field_editor.h"
#include "common/locator.h"
#include "common/record_scan.h"
#include "common/records.h"
#include "common/route_kinds.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "common/text.h"
#include "planner/menu.h"
#include "planner/route_ends.h"
#include "planner/timetable_pages.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace zolk {

// Goes to true when a stop row is written and is not set back here, while route_not_known below
// starts at false on each visit.
bool stop_was_listed = false;
bool route_not_known = false;

namespace {

using platform::colour::black, platform::colour::cyan, platform::colour::white;
constexpr char horizontal_line = static_cast<char>(platform::glyph::single_horizontal);
// The stop list's rows: entry j stands on row j + 5 of the work area, and the
// frame's bottom is row 23.
constexpr int first_stop_row = 6, last_stop_row = 22;

bool is_rail(std::string_view route) { return is_rail_designation_any_case(route); }

// The route's record of "alice.drv", read from the file as it stands.
bool read_schedule(std::string_view route, ScheduleRecord& schedule) {
  platform::RecordFile file(ScheduleRecord::size);
  if (file.open_existing(schedule_file) != platform::io::ok) return false;
  // No reader takes more than max_schedules records of it.
  bool found = scan_records(file, max_schedules, [&](const std::uint8_t* bytes) {
    // Decodes into the caller's record even when the route does not match, so after a false return
    // schedule may hold another route's record and must not be shown.
    schedule.decode(bytes);
    return same_route(schedule.route.view(), route);
  });
  file.close_after_reading();
  return found;
}

void write_summary(std::string_view heading_route, std::string_view route, const ScheduleRecord& schedule,
                   const RouteEnds& ends) {
  const bool rail = is_rail(route);
  platform::set_window({56, 3, 79, 16});
  platform::set_text_colour(white);
  platform::set_text_background(black);
  platform::clear_window();
  if (!rail) {
    platform::go_to(5, 2);
    write_line("The No. " + std::string(heading_route) + "         ");
  }
  write_at(2, 4, ends.start.view());
  write_at(2, 5, " -to-");
  write_at(2, 6, ends.far.view());
  write_at(2, 7, "----------------------");
  write_at(2, 8, "Last run : " + schedule_time_text(schedule.last_bus));
  // A last Saturday time of 0 means no weekend service on a bus route, and sunday_service is then
  // not looked at. A Saturday time with sunday_service 0 gives the Sunday note alone.
  if (schedule.last_saturday_bus == 0 && !rail) {
    write_at(2, 9, "NO SERVICE");
    write_at(2, 10, "Sat,Sun or Holidays");
  } else {
    write_at(2, 9, "Last Sat.: " + schedule_time_text(schedule.last_saturday_bus));
    if (!rail && schedule.sunday_service == 0) write_at(2, 11, "NO SERVICE Sun/Holiday");
  }
  platform::go_to(2, 12);
  write_line("Time between:  " + std::to_string(schedule.headway) + " Min");
  if (rail) write_at(1, 11, "WEEKEND SERVICEavailable");
}

void clear_work_area_with_map() {
  platform::set_window(region::itinerary_area);
  platform::clear_window();
  draw_subway_map();
  draw_box(cyan, region::itinerary_frame, true);
}

// In the empty frame, as the place screen says of a place it does not know.
void write_route_not_known(std::string_view route) {
  platform::set_window(region::itinerary_area);
  platform::set_text_colour(white);
  platform::set_text_background(black);
  write_rows(3, {
                    {3, "Route " + std::string(route) + " is not known."},
                    {5, "It is no bus route or commuter rail line of the"},
                    {6, "data. Commuter rail lines are C1 to C17."},
                    {8, "Check the number, or find the routes of a stop"},
                    {9, "on the Place screen of the menu."},
                });
}

}  // namespace

std::string schedule_time_text(int hour_time) {
  return std::to_string(hour_time) + (is_pm_time(hour_time) ? " PM" : " AM");
}

void show_route_stops(std::string_view route, bool& screen_used) {
  // Every record of the route, in record order; the list shows what fits.
  std::vector<int> entries;
  // The table counts from 1, so the loop takes in route_stop_count itself.
  for (int i = 1; i <= data_tables.route_stop_count; ++i)
    if (same_route(data_tables.route_stops[i].route.view(), route)) entries.push_back(i);
  if (entries.empty()) {
    screen_used = false;
    platform::set_window({2, 2, 52, 22});
    platform::clear_window();
    return;
  }
  // Orders the stops by place; records with equal places keep their record order, which is why the
  // sort must be stable.
  std::stable_sort(entries.begin(), entries.end(), [](int a, int b) {
    return data_tables.route_stops[a].place < data_tables.route_stops[b].place;
  });

  draw_box(cyan, region::itinerary_frame, true);
  platform::set_window(region::itinerary_frame);
  platform::set_text_colour(white);
  if (is_rail(route)) {
    write_at(10, 3, "Stops for Commuter Rail   (T)=on subway");
  } else {
    write_at(10, 3, "Bus stops for No. " + std::string(route) + "    (T)=on subway");
  }
  write_at(3, 4, std::string(49, horizontal_line));

  std::vector<Name> shown;
  const std::size_t rows = last_stop_row - first_stop_row + 1;
  for (std::size_t j = 0; j < entries.size() && j < rows; ++j) {
    Name name = stop_name_of(entries[j]);
    // A name already shown is skipped but its row stays blank, since row follows j: with the
    // second of three entries a repeat, rows 6 and 8 are written. Only 17 rows fit (6 to 22), so
    // later entries are not shown.
    if (std::find(shown.begin(), shown.end(), name) != shown.end()) continue;
    shown.push_back(name);
    const int row = first_stop_row + static_cast<int>(j);
    stop_was_listed = true;
    write_at(10, row, title_case(name.view()).view());
    screen_used = true;
    if (is_subway_station(name.view())) write_at(45, row, "(T)");
  }
}

void show_bus_info(bool rail, bool& screen_used) {
  // Pairs with restore_console at the end. An early return in between would leave the console
  // unrestored and skip keep_itinerary_area and the cursor, so all branches below run on to the
  // end.
  const platform::ConsoleSnapshot saved = platform::save_console();
  put_banner_back();
  save_screen();
  platform::set_window(region::whole_screen);
  platform::set_text_background(black);

  if (rail) show_rail_routes();

  draw_box(white, region::map_frame, true);
  platform::set_window({56, 5, 79, 9});
  platform::set_text_colour(white);
  platform::set_text_background(black);
  platform::clear_window();
  write_at(2, 2, rail ? "Commuter Rail" : "     Bus Info");
  write_at(2, 4, "(enter C and 1-17");
  write_at(2, 5, "   for commuter rail");
  write_at(2, 3, rail ? "Commuter Number :" : "Enter Bus Number:");

  // The field opens with the suggested route, cut to 3 characters. The rail flag picks only the
  // prompts and the list of lines; from here on the designation typed decides, so C5 works at the
  // bus prompt too.
  FixedString<3> route_field = menu.suggested_route.view().substr(0, 3);
  edit_field(route_field, static_cast<int>(route_field.size()), 3, display.insert_mode);
  trim_and_lower(route_field);

  bool found = false;
  route_not_known = false;
  RouteEnds ends;
  const bool asked = !(route_field == timetable_hidden_code || route_field.empty());
  if (!asked) {
    if (!route_field.empty()) show_timetable_pages(route_field.view(), ends);
    restore_screen();
    platform::set_window({2, 2, 51, 21});
    platform::clear_window();
    save_screen();
    screen_used = false;
    draw_subway_map();
  } else {
    screen_used = true;
    if (route_field.at(1) == 'c') route_field.set_at(1, 'C');
    ScheduleRecord schedule;
    found = read_schedule(route_field.view(), schedule);
    write_at(2, 4, std::string(24, ' '));
    write_at(2, 5, std::string(25, ' '));
    if (found) {
      const FixedString<3> heading_route = route_field;
      // Route 354 runs over route 353: its own heading and summary, 353's stops and pages.
      if (route_field == "354") route_field = "353";
      // Comes after the change to 353, but read_schedule came before it, so 354 shows its own
      // times with 353's ends. A 354 without a schedule record keeps its number.
      ends = route_end_names(route_field.view());
      write_summary(heading_route.view(), route_field.view(), schedule, ends);
    }
  }

  // Runs before show_route_stops, as it would wipe the list. A route with stops but no schedule
  // thus gets its list without summary or pages.
  if (!found) clear_work_area_with_map();
  show_route_stops(route_field.view(), screen_used);
  // Neither a schedule nor a stop: no such route.
  if (asked && !found && !screen_used) {
    write_route_not_known(route_field.view());
    route_not_known = true;
  }
  platform::set_window(region::whole_screen);
  if (found) show_timetable_pages(route_field.view(), ends);

  platform::restore_console(saved);
  keep_itinerary_area = true;
  set_cursor(true);
}

}  // namespace zolk

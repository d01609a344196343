/*
 * Runs one dialogue that edits a copy of a schedule record and stores it only at the end.
 * bus_time_editor looks the route up in the loaded table, shows its present values, then asks for
 * the new ones in a fixed order, each answer going into the local copy. Giving up at a step
 * returns at once and leaves table and file untouched, since only commit_schedule changes them.
 * The tables are counted from 1, so the record number 0 stands for a route that has no schedule
 * yet.
 */
#include "dbmanager/bus_time_editor.h"

#include <string>

#include "common/data_tables.h"
#include "common/key_answer.h"
#include "common/locator.h"
#include "common/record_order.h"
#include "common/route_kinds.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "common/text.h"
#include "dbmanager/manager_prompt.h"
#include "dbmanager/manager_state.h"
#include "dbmanager/out_files.h"
#include "dbmanager/route_question.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace zolk {

namespace {

// Times are hours times 100 plus minutes, so 105 is 1:05. The limit bounds the whole number, not
// its minutes.
constexpr int latest_time = 1260;
// Must stay within 255, because the headway is stored in a std::uint8_t.
constexpr int longest_headway = 100;

// The first record of the route (first 3 characters, in lower case) with the
// end mark, as the editor shows it; empty when the route has none.
std::string end_stop(std::string_view route, char end_mark) {
  // Both sides are cut to three characters and lowered, so the case of a route's letters does not
  // matter. The scan stops at the first match in table order.
  std::string wanted = lower_text(route.substr(0, 3));
  for (int n = 1; n <= data_tables.route_stop_count; ++n) {
    const RouteStopRecord& record = data_tables.route_stops[n];
    if (record.end_mark == end_mark && lower_text(record.route.view().substr(0, 3)) == wanted)
      return title_case(stop_name_of(n).view().substr(0, 21)).str();
  }
  return {};
}

// The route is taken by value because it is changed below for the search of the end stops.
void show_schedule(const ScheduleRecord& record, std::string route) {
  draw_box(platform::colour::yellow, {29, 6, 61, 21}, true);
  platform::set_window({30, 7, 57, 20});
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::clear_window();
  if (!is_rail_designation_any_case(route)) write_at(5, 2, "The No. " + route + "         ");
  // Route 354 shows the end stops recorded for 353. The heading is written before this line, so it
  // still reads 354.
  if (route == "354") route = "353";
  write_at(2, 4, end_stop(route, 's'));
  write_at(2, 5, " -to-");
  write_at(2, 6, end_stop(route, 'e'));
  write_at(2, 7, "----------------------");
  write_at(2, 8, "Last bus : " + std::to_string(record.last_bus) + std::string(time_suffix(record.last_bus)));
  // A Saturday value of 0 means no Saturday service. The panel then reports no Sunday or holiday
  // service either, without looking at sunday_service.
  if (record.last_saturday_bus != 0) {
    write_at(2, 9, "Last Sat.: " + std::to_string(record.last_saturday_bus) +
                       std::string(time_suffix(record.last_saturday_bus)));
    if (record.sunday_service == 0) write_at(2, 11, "NO SERVICE Sun/Holiday");
  } else {
    write_at(2, 9, "NO SERVICE");
    write_at(2, 10, "Sat,Sun or Holidays");
  }
  write_at(2, 12, "Time between:  " + std::to_string(record.headway) + " Min");
  platform::set_window(region::manager_question_rows);
  platform::clear_window();
}

void begin_step(std::string_view second_line) {
  platform::clear_window();
  write_line("BUS INFO DATA ENTRY");
  if (!second_line.empty()) write_line(second_line);
}

// One step of the entry window: its header lines and the question, then
// the number asked until it is right or the maintainer gives up.
std::optional<int> ask_number(bool fresh, std::string_view second_line, std::string_view question, int capacity,
                              int low, int high, const Notice& complaint) {
  // The first step is not fresh: its caller has already written the heading and perhaps "New
  // Route", which begin_step would clear away.
  if (fresh)
    begin_step(second_line);
  else
    write_line(second_line);
  // The question must be on the screen before prompt_number starts, because that call saves the
  // screen and puts it back after a refused answer.
  platform::write_text(question);
  return prompt_number(capacity, low, high, complaint);
}

// `number` is the place of an existing record and is not used for a new one. A new record needs a
// free place in the table, which bus_time_editor checks before its first question.
void commit_schedule(const ScheduleRecord& edited, int number, bool is_new) {
  if (!is_new) {
    // The route of an existing record does not change here, so the table keeps its order without a
    // sort.
    data_tables.schedule_table[number] = edited;
  } else {
    write_line("SORTING...");
    data_tables.schedule_table[++data_tables.schedule_count] = edited;
    sort_schedules(table_records(data_tables.schedule_table, data_tables.schedule_count));
  }
  // The flags go by place in the table, and a sort moves records to other places, so they are
  // worked out again for the whole table. A last bus at 730 sets the flag; 130, which is after
  // midnight, and 800 do not.
  for (int n = 1; n <= data_tables.schedule_count; ++n) {
    std::int16_t last_bus = data_tables.schedule_table[n].last_bus;
    data_tables.no_evening_service[n] = last_bus > 200 && last_bus < 800;
  }
  write_schedule_file();
}

}  // namespace

// The hours after midnight come out as AM: 1230 and 130 give " AM", while 200, 1130 and exactly
// 1200 give " PM".
std::string_view time_suffix(int time) { return time < 200 || time > 1200 ? " AM" : " PM"; }

void bus_time_editor() {
  platform::set_window(region::side_panel);
  platform::clear_window();
  write_at(1, 20, "Bus Time Edit");
  write_at(1, 21, "Route No.? ");
  std::string route = ask_route_number();
  if (route.empty()) return;
  platform::write_text("Please wait..");
  write_blinking(".");

  FixedString<3> key = route;
  int number = 0;
  for (int n = 1; n <= data_tables.schedule_count && number == 0; ++n)
    if (data_tables.schedule_table[n].route == key) number = n;
  platform::set_window(region::side_panel);
  platform::clear_window();

  bool is_new = number == 0;
  ScheduleRecord edited;
  if (!is_new) {
    edited = data_tables.schedule_table[number];
    show_schedule(edited, route);
  } else if (data_tables.schedule_count >= static_cast<std::int16_t>(max_schedules)) {
    show_manager_notice("Schedule table full (200)");
    return;
  }

  new_line();
  platform::set_window({60, 16, 79, 25});
  write_line("BUS INFO DATA ENTRY");
  // An existing record brings its route along in the copy; a new one gets it here, and the sort at
  // the commit depends on it.
  if (is_new) {
    write_line("New Route");
    edited.route = key;
  }
  std::optional<int> last_bus =
      ask_number(false, "number 1 to 1260", "Last bus?: ", 4, 1, latest_time, "Last bus: a time 1 to 1260");
  if (!last_bus) return;
  edited.last_bus = static_cast<std::int16_t>(*last_bus);

  // The lower bound is 0 here, unlike the weekday question, because 0 records that there is no
  // Saturday service. An empty answer is not 0: it gives up the whole edit.
  std::optional<int> last_saturday_bus =
      ask_number(true, "number 1 to 1260", "last sat bus:", 4, 0, latest_time, "Saturday: 0 or 1 to 1260");
  if (!last_saturday_bus) return;
  edited.last_saturday_bus = static_cast<std::int16_t>(*last_saturday_bus);

  begin_step("Sat, sun,holidays");
  write_line("<Y>es  <N>o   ");
  KeyAnswer sunday = read_question_key();
  // Esc alone gives up here. A key other than Y or y, an extended key included, counts as no.
  if (!sunday.extended() && sunday.code == platform::key::esc) return;
  edited.sunday_service = !sunday.extended() && (sunday.code == 'Y' || sunday.code == 'y') ? 1 : 0;

  std::optional<int> headway =
      ask_number(true, "", "TIME BETWEEN? (1-100 ?)", 3, 1, longest_headway, "Time between: 1 to 100");
  if (!headway) return;
  edited.headway = static_cast<std::uint8_t>(*headway);

  begin_step("Commit? <Y> <N> ?");
  KeyAnswer commit = read_question_key();
  // F is taken as well as Y. With another key the copy is dropped and the table stays as it was.
  if (!commit.extended() && (commit.code == 'Y' || commit.code == 'y' || commit.code == 'F' || commit.code == 'f')) {
    commit_schedule(edited, number, is_new);
  }
  platform::clear_window();
}

}  // namespace zolk

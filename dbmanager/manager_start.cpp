#include "dbmanager/manager_start.h"

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "common/copy_install.h"
#include "common/data_tables.h"
#include "common/display.h"
#include "common/key_answer.h"
#include "common/loading.h"
#include "common/records.h"
#include "common/run_mode.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "dbmanager/bus_time_editor.h"
#include "dbmanager/closing_screen.h"
#include "dbmanager/commit.h"
#include "dbmanager/manager_state.h"
#include "dbmanager/menu_select.h"
#include "dbmanager/out_files.h"
#include "dbmanager/point_editor.h"
#include "dbmanager/route_stop_editor.h"
#include "dbmanager/start_repairs.h"
#include "dbmanager/stop_name_viewer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_exit.h"

namespace zolk {

ManagerState manager;

namespace {

struct StartFile {
  const char* name;
  std::size_t record_size;
};
constexpr std::array<StartFile, 5> start_files = {{
    {route_stop_file, RouteStopRecord::size},
    {stop_name_file, StopNameRecord::size},
    {stop_area_file, StopAreaRecord::size},
    {schedule_file, ScheduleRecord::size},
    {probe_out_file, probe_record_size},
}};

// The most route-stop records the manager edits: its area table holds 1000.
constexpr std::size_t max_edited_route_stops = max_stop_areas;

[[noreturn]] void stop_at_start(const std::string& message, int code) {
  write_line(message);
  write_line("Press any key");
  read_key_answer();
  platform::exit_program(code);
}

// Whether an existing file can be opened; a file that is not there yet is
// "missing" and will be created. Anything else stops the start before a file
// is touched, so an existing file that merely cannot be opened is never emptied.
std::string open_problem(const StartFile& file, bool& missing) {
  std::error_code failure;
  auto status = std::filesystem::status(file.name, failure);
  missing = status.type() == std::filesystem::file_type::not_found;
  if (missing) return {};
  if (status.type() != std::filesystem::file_type::regular)
    return std::string("Cannot use ") + file.name + ": not a plain file";
  platform::RecordFile opened(file.record_size);
  if (int result = opened.open_existing(file.name); result != platform::io::ok)
    return std::string("Cannot open ") + file.name + " (error " + std::to_string(result) + ")";
  return {};
}

// Every data file there, or created empty.
void check_data_files() {
  std::array<bool, start_files.size()> missing{};
  for (std::size_t i = 0; i < start_files.size(); ++i)
    if (std::string problem = open_problem(start_files[i], missing[i]); !problem.empty()) stop_at_start(problem, 1);
  for (std::size_t i = 0; i < start_files.size(); ++i) {
    if (!missing[i]) continue;
    platform::RecordFile created(start_files[i].record_size);
    if (created.create(start_files[i].name) != platform::io::ok || created.close() != platform::io::ok)
      stop_at_start("Disk may be write protected....", 1);
  }
}

std::size_t records_in(const char* name, std::size_t record_size) {
  platform::RecordFile file(record_size);
  std::size_t count = 0;
  // A file whose size cannot be read counts as empty, as a missing one does.
  if (file.open_existing(name) != platform::io::ok || file.size(count) != platform::io::ok) return 0;
  return count;
}

// What the manager cannot edit without losing records: more route stops than
// its area table holds, more routes than the link rebuild notes, more
// schedules than the table holds. Refused before anything is written.
void refuse_what_exceeds_the_tables() {
  std::string problem;
  std::size_t route_stops = records_in(route_stop_file, RouteStopRecord::size);
  std::size_t schedules = records_in(schedule_file, ScheduleRecord::size);
  std::set<std::string> routes;
  for (int n = 1; n <= data_tables.route_stop_count; ++n) routes.insert(data_tables.route_stops[n].route.str());
  if (route_stops > max_edited_route_stops)
    problem = std::string(route_stop_file) + " holds " + std::to_string(route_stops) + " records; at most " +
              std::to_string(max_edited_route_stops) + " can be edited";
  else if (routes.size() > max_linked_routes)
    problem = std::string(route_stop_file) + " holds " + std::to_string(routes.size()) + " routes; at most " +
              std::to_string(max_linked_routes) + " can be edited";
  else if (schedules > max_schedules)
    problem = std::string(schedule_file) + " holds " + std::to_string(schedules) + " records; at most " +
              std::to_string(max_schedules) + " can be edited";
  if (problem.empty()) return;
  platform::set_window(region::manager_note_rows);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::clear_window();
  // The probe proved the disk can be written; it goes with the refusal.
  erase_leftover(probe_out_file);
  stop_at_start(problem + ". Nothing was changed.", 1);
}

void show_title() {
  platform::set_window(region::whole_screen);
  platform::go_to(6, 7);
  platform::set_text_colour(platform::colour::black);
  platform::set_text_background(platform::colour::light_grey);
  platform::write_text("ZOLK BASE DATABASE MANAGER");
  platform::go_to(5, 9);
  platform::write_text("When done, copy *.out to *.drv");
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
}

void show_initialising() {
  platform::set_window(region::side_panel);
  platform::clear_window();
  platform::go_to(5, 5);
  platform::write_text("ZOLK Database");
  platform::go_to(5, 6);
  platform::write_text("initailizing");
  platform::go_to(5, 7);
  platform::write_text("Please wait..");
  write_blinking(".");
}

// An install or a commit cut short is settled before anything is read.
std::vector<std::string> recover_directory() {
  int result = 0;
  std::vector<std::string> notes = recover_data_directory(".", result);
  if (result != platform::io::ok) {
    for (const std::string& note : notes) write_line(note);
    stop_at_start("Nothing was changed.", 1);
  }
  return notes;
}

// What the start put right: in yellow on rows 20 to 23 below the map, where
// it stays behind every main menu of the session, and on stderr at the end.
void show_start_notes(const std::vector<std::string>& notes) {
  if (notes.empty()) return;
  platform::set_window({2, 20, 53, 23});
  platform::set_text_colour(platform::colour::yellow);
  for (const std::string& note : notes) {
    write_wrapped(note);
    platform::go_to(1, platform::cursor_row() + 1);
    platform::report_at_end(note);
  }
  platform::set_text_colour(platform::colour::white);
  platform::set_window(region::whole_screen);
}

constexpr std::array<std::string_view, 6> main_menu_items = {
    " Edit   Route       ", " Time   Edit        ", " Points Info        ",
    " Delete Point       ", " View   Stopnames   ", " HALT               ",
};
constexpr int halt_item = 6;

int main_menu() {
  platform::set_window(region::manager_panel);
  platform::clear_window();
  platform::go_to(1, 10);
  platform::write_text("ZOLK BASE MAIN MENU");
  draw_box(platform::colour::white, {54, 11, 79, 19}, true);
  int choice = 1;
  menu_select(platform::colour::white, 55, 12, main_menu_items, choice);
  return choice;
}

}  // namespace

void start_dbmanager(const std::vector<std::string>& arguments) {
  run_mode.saved_text_attr = platform::text_attribute();
  run_mode.command_line_mode = false;
  note_chain_before_start();
  set_cursor(false);
  platform::set_window(region::whole_screen);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::clear_window();
  write_line("ZOLK BASE...");
  std::vector<std::string> notes = recover_directory();
  check_data_files();

  load_planner(arguments);
  // Each table from its own file: an empty "ralph.drv" must not leave the
  // schedules out of "alice.out".
  if (data_tables.route_stop_count == 0) {
    load_schedules();
    load_stop_areas();
  }
  refuse_what_exceeds_the_tables();
  for (const std::string& note : {repair_point_index(), keep_uncopied_copies()})
    if (!note.empty()) notes.push_back(note);

  show_title();
  erase_leftover(stop_name_out_file);
  show_initialising();
  erase_leftover(probe_out_file);
  // The closing screen goes up before the first ".out" file is written, so a
  // failed write is reported there.
  install_closing_screen();
  write_copies(false);
  platform::set_window(region::manager_note_rows);
  platform::clear_window();
  show_start_notes(notes);
  save_screen();

  for (;;) {
    restore_screen();
    int choice = main_menu();
    if (choice == halt_item) break;
    switch (choice) {
      case 1:
        route_stop_editor();
        break;
      case 2:
        bus_time_editor();
        break;
      case 3:
        point_editor();
        break;
      case 4:
        point_deleter();
        break;
      default:
        stop_name_viewer();
        break;
    }
  }

  if (manager.route_data_changed) {
    commit_route_files();
    new_line();
    write_line("   FILES UPDATED!");
    write_line("Press any key...");
    read_key_answer();
    platform::clear_window();
  }
  platform::exit_program(0);
}

}  // namespace zolk

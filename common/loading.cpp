/*
 * Brings the shared display, trip, subway and data tables to their starting state, and at exit
 * tidies the screen and closes the data files. load_planner runs its steps in a fixed order,
 * because the palette needs the display mode, the subway tables need the palette, and the start-up
 * map needs the subway tables. Record files pass through read_table, which fills tables counted
 * from 1 and answers -1 for a file that did not open; the loaders turn that into a count of zero
 * or a false answer.
 */
#include "common/loading.h"

#include <string>
#include <vector>

#include "common/config_file.h"
#include "common/copy_install.h"
#include "common/data_tables.h"
#include "common/display.h"
#include "common/lookup_scope.h"
#include "common/mouse_services.h"
#include "common/rider_options.h"
#include "common/run_mode.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "common/version.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/file_reason.h"
#include "platform/files.h"
#include "platform/program_exit.h"

namespace zolk {

Display display;
DataTables data_tables;

// Both files are closed and the tables replaced by fresh objects, so old records do not linger
// behind the zero counts.
void DataTables::clear() {
  stop_names.close_after_reading();
  points.close_after_reading();
  route_stops = decltype(route_stops){};
  route_stop_count = 0;
  stop_group_first = decltype(stop_group_first){};
  schedule_table = decltype(schedule_table){};
  schedule_count = 0;
  no_evening_service = decltype(no_evening_service){};
  stop_areas = decltype(stop_areas){};
  point_index = decltype(point_index){};
  point_index_count = 0;
  rail_codes = decltype(rail_codes){};
  rail_code_count = 0;
  rail_inner_limit = decltype(rail_inner_limit){};
}

namespace {

// Installed once however often loading runs, so the chain never meets it twice.
platform::ExitHandlerScope loading_exit(exit_handler);

// The colour palette, used only when nothing asks for white.
void choose_palette(const std::vector<std::string>& arguments) {
  // Case and position matter: "mono" counts only as the sole argument, while "MONO" or "/m" in
  // first place counts whatever follows. So "mono x" and "/M" both keep the colours.
  bool sole_mono = arguments.size() == 1 && arguments[0] == "mono";
  bool first_forces_white = !arguments.empty() && (arguments[0] == "MONO" || arguments[0] == "/m");
  if (!display.mono_display && !sole_mono && display.colour_wanted && !first_forces_white) {
    display.green_colour = platform::colour::green;
    display.red_colour = platform::colour::red;
    display.orange_colour = platform::colour::brown;
    display.blue_colour = platform::colour::light_blue;
    display.rail_colour = platform::colour::light_cyan;
  } else {
    display.green_colour = display.red_colour = display.orange_colour = display.blue_colour = display.rail_colour =
        platform::colour::white;
  }
}

// The start-up screen: the big map, and the title box unless a command-line
// trip is planned.
void show_start_up_screen() {
  platform::set_window(region::whole_screen);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::clear_window();
  for (int line = 1; line <= line_count; ++line) {
    platform::set_text_colour(subway.line_colours[line]);
    for (int cell = 1; cell <= subway.map_cell_count[line]; ++cell) {
      const MapCell& c = subway.map_cells[line][cell];
      // Before convert_map_cells has run, cells hold columns 20 higher than on this screen: one
      // held at 62 is drawn in column 42.
      platform::go_to(c.column - 20, c.row);
      platform::write_char(static_cast<char>(platform::glyph::full_block));
    }
  }
  if (!run_mode.command_line_mode) {
    constexpr platform::TextWindow title_frame = {4, 4, 35, 8};
    draw_box(platform::colour::green, title_frame, true);
    // Only the inside is cleared, which keeps the green border.
    platform::set_window(title_frame.inside());
    platform::set_text_colour(platform::colour::black);
    platform::set_text_background(platform::colour::white);
    platform::clear_window();
    write_line(" ZOLK  Version " + std::string(version));
    platform::set_window(region::whole_screen);
  }
}

// Reads up to `capacity` whole records of a file in one block; -1 when the file
// cannot be opened. A read error ends the program.
template <typename Record, std::size_t N>
int read_table(const char* name, Table<Record, N>& table, std::size_t capacity) {
  // The record size makes the counts below count records, so a few stray bytes at the end of a
  // file add nothing.
  platform::RecordFile file(Record::size);
  if (!open_data_file(file, name)) return -1;
  std::vector<std::uint8_t> bytes(capacity * Record::size);
  std::size_t count = 0;
  if (int result = file.read_block(bytes.data(), capacity, count); result != platform::io::ok)
    platform::run_time_error(result, std::string("cannot read ") + name);
  file.close_after_reading();
  // File record 0 goes to table entry 1; entry 0 is not filled.
  for (std::size_t i = 0; i < count; ++i) table[static_cast<long>(i + 1)].decode(bytes.data() + i * Record::size);
  return static_cast<int>(count);
}

void load_route_stops() {
  // Every table starts empty: what a file does not fill stays so.
  data_tables.schedule_count = 0;
  // These are reset before the first early return, here and in load_data_files, so a failed load
  // cannot leave counts from an earlier one.
  data_tables.rail_code_count = 0;
  data_tables.stop_names.close_after_reading();
  int count = read_table(route_stop_file, data_tables.route_stops, max_route_stops);
  data_tables.route_stop_count = static_cast<std::int16_t>(count < 0 ? 0 : count);
  if (count < 0) return;
  mark_route_stop_runs();
}

}  // namespace

bool open_data_file(platform::RecordFile& file, const char* name) {
  return note_unreadable_data_file(name, file.open_existing(name));
}

bool note_unreadable_data_file(const char* name, int result) {
  if (result == platform::io::ok) return true;
  // A file that is simply absent is no cause for a message; other failures are noted for the end
  // of the run. Both answer false.
  if (result != platform::io::file_not_found)
    platform::report_at_end(std::string("cannot read ") + name + ": " + platform::why_unreadable(name, result) +
                            "; going on without it");
  return false;
}

void load_planner(const std::vector<std::string>& arguments) {
  display.mouse_wanted = false;
  Configuration config;
  // What cannot be read counts as the defaults, as the file's readers expect.
  static_cast<void>(read_configuration(config));
  display.colour_wanted = config.colour_wanted;
  display.mouse_wanted = config.mouse_wanted;
  display.here_place = config.here_place;
  // A higher sensitivity gives a smaller step: 4 gives 1, and 1 gives 4.
  display.mouse_step = static_cast<std::int16_t>(5 - config.sensitivity);

  // Display.
  display.mono_display = platform::video_mode() == 7;
  display.progress_dot_colour = display.mono_display ? 0 : platform::colour::blink;

  choose_palette(arguments);
  loading_exit.install();

  display.mouse_present = false;
  // Without the wish for a mouse no reset is tried, and mouse_present stays false even if there is
  // one.
  if (display.mouse_wanted) {
    int buttons = 0;
    mouse_reset(display.mouse_present, buttons);
  }

  trip.last_start.clear();
  trip.last_dest.clear();
  trip.trip_bus_routes[1].clear();
  trip.trip_bus_routes[2].clear();

  // Must follow choose_palette, whose colours it takes, and precede the start-up screen, which
  // draws from these tables.
  fill_subway_tables(display.green_colour, display.red_colour, display.orange_colour, display.blue_colour);
  show_start_up_screen();

  platform::set_window(region::whole_screen);
  display.insert_mode = false;
  display.banner = "        ...ZOLK The Bus";

  convert_map_cells();
  fill_station_cells();

  reset_rider_options();
  platform::go_to(57, 19);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  write_line("DAY TRAVEL");

  platform::go_to(10, 24);
  load_point_index();
  if (run_mode.command_line_mode) {
    write_line("processing ZOLK info request...");
  } else {
    // The text is 32 characters long from column 10, so the progress dot lands in column 42.
    platform::write_text("Loading ZOLK ..... please wait..");
  }
  platform::set_text_colour(display.progress_dot_colour);
  platform::write_text(".");

  load_data_files();
}

void load_schedules() {
  int count = read_table(schedule_file, data_tables.schedule_table, max_schedules);
  data_tables.schedule_count = static_cast<std::int16_t>(count < 0 ? 0 : count);
  for (int n = 1; n <= data_tables.schedule_count; ++n) {
    std::int16_t last_bus = data_tables.schedule_table[n].last_bus;
    // Both limits are exclusive: 201 and 799 set the flag, 200 and 800 do not.
    data_tables.no_evening_service[n] = last_bus > 200 && last_bus < 800;
  }
}

// An empty file still counts as loaded, since only a failed open gives -1.
bool load_stop_areas() { return read_table(stop_area_file, data_tables.stop_areas, max_stop_areas) >= 0; }

// Compares each record with the one before it, so only neighbours form a run: stops 1, 1, 2 of one
// line give first records 1, 1, 3. The marker goes one past the last record, so the table needs a
// slot beyond max_route_stops. Call this again whenever the records or their count change.
void mark_route_stop_runs() {
  int count = data_tables.route_stop_count;
  RouteStopRecord marker;
  marker.line = marker_line;
  data_tables.route_stops[count + 1] = marker;
  for (int n = 1; n <= count; ++n) {
    const RouteStopRecord& here = data_tables.route_stops[n];
    bool same_stop = n > 1 && here.line == data_tables.route_stops[n - 1].line &&
                     here.stop_number == data_tables.route_stops[n - 1].stop_number;
    data_tables.stop_group_first[n] = static_cast<std::int16_t>(same_stop ? data_tables.stop_group_first[n - 1] : n);
  }
}

// Without route stops the schedules and areas are not read, yet the rail codes and stop names
// still are. A failed area load returns early, leaving the rail code count at the zero set by
// load_route_stops.
void load_data_files() {
  if (install_left_half_done("."))
    platform::report_at_end(std::string("an install of new data files was cut short here (") + install_journal_file +
                            "): the files in use may be mixed; zolkdata install finishes it");
  load_route_stops();
  if (data_tables.route_stop_count > 0) {
    load_schedules();
    for (int n = 1; n <= data_tables.route_stop_count; ++n) {
      FixedString<4>& route = data_tables.route_stops[n].route;
      // Routes are held with three characters at most: "ABCD" becomes "ABC". The runs are already
      // marked by then, and they do not depend on the route.
      if (route.size() > 3) route.set_length(3);
    }
    if (!load_stop_areas()) return;
  }

  trip.no_subway_leg = false;
  data_tables.rail_code_count = rail_code_capacity;
  static constexpr std::int16_t inner_limits[rail_code_capacity] = {0, 0, 0, 2, 0, 0, 7, 0, 0,
                                                                    0, 3, 5, 4, 3, 0, 3, 3};
  for (int n = 1; n <= rail_code_capacity; ++n) {
    // Codes count from 1 and the limits from 0, so "C7" takes inner_limits[6], which is 7.
    data_tables.rail_codes[n] = "C" + std::to_string(n);
    data_tables.rail_inner_limit[n] = inner_limits[n - 1];
  }
  // Opened ahead of the first lookup, which opens it again when this failed
  // and says why then (stop_access.cpp).
  static_cast<void>(data_tables.stop_names.open_existing(stop_name_file));
}

void open_points_file() {
  // Inside a lookup scope the file is checked once; every lookup after that
  // reads the file the first one found.
  static ScopedValue<bool> checked;
  if (!checked.fresh()) return;
  note_unreadable_data_file(point_file, data_tables.points.reopen_if_changed(point_file));
}

void load_point_index() {
  int count = read_table(point_index_file, data_tables.point_index, max_point_index);
  data_tables.point_index_count = static_cast<std::int16_t>(count < 0 ? 0 : count);
}

// After a command-line trip only columns 1 to 54 of rows 23 to 25 are cleared, so the printed
// itinerary above stays; otherwise the whole screen goes. Earlier handlers run after this clearing
// but before the data files are closed. The final go_to needs the whole-screen window, or row 23
// would count from the small one.
void exit_handler() {
  if (!run_mode.command_line_mode) {
    platform::set_window(region::whole_screen);
    platform::set_text_attribute(run_mode.saved_text_attr);
    platform::clear_window();
  } else {
    platform::set_window({1, 23, 54, 25});
    platform::set_text_attribute(run_mode.saved_text_attr);
    platform::clear_window();
  }
  loading_exit.pass_on();
  data_tables.points.close_after_reading();
  data_tables.stop_names.close_after_reading();
  set_cursor(true);
  if (run_mode.command_line_mode) {
    platform::set_window(region::whole_screen);
    platform::go_to(1, 23);
  }
}

}  // namespace zolk

#include "common/screen_regions.h"
#include "common/stop_access.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "common/data_tables.h"
#include "common/lookup_scope.h"
#include "common/records.h"
#include "common/run_mode.h"
#include "common/screen_toolkit.h"
#include "common/subway_tables.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace zolk {

namespace {

// The exit status after a failed read of the stop names: the rider was told,
// and a caller of a command-line trip must not take it for a success.
constexpr int read_error_exit_status = 1;

bool names_a_station(const RouteStopRecord& record) {
  return record.line >= 1 && record.line <= line_count && record.stop_number >= 1 &&
         record.stop_number <= subway.line_length[record.line];
}

// What has been read from "cramdon.drv": whether it opens, and each record
// asked for (by number from 1) with the result of its read.
struct StopNameReads {
  bool checked = false;
  int open_code = platform::io::ok;
  struct Read {
    int code = platform::io::ok;
    Name name;
  };
  std::unordered_map<int, Read> records;
};
ScopedValue<StopNameReads> stop_name_reads;

// Reads the name of "cramdon.drv" record `number` (from 1), from the file as
// it stands on disk (as it stood at the scope's first read inside a lookup
// scope). A file that cannot be opened gives a blank name when
// `blank_when_unopened`; every other failure, a record number outside the
// file among them, is reported by report_read_error, which ends the program.
Name read_stop_name(int number, bool blank_when_unopened) {
  stop_name_reads.fresh();
  StopNameReads& known = stop_name_reads.value;
  if (!known.checked) {
    known.open_code = data_tables.stop_names.reopen_if_changed(stop_name_file);
    known.checked = true;
  }
  if (known.open_code != platform::io::ok) {
    if (blank_when_unopened) return Name(" ");
    report_read_error(known.open_code);
  }
  if (number < 1) report_read_error(platform::io::read_error);
  auto [entry, added] = known.records.try_emplace(number);
  StopNameReads::Read& read = entry->second;
  if (added) {
    std::uint8_t bytes[StopNameRecord::size];
    read.code = data_tables.stop_names.read_at(static_cast<std::size_t>(number - 1), bytes);
    if (read.code == platform::io::ok) {
      StopNameRecord record;
      record.decode(bytes);
      read.name = record.name;
    }
  }
  report_read_error(read.code);
  return read.name;
}

// The name of the stop of route_stops entry `index`.
Name name_of_record(int index, bool blank_when_unopened) {
  const RouteStopRecord& record = data_tables.route_stops[index];
  if (record.line <= line_count)
    return names_a_station(record) ? subway.station_names[record.line][record.stop_number] : Name(" ");
  return read_stop_name(record.stop_number, blank_when_unopened);
}


}  // namespace

Name stop_name_of(int index) { return name_of_record(index, true); }

void find_stop(std::string_view name, std::int16_t& index, bool& found, bool exact) {
  Name wanted = name;
  found = false;
  index = 0;
  if (data_tables.route_stop_count < 1) return;
  int low = 1;
  int high = data_tables.route_stop_count;
  do {
    int middle = (low + high) / 2;
    index = static_cast<std::int16_t>(middle);
    Name candidate = name_of_record(middle, false);
    std::string_view c = candidate.view();
    if (exact ? c == wanted.view() : c.substr(0, wanted.size()) == wanted.view()) {
      found = true;
    } else if (candidate < wanted) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  } while (!found && low <= high);
  while (index > 1 && same_stop(index - 1, index)) --index;
}

Name direction_terminal_name(int from, int to) {
  const RouteStopRecord& a = data_tables.route_stops[from];
  const RouteStopRecord& b = data_tables.route_stops[to];
  char mark = a.place > b.place ? 's' : 'e';
  for (int n = 1; n <= data_tables.route_stop_count; ++n) {
    const RouteStopRecord& r = data_tables.route_stops[n];
    if (r.route == a.route && r.end_mark == mark) return stop_name_of(n);
  }
  return Name();
}

bool is_subway_station(std::string_view name) {
  Name wanted = name;
  for (int line = 1; line <= line_count; ++line) {
    int first = line <= green_c_line ? 10 : 1;
    for (int position = first; position <= subway.line_length[line]; ++position)
      if (subway.station_names[line][position] == wanted) return true;
  }
  return false;
}

void report_read_error(int code) {
  if (code == 0) return;
  const std::string error = "Error: " + std::to_string(code);
  if (run_mode.command_line_mode) {
    // A command-line trip leaves only its message frame on the screen.
    platform::set_text_background(platform::colour::black);
    platform::set_window(region::whole_screen);
    platform::clear_window();
    draw_box(platform::colour::white, {18, 10, 56, 15}, true);
    platform::go_to(20, 12);
    write_line("Error reading data file cramdon.drv");
    platform::go_to(20, 13);
    write_line(error);
  } else {
    platform::set_text_colour(platform::colour::white);
    platform::set_text_background(platform::colour::black);
    write_line("Error reading data file cramdon.drv");
    write_line(error);
    if (platform::read_key() == 0) platform::read_key();
  }
  platform::end_program(read_error_exit_status,
                        std::string("cannot read ") + stop_name_file + " (DOS error " + std::to_string(code) + ")");
}

}  // namespace zolk

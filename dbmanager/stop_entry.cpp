/*
 * Turns a typed name into the numbers a route stop record holds, and asks for its area and city.
 * Resolving and storing are separate steps: resolve_stop_name only reads "cramdon.drv" and
 * reserves the next number, and store_stop_name appends the name later, so a new stop given up in
 * between leaves the file unchanged. Area and city are proposed from the route stops already in
 * data_tables, and both numbers reach the caller together or not at all.
 */
#include "dbmanager/stop_entry.h"

#include <vector>

#include "common/data_tables.h"
#include "common/record_order.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "dbmanager/manager_prompt.h"
#include "dbmanager/out_files.h"
#include "platform/console.h"
#include "platform/files.h"

namespace zolk {

namespace {

// Only lengthens: a text already longer than the width comes back uncut, so a caller with a narrow
// column cuts it itself.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The record number of the name in "cramdon.drv", or 0; `count` is the number
// of records the file holds. A read error ends the program.
std::int16_t find_stop_name(platform::RecordFile& file, std::string_view name, std::size_t& count) {
  if (int result = file.size(count); result != platform::io::ok) file_failure(result, "cannot read cramdon.drv");
  std::vector<std::uint8_t> bytes(count * StopNameRecord::size);
  std::size_t read = 0;
  // A short read is an error too. A name among the unread records would otherwise pass for a new
  // one and be appended a second time.
  if (int result = file.read_block(bytes.data(), count, read); result != platform::io::ok || read != count)
    file_failure(result != platform::io::ok ? result : platform::io::read_error, "cannot read cramdon.drv");
  StopNameRecord record;
  for (std::size_t n = 0; n < count; ++n) {
    record.decode(bytes.data() + n * StopNameRecord::size);
    // The first match wins. Numbers start at 1, which leaves 0 free to mean not found.
    if (record.name == name) return static_cast<std::int16_t>(n + 1);
  }
  return 0;
}

// A number typed into the area or city field, with the proposal standing in
// it; an empty answer is 1.
std::optional<int> ask_choice(int low, int high, const Notice& complaint, int proposal) {
  return prompt_number(1, low, high, complaint, proposal > 0 ? std::to_string(proposal) : std::string(), 1);
}

constexpr Notice area_complaint{"Area: a number 1 to ", area_count};
// The cities of an area (8 at most) and the choice that redoes the area.
constexpr Notice city_complaint{"City: a number 1 to ", 99};

}  // namespace

bool is_station_name(std::string_view name) {
  int line = 0, position = 0;
  return find_highest_station(name, line, position);
}

// The station lookup comes first, so a station's name is never looked up in the file. The meaning
// of stop_number follows from subway: a position on the line when it is 1, a record number when it
// is 0. The other fields of the record are left alone.
bool resolve_stop_name(RouteStopRecord& record, std::string_view name) {
  record.line = other_stop_line;
  int line = 0, position = 0;
  if (find_highest_station(name, line, position)) {
    platform::write_char('\a');
    platform::end_line();
    record.subway = 1;
    record.line = static_cast<std::int16_t>(line);
    record.stop_number = static_cast<std::int16_t>(position);
    return false;
  }
  record.subway = 0;
  platform::RecordFile file(StopNameRecord::size);
  if (int result = file.open_existing(stop_name_file); result != platform::io::ok)
    file_failure(result, "cannot open cramdon.drv");
  std::size_t count = 0;
  std::int16_t found = find_stop_name(file, name, count);
  file.close_after_reading();
  // In a file of 412 records, a name found at record 37 gives 37, and an unknown name gives 413.
  record.stop_number = found != 0 ? found : static_cast<std::int16_t>(count + 1);
  return found == 0;
}

// Each step runs only while result is still ok, so the first failure is the one reported at the
// end. With 412 records in the file only number 413 is accepted; had the file grown to 413
// meanwhile, nothing would be written and the program would stop with a write error.
void store_stop_name(std::string_view name, std::int16_t number) {
  platform::RecordFile file(StopNameRecord::size);
  int result = file.open_existing(stop_name_file);
  std::size_t count = 0;
  if (result == platform::io::ok) result = file.size(count);
  // The name goes exactly where the stop's number says, or not at all.
  if (result == platform::io::ok && count + 1 != static_cast<std::size_t>(number)) result = platform::io::write_error;
  write_line(count == 0 ? "Writing..." : "Writing:");
  StopNameRecord added;
  added.name = name;
  std::uint8_t bytes[StopNameRecord::size];
  added.encode(bytes);
  // Seek positions count from 0, so seeking to the record count lands just past the last record.
  if (result == platform::io::ok) result = file.seek(count);
  if (result == platform::io::ok) result = file.write(bytes);
  // The file is closed whatever happened before, but a failure to close counts only when no
  // earlier step failed.
  if (int closed = file.close(); result == platform::io::ok) result = closed;
  if (result != platform::io::ok) file_failure(result, "cannot append to cramdon.drv");
}

bool choose_area_city(std::string_view name, StopAreaRecord& answer) {
  platform::write_text("please wait..");
  write_blinking(".");
  StopAreaRecord proposal;
  for (int n = 1; n <= data_tables.route_stop_count; ++n) {
    if (data_tables.route_stops[n].route == deleted_route) continue;
    if (stop_name_of(n) == name) {
      // The search ends at the first live record of that name. When its number lies beyond the
      // area table, the proposal stays as constructed and no later record is tried.
      if (n <= static_cast<int>(max_stop_areas)) proposal = data_tables.stop_areas[n];
      break;
    }
  }

  for (;;) {
    platform::set_window(region::side_panel);
    platform::clear_window();
    platform::end_line();
    platform::set_window(region::manager_choices);
    platform::clear_window();
    write_blinking("Area ");
    platform::write_text("for ");
    write_line(name);
    write_line("---------");
    for (int area = 1; area <= area_count; ++area) write_line(std::to_string(area) + ". " + shown_area_name(area));
    platform::set_window(region::manager_question_rows);
    platform::clear_window();
    write_line("For " + std::string(name) + ":");
    write_line("AREA #?: ");
    std::optional<int> area = ask_choice(1, area_count, area_complaint.numbered(area_count), proposal.area);
    if (!area) return false;

    int cities = city_count(*area);
    platform::set_window(region::manager_choices);
    platform::clear_window();
    write_blinking("City # ");
    platform::write_text("for ");
    write_line(name);
    write_line("-----------------");
    // The cut to 10 characters includes the leading blank, so 9 characters of the city's name are
    // shown.
    for (int city = 1; city <= cities; ++city)
      write_line(std::to_string(city) + ". " + shown_city_name(*area, city).substr(0, 10));
    write_line(std::to_string(cities + 1) + ". Redo the Area");
    platform::set_window(region::manager_question_rows);
    platform::clear_window();
    write_line("For " + std::string(name) + ":");
    platform::write_text("CHOOSE # a CITY from menu at right: ");
    // A city number has meaning only within its area. With area 2 and city 3 proposed, choosing
    // area 4 gives 0 here, which leaves the city field empty.
    int proposed_city = *area == proposal.area ? proposal.city : 0;
    // With 5 cities the answers 1 to 5 are cities and 6 asks for the area again.
    std::optional<int> city = ask_choice(1, cities + 1, city_complaint.numbered(cities + 1), proposed_city);
    if (!city) return false;
    // The proposal is unchanged, so the next round offers the same area as before.
    if (*city == cities + 1) continue;
    answer.area = static_cast<std::uint8_t>(*area);
    answer.city = static_cast<std::uint8_t>(*city);
    return true;
  }
}

std::string shown_area_name(int area) {
  std::string_view name = zolk::area_name(area);
  return name.empty() ? padded("  not set", 12) : padded("  " + std::string(name), 12);
}

std::string shown_city_name(int area, int city) {
  std::string_view name = zolk::city_name(area, city);
  return name.empty() ? padded(" not set", 18) : padded(" " + std::string(name), 18);
}

}  // namespace zolk

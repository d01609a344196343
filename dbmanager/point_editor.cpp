#include "dbmanager/point_editor.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_tables.h"
#include "common/locator.h"
#include "common/lookup_scope.h"
#include "common/records.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "dbmanager/manager_prompt.h"
#include "dbmanager/manager_state.h"
#include "dbmanager/out_files.h"
#include "platform/console.h"
#include "platform/files.h"

namespace zolk {

namespace {

// What the prompts take: more than a stored name holds, so that an overlong
// name is answered rather than silently cut.
constexpr int name_field_capacity = 39;
constexpr int blurb_capacity = 200;
constexpr std::string_view hynes_station = "hynes convention ctr/ica";

void write_at(int column, int row, std::string_view text) {
  platform::go_to(column, row);
  platform::write_text(text);
}

void leave_editor() {
  platform::clear_window();
  platform::set_window(1, 1, 80, 25);
}

bool ends_in_station(std::string_view name) {
  constexpr std::string_view station = "station";
  return name.size() > station.size() && name.substr(name.size() - station.size()) == station;
}

// Whether a route-stop record of the table (as edited so far, not yet sorted)
// carries the name; records deleted during editing never reach a file.
bool is_route_stop_name(std::string_view name) {
  LookupScope scope;
  for (int n = 1; n <= data_tables.route_stop_count; ++n)
    if (data_tables.route_stops[n].route != deleted_route && stop_name_of(n) == name) return true;
  return false;
}

// A name that cannot be stored as typed or that would be taken for the marker
// of a deleted slot; empty when the name may be looked for.
std::string_view name_refusal(std::string_view name) {
  if (name.size() > Name::capacity) return "Name over 30 characters";
  if (name == deleted_point_name) return "\"delete123\" is no name";
  return {};
}

std::string_view point_name_refusal(std::string_view name) {
  if (std::string_view refusal = name_refusal(name); !refusal.empty()) return refusal;
  if (ends_in_station(name) && name != "north station" && name != "south station" && name != "coast guard station")
    return "Cannot end in \"station\"";
  if (is_subway_station(name)) return "Cannot be a subway stop";
  if (is_route_stop_name(name)) return "Cannot be a bus or rail stop";
  return {};
}

// Opens "charlie.drv"; the result is kept in last_io_result, a missing file
// included. Any failure but a missing file ends the program.
bool open_points(platform::RecordFile& file) {
  int result = file.open_existing(point_file);
  if (result == platform::io::ok) return true;
  manager.last_io_result = static_cast<std::int16_t>(result);
  if (result == platform::io::file_not_found) return false;
  end_on_file_error(result, std::string("cannot open ") + point_file);
}

// Every record of the open "charlie.drv", record n at [n - 1].
std::vector<PointRecord> read_points(platform::RecordFile& file) {
  std::size_t count = 0;
  int result = file.size(count);
  std::vector<std::uint8_t> bytes(count * PointRecord::size);
  std::size_t read = 0;
  if (result == platform::io::ok) result = file.seek(0);
  if (result == platform::io::ok && count > 0) result = file.read_block(bytes.data(), count, read);
  if (result == platform::io::ok && read != count) result = platform::io::read_error;
  if (result != platform::io::ok) end_on_file_error(result, std::string("cannot read ") + point_file);
  std::vector<PointRecord> points(count);
  for (std::size_t i = 0; i < count; ++i) points[i].decode(bytes.data() + i * PointRecord::size);
  return points;
}

std::vector<PointRecord> read_all_points() {
  platform::RecordFile file(PointRecord::size);
  if (file.open_existing(point_file) != platform::io::ok) return {};
  std::vector<PointRecord> points = read_points(file);
  file.close();
  return points;
}

// Writes one record whole at its slot (1-based) of "charlie.drv", creating
// the file when it is not there yet.
void write_point(int slot, const PointRecord& point) {
  platform::RecordFile file(PointRecord::size);
  int result = file.open_existing(point_file);
  if (result == platform::io::file_not_found) result = file.create(point_file);
  std::uint8_t bytes[PointRecord::size];
  point.encode(bytes);
  if (result == platform::io::ok) result = file.seek(static_cast<std::size_t>(slot - 1));
  if (result == platform::io::ok) result = file.write(bytes);
  int closed = file.close();
  if (result == platform::io::ok) result = closed;
  if (result != platform::io::ok) end_on_file_error(result, std::string("cannot write ") + point_file);
}

bool index_holds(int slot) {
  for (int n = 1; n <= data_tables.point_index_count; ++n)
    if (data_tables.point_index[n].record_number == slot) return true;
  return false;
}

// The stop that will serve the point, or nothing (the refusal was shown, or
// the maintainer gave up).
std::optional<Name> ask_stop_name(std::string_view proposed) {
  platform::clear_window();
  write_line("Stopname:");
  std::string answer = prompt_answer(proposed == auditorium_stop ? hynes_station : proposed, name_field_capacity);
  if (answer.empty()) {
    leave_editor();
    return std::nullopt;
  }
  if (answer.size() > Name::capacity) {
    show_notice("Name over 30 characters");
    return std::nullopt;
  }
  Name stop = answer;
  expand_street_suffix(stop);
  if (ends_in_station(stop.view()) && stop != "north station" && stop != "south station") {
    show_notice("Cannot end in \"station\"");
    return std::nullopt;
  }
  if (!is_subway_station(stop.view()) && !is_route_stop_name(stop.view())) {
    show_notice("can't find this stopname");
    return std::nullopt;
  }
  return stop;
}

FixedString<blurb_capacity> ask_blurb(std::string_view old_blurb) {
  platform::clear_window();
  platform::set_window(11, 10, 69, 19);
  platform::clear_window();
  write_line("Info on point of interest");
  platform::set_window(1, 1, 80, 25);
  write_at(4, 8, "New blurb for point:");
  draw_box(15, 5, 9, 60, 14, true);
  platform::set_window(6, 10, 59, 13);
  platform::clear_window();
  std::string answer = prompt_answer(old_blurb, blurb_capacity);
  return answer.empty() ? FixedString<blurb_capacity>(".") : FixedString<blurb_capacity>(answer);
}

}  // namespace

void point_editor() {
  platform::set_window(1, 1, 80, 25);
  platform::clear_window();
  write_at(1, 1, "ZOLKBASE");
  draw_box(15, 10, 10, 70, 20, true);
  platform::set_window(12, 11, 69, 19);
  platform::clear_window();
  write_line("Enter Point of Interest");
  std::string name = prompt_answer(name_field_capacity);
  if (name.empty()) {
    leave_editor();
    return;
  }
  if (std::string_view refusal = point_name_refusal(name); !refusal.empty()) {
    show_notice(refusal);
    return;
  }

  // Every record is compared, live or not: a point entered again is edited
  // in its own slot, never duplicated.
  std::vector<PointRecord> points;
  platform::RecordFile file(PointRecord::size);
  if (open_points(file)) {
    points = read_points(file);
    file.close();
  }
  int slot = 0;
  bool deleted_slot_seen = false;
  bool found = false;
  for (std::size_t i = 0; i < points.size() && !found; ++i) {
    int number = static_cast<int>(i + 1);
    if (points[i].name == name) {
      found = true;
      slot = number;
    } else if (!deleted_slot_seen && points[i].name == deleted_point_name) {
      deleted_slot_seen = true;
      slot = number;
    }
  }
  if (!found && !deleted_slot_seen) slot = static_cast<int>(points.size()) + 1;
  if (!deleted_slot_seen && data_tables.point_index_count >= static_cast<std::int16_t>(max_points)) {
    show_notice("1000 Points Interest: full");
    return;
  }

  PointRecord point;
  if (found) {
    point = points[static_cast<std::size_t>(slot - 1)];
  } else {
    point.name = name;
  }

  std::optional<Name> stop = ask_stop_name(found ? point.stop_name.view() : std::string_view());
  if (!stop) return;
  point.stop_name = *stop;
  point.blurb = ask_blurb(found ? point.blurb.view() : std::string_view());

  // The record first, the index after it: the index never names a record
  // that does not hold its point. A found point missing from the index (an
  // earlier session ended between the two writes) is taken back into it.
  write_point(slot, point);
  if (!index_holds(slot)) {
    data_tables.point_index[++data_tables.point_index_count].record_number = static_cast<std::int16_t>(slot);
    sort_point_index();
    write_point_index();
  }
  platform::set_window(1, 1, 80, 25);
}

void point_deleter() {
  platform::set_window(1, 1, 80, 25);
  write_at(20, 2, "ZOLKBASE");
  write_at(4, 8, "      Point of interest to delete:");
  draw_box(15, 6, 9, 66, 20, true);
  platform::set_window(7, 10, 65, 19);

  platform::RecordFile file(PointRecord::size);
  if (!open_points(file)) {
    show_notice("No points to delete");
    return;
  }
  new_line();
  std::string name = prompt_answer(name_field_capacity);
  if (name.empty()) return;
  if (std::string_view refusal = name_refusal(name); !refusal.empty()) {
    show_notice(refusal);
    return;
  }

  std::vector<PointRecord> points = read_points(file);
  file.close();
  auto marked = std::find_if(points.begin(), points.end(), [&](const PointRecord& p) { return p.name == name; });
  if (marked == points.end()) {
    show_notice("This point not found");
    return;
  }
  int slot = static_cast<int>(marked - points.begin()) + 1;

  // The index first, the mark after it: an interruption between the two
  // leaves a live point the index no longer names, never an index entry on a
  // deleted slot.
  int kept = 0;
  for (int n = 1; n <= data_tables.point_index_count; ++n)
    if (data_tables.point_index[n].record_number != slot) data_tables.point_index[++kept] = data_tables.point_index[n];
  if (kept != data_tables.point_index_count) {
    data_tables.point_index_count = static_cast<std::int16_t>(kept);
    write_point_index();
  }
  marked->name = deleted_point_name;
  write_point(slot, *marked);
}

void sort_point_index() {
  int count = data_tables.point_index_count;
  if (count <= 1) return;
  std::vector<PointRecord> points = read_all_points();
  auto name_of = [&](const PointIndexEntry& entry) {
    int number = entry.record_number;
    return number >= 1 && number <= static_cast<int>(points.size()) ? points[static_cast<std::size_t>(number - 1)].name
                                                                      : Name();
  };
  std::vector<PointIndexEntry> entries;
  for (int n = 1; n <= count; ++n) entries.push_back(data_tables.point_index[n]);
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const PointIndexEntry& a, const PointIndexEntry& b) { return name_of(a) < name_of(b); });
  for (int n = 1; n <= count; ++n) data_tables.point_index[n] = entries[static_cast<std::size_t>(n - 1)];
}

void write_point_index() {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(data_tables.point_index_count) * PointIndexEntry::size);
  for (int n = 1; n <= data_tables.point_index_count; ++n)
    data_tables.point_index[n].encode(bytes.data() + static_cast<std::size_t>(n - 1) * PointIndexEntry::size);
  replace_or_fail(point_index_file, bytes);
}

}  // namespace zolk

/*
 * Adds, changes and deletes points of interest, kept as fixed-size records in one file and as
 * record numbers sorted by name in a second. The editor checks the typed name, finds or picks a
 * slot, checks the stop against the loaded stop tables, asks for the blurb, and then writes the
 * record before the index. The deleter works the other way round, index first, and marks the
 * record instead of removing it, so slot numbers stay valid. File failures on these two paths end
 * the program through file_failure.
 */
#include "dbmanager/point_editor.h"

#include <optional>
#include <string>
#include <vector>

#include "common/data_tables.h"
#include "common/locator.h"
#include "common/record_order.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "dbmanager/manager_prompt.h"
#include "dbmanager/out_files.h"
#include "dbmanager/stop_entry.h"
#include "platform/atomic_file.h"
#include "platform/console.h"
#include "platform/files.h"

namespace zolk {

namespace {

// Offered as the stop name when the record holds auditorium_stop; the answer goes through the same
// checks as typed text.
constexpr std::string_view hynes_station = "hynes convention ctr/ica";

// The length test keeps the bare word "station" from counting; "north station" does count.
bool ends_in_station(std::string_view name) { return name.size() > 7 && name.ends_with("station"); }

bool is_route_stop_name(std::string_view name) {
  for (int n = 1; n <= data_tables.route_stop_count; ++n)
    if (data_tables.route_stops[n].route != deleted_route && stop_name_of(n) == name) return true;
  return false;
}

constexpr Notice ends_in_station_notice = "Cannot end in \"station\"";
constexpr Notice deleted_mark_notice = "delete123 marks a deletion";

// What refuses a typed point name, or nothing.
std::optional<Notice> point_name_problem(std::string_view name) {
  // The first problem found is the one shown. Length comes first, and the three station names
  // exempted from the suffix rule still go on to the two stop checks below.
  if (name.size() > Name::capacity) return Notice("Name: at most 30 characters");
  if (name == deleted_point_name) return deleted_mark_notice;
  if (ends_in_station(name) && name != "north station" && name != "south station" && name != "coast guard station")
    return ends_in_station_notice;
  if (is_station_name(name)) return Notice("Cannot be a subway stop");
  if (is_route_stop_name(name)) return Notice("Cannot be a bus or rail stop");
  return std::nullopt;
}

// Every record of "charlie.drv"; a missing file has none. A file that cannot
// be opened or read otherwise ends the program through the closing screen.
std::vector<PointRecord> read_points(bool& present) {
  std::vector<PointRecord> points;
  platform::RecordFile file(PointRecord::size);
  int result = file.open_existing(point_file);
  // Only "file not found" counts as absent. The caller needs this apart from an empty list,
  // because write_point creates the file in one case and opens it in the other.
  present = result != platform::io::file_not_found;
  if (!present) return points;
  if (result != platform::io::ok) file_failure(result, "cannot open charlie.drv");
  std::size_t count = 0;
  if (result = file.size(count); result != platform::io::ok) file_failure(result, "cannot read charlie.drv");
  std::vector<std::uint8_t> bytes(count * PointRecord::size);
  std::size_t read = 0;
  // A read that succeeds but returns fewer records than the size promised is reported as
  // read_error, so a partial list is not used.
  if (result = file.read_block(bytes.data(), count, read); result != platform::io::ok || read != count)
    file_failure(result != platform::io::ok ? result : platform::io::read_error, "cannot read charlie.drv");
  points.resize(count);
  for (std::size_t n = 0; n < count; ++n) points[n].decode(bytes.data() + n * PointRecord::size);
  return points;
}

// Writes one record whole at its slot (1-based; one past the last appends).
// A missing file is created with it, through a temporary file.
void write_point(const PointRecord& point, int slot, bool file_present) {
  std::uint8_t bytes[PointRecord::size];
  point.encode(bytes);
  int result = platform::io::ok;
  if (!file_present) {
    platform::AtomicFile out;
    out.begin(point_file);
    out.write(std::span<const std::uint8_t>(bytes, PointRecord::size));
    result = out.commit();
  } else {
    platform::RecordFile file(PointRecord::size);
    result = file.open_existing(point_file);
    // Slots count from 1 and file records from 0: slot 1 seeks to record 0, and with 5 records
    // slot 6 seeks to 5, the end of the file.
    if (result == platform::io::ok) result = file.seek(static_cast<std::size_t>(slot - 1));
    if (result == platform::io::ok) result = file.write(bytes);
    // The file is closed even after an earlier step failed. The close result counts only when all
    // before it went well, so the first error is the one reported.
    if (int closed = file.close(); result == platform::io::ok) result = closed;
  }
  if (result != platform::io::ok) file_failure(result, "cannot write charlie.drv");
}

// A change of a point writes both files: one the user may not write refuses
// it before either changes.
void refuse_unless_both_writable() {
  for (const char* name : {point_file, point_index_file})
    if (int result = platform::check_writable(name); result != platform::io::ok)
      file_failure(result, std::string("cannot write ") + name);
}

void write_point_index() {
  // The whole index is rebuilt from memory and replaces the old file in one commit, since an
  // insertion or removal shifts the entries after it.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(data_tables.point_index_count) * PointIndexEntry::size);
  for (int n = 1; n <= data_tables.point_index_count; ++n)
    data_tables.point_index[n].encode(bytes.data() + static_cast<std::size_t>(n - 1) * PointIndexEntry::size);
  platform::AtomicFile out;
  out.begin(point_index_file);
  out.write(bytes);
  if (int result = out.commit(); result != platform::io::ok) file_failure(result, "cannot write scullay.drv");
}

// The index in name order, by the names of the first 1000 records.
void sort_index_by_name(const std::vector<PointRecord>& points) {
  // Element n holds the name of record n + 1, so the sort can get from a record number to its
  // name. The list must therefore keep deleted records in place.
  std::vector<Name> names;
  for (std::size_t n = 0; n < points.size() && n < max_points; ++n) names.push_back(points[n].name);
  sort_point_index(table_records(data_tables.point_index, data_tables.point_index_count), names);
}

// Restores the full-screen window after the notice, so callers can return straight from it.
void refuse(const Notice& notice) {
  show_manager_notice(notice);
  platform::set_window(region::whole_screen);
}

bool index_holds(int slot) {
  for (int n = 1; n <= data_tables.point_index_count; ++n)
    if (data_tables.point_index[n].record_number == slot) return true;
  return false;
}

// Deleted records still take up slots in the file, so this can be less than points.size().
int live_points(const std::vector<PointRecord>& points) {
  int live = 0;
  for (const PointRecord& point : points)
    if (point.name != deleted_point_name) ++live;
  return live;
}

}  // namespace

// Reads the file afresh on each call. Unlike read_points, it answers false on a missing or
// unreadable file instead of ending the program, and the deletion mark itself is not accepted as a
// name.
bool is_point_name(std::string_view name) {
  platform::RecordFile file(PointRecord::size);
  if (file.open_existing(point_file) != platform::io::ok) return false;
  std::size_t count = 0;
  std::vector<std::uint8_t> bytes;
  std::size_t read = 0;
  bool readable = file.size(count) == platform::io::ok;
  if (readable) {
    bytes.resize(count * PointRecord::size);
    readable = file.read_block(bytes.data(), count, read) == platform::io::ok && read == count;
  }
  file.close_after_reading();
  if (!readable) return false;
  PointRecord point;
  for (std::size_t n = 0; n < count; ++n) {
    point.decode(bytes.data() + n * PointRecord::size);
    if (point.name != deleted_point_name && point.name == name) return true;
  }
  return false;
}

void point_editor() {
  platform::set_window(region::whole_screen);
  platform::clear_window();
  platform::go_to(1, 1);
  platform::write_text("ZOLKBASE");
  draw_box(platform::colour::white, {10, 10, 70, 20}, true);
  platform::set_window({12, 11, 69, 19});
  platform::clear_window();
  write_line("Enter Point of Interest");
  std::string name = prompt_answer(39);
  if (name.empty()) return;
  if (std::optional<Notice> problem = point_name_problem(name)) return refuse(*problem);

  // Every record is searched: a deleted point may stand before the last live one.
  bool present = false;
  std::vector<PointRecord> points = read_points(present);
  int slot = 0, free_slot = 0;
  // Stops at the first record with the name and remembers the first deleted slot on the way. For
  // records "a", deleted, "b", the new name "c" gets free slot 2, while "b" is found at 3.
  for (std::size_t n = 0; n < points.size() && slot == 0; ++n) {
    if (points[n].name == name) slot = static_cast<int>(n + 1);
    else if (free_slot == 0 && points[n].name == deleted_point_name) free_slot = static_cast<int>(n + 1);
  }
  bool is_new = slot == 0;
  PointRecord point;
  if (!is_new) {
    point = points[static_cast<std::size_t>(slot - 1)];
  } else {
    slot = free_slot != 0 ? free_slot : static_cast<int>(points.size()) + 1;
    // The limits apply only when the file would grow; a reused slot adds no record. With 1000
    // records and none deleted, slot would be 1001 and the point is refused.
    if (free_slot == 0 && (live_points(points) >= static_cast<int>(max_points) || slot > static_cast<int>(max_points) ||
                           data_tables.point_index_count >= static_cast<std::int16_t>(max_point_index)))
      return refuse("1000 Points Interest: full");
    // Starting from the deleted record carries over anything in it besides the three fields set
    // below.
    if (free_slot != 0) point = points[static_cast<std::size_t>(free_slot - 1)];
    point.name = name;
    point.stop_name.clear();
    point.blurb.clear();
  }
  std::string proposed = point.stop_name.str();
  if (proposed == auditorium_stop) proposed = hynes_station;

  platform::clear_window();
  write_line("Stopname:");
  std::string typed = prompt_answer(39, proposed);
  if (typed.empty()) return;
  if (typed.size() > Name::capacity) return refuse("Stopname: at most 30 chars");
  Name stop = typed;
  // The suffix is expanded before the checks, so they compare the name in the form that will be
  // stored.
  expand_street_suffix(stop);
  // Two names are exempt here, against three for a point's own name.
  if (ends_in_station(stop.view()) && stop != "north station" && stop != "south station")
    return refuse(ends_in_station_notice);
  if (!is_station_name(stop.view()) && !is_route_stop_name(stop.view())) return refuse("can't find this stopname");
  point.stop_name = stop;

  platform::clear_window();
  platform::set_window({11, 10, 69, 19});
  platform::clear_window();
  write_line("Info on point of interest");
  platform::set_window(region::whole_screen);
  platform::go_to(4, 8);
  platform::write_text("New blurb for point:");
  constexpr platform::TextWindow blurb_frame = {5, 9, 60, 14};
  draw_box(platform::colour::white, blurb_frame, true);
  platform::set_window(blurb_frame.inside());
  platform::clear_window();
  // The old blurb is offered only for an existing point. An emptied answer is stored as ".", so
  // the field is not left blank.
  std::string blurb = prompt_answer(200, is_new ? std::string_view() : point.blurb.view());
  point.blurb = blurb.empty() ? std::string(".") : blurb;

  // Nothing has been written up to here, so leaving at an earlier prompt or notice changes neither
  // file.
  refuse_unless_both_writable();
  write_point(point, slot, present);
  // The index names the slot once: a new point joins it, and so does a point
  // whose record an interrupted session wrote without reaching the index.
  bool indexed = index_holds(slot);
  // Editing a point that is already indexed skips this block: its name and slot are unchanged, so
  // the order still holds.
  if (is_new || !indexed) {
    // The list in memory must match the file before sorting, because the sort takes its names from
    // it. An appended slot extends the list; a reused one is overwritten.
    if (slot > static_cast<int>(points.size())) points.push_back(point);
    else points[static_cast<std::size_t>(slot - 1)] = point;
    if (!indexed && data_tables.point_index_count < static_cast<std::int16_t>(max_point_index))
      data_tables.point_index[++data_tables.point_index_count].record_number = static_cast<std::int16_t>(slot);
    sort_index_by_name(points);
    write_point_index();
  }
  platform::set_window(region::whole_screen);
}

void point_deleter() {
  platform::set_window(region::whole_screen);
  platform::go_to(20, 2);
  platform::write_text("ZOLKBASE");
  platform::go_to(4, 8);
  platform::write_text("      Point of interest to delete:");
  constexpr platform::TextWindow answer_frame = {6, 9, 66, 20};
  draw_box(platform::colour::white, answer_frame, true);
  platform::set_window(answer_frame.inside());
  bool present = false;
  std::vector<PointRecord> points = read_points(present);
  if (!present) return refuse("No points to delete");
  platform::end_line();
  std::string name = prompt_answer(39);
  if (name.empty()) return;
  if (name == deleted_point_name) return refuse(deleted_mark_notice);

  int slot = 0;
  // The first record with the name is taken, and its position plus one is the slot used in the
  // index.
  for (std::size_t n = 0; n < points.size() && slot == 0; ++n)
    if (points[n].name == name) slot = static_cast<int>(n + 1);
  if (slot == 0) return refuse("This point not found");

  // The index lets go of the point first, so it never names a deleted record.
  refuse_unless_both_writable();
  // Compacts the index in place, keeping its order, so no new sort is needed. Removing slot 7 from
  // 4, 7, 2 copies 4 and 2 down and leaves kept at 2.
  int kept = 0;
  for (int n = 1; n <= data_tables.point_index_count; ++n)
    if (data_tables.point_index[n].record_number != slot) data_tables.point_index[++kept] = data_tables.point_index[n];
  data_tables.point_index_count = static_cast<std::int16_t>(kept);
  write_point_index();
  PointRecord point = points[static_cast<std::size_t>(slot - 1)];
  // Only the name changes; the rest of the record stays, and the editor can hand the slot to a new
  // point later.
  point.name = deleted_point_name;
  write_point(point, slot, true);
  platform::set_window(region::whole_screen);
}

}  // namespace zolk

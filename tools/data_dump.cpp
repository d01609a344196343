/*
 * Prints one data file as readable text, numbering its records from 1. dump_file chooses the
 * record type from the kind of file and, for three kinds, first loads a companion file from the
 * same directory into a Context. The dump template then loads the file itself and hands each
 * record to the print overload for its type, which uses the Context to add what a number refers
 * to. Records go to out, failures go to err with a result of 1.
 */
#include "tools/data_dump.h"

#include <filesystem>

#include "common/record_order.h"
#include "common/records.h"
#include "common/subway_tables.h"
#include "common/text.h"
#include "tools/page_text.h"

namespace zolk {

// Reads the number as hours times 100 plus minutes, so 905 becomes "9:05" with am or pm as
// is_pm_time decides. Anything that is no clock time gives an empty string, which callers use as
// their test.
std::string time_text(int time) {
  // The minutes test also rejects 1260 itself, so 1259 is the highest time accepted.
  if (time < 1 || time > 1260 || time % 100 > 59) return {};
  bool pm = is_pm_time(time);
  std::string minutes = std::to_string(time % 100);
  if (minutes.size() < 2) minutes = "0" + minutes;
  return std::to_string(time / 100) + ":" + minutes + (pm ? " pm" : " am");
}

namespace {

using std::to_string;

std::string q(std::string_view text) { return quoted_bytes(text); }

// For a path without a directory the parent is empty, and the result is the bare name in the
// current directory.
std::string beside(const std::string& path, const char* name) {
  return (std::filesystem::path(path).parent_path() / name).string();
}

std::string refers(const std::string& what) { return what.empty() ? "" : "  (" + what + ")"; }

// Companion records for the notes in brackets. dump_file fills at most one of these lists per run;
// an empty list means fewer notes, not a failure.
struct Context {
  std::vector<StopNameRecord> stop_names;
  std::vector<PointRecord> points;
  std::vector<TimetableKey> keys;
};

void print(std::size_t n, const StopNameRecord& r, const Context&, std::ostream& out) { out << n << ": name=" << q(r.name.view()) << '\n'; }

void print(std::size_t n, const RouteStopRecord& r, const Context& context, std::ostream& out) {
  Name name = route_stop_name(r, context.stop_names);
  // Above line_count the name depends on the stop names, so without them no note is printed. A
  // name of a single blank counts as no name.
  bool known = r.line <= line_count || !context.stop_names.empty();
  out << n << ": line=" << r.line << " stop_number=" << r.stop_number << " route=" << q(r.route.view())
      << " place=" << int{r.place} << " subway=" << int{r.subway} << " end_mark=" << q(std::string(1, r.end_mark))
      << " route_link=" << r.route_link << refers(known && name != " " ? "stop " + q(name.view()) : "") << '\n';
}

void print(std::size_t n, const StopAreaRecord& r, const Context&, std::ostream& out) {
  std::string what;
  // Without an area name there is no note at all; without a city name the note gives the area
  // alone.
  if (!area_name(r.area).empty())
    what = std::string(area_name(r.area)) + (city_name(r.area, r.city).empty() ? "" : ", " + std::string(city_name(r.area, r.city)));
  out << n << ": area=" << int{r.area} << " city=" << int{r.city} << refers(what) << '\n';
}

void print(std::size_t n, const ScheduleRecord& r, const Context&, std::ostream& out) {
  // The stored number is printed in any case and the clock time added when there is one, so 5000
  // appears bare.
  auto time = [](int t) { return to_string(t) + (time_text(t).empty() ? "" : " (" + time_text(t) + ")"); };
  out << n << ": route=" << q(r.route.view()) << " last_bus=" << time(r.last_bus)
      << " last_saturday_bus=" << (r.last_saturday_bus == 0 ? std::string("0 (none)") : time(r.last_saturday_bus))
      << " sunday_service=" << int{r.sunday_service} << " headway=" << int{r.headway} << " reserved=" << int{r.reserved}
      << '\n';
}

void print(std::size_t n, const PointRecord& r, const Context&, std::ostream& out) {
  out << n << ": name=" << q(r.name.view()) << " stop_name=" << q(r.stop_name.view()) << " blurb=" << q(r.blurb.view())
      << " reserved=" << int{r.reserved[0]} << "," << int{r.reserved[1]} << "," << int{r.reserved[2]} << ","
      << int{r.reserved[3]} << '\n';
}

void print(std::size_t n, const PointIndexEntry& r, const Context& context, std::ostream& out) {
  std::string what;
  // The lower bound is tested before the cast, so zero and negative numbers never reach the index.
  // Record number 3 refers to points[2].
  if (r.record_number >= 1 && static_cast<std::size_t>(r.record_number) <= context.points.size())
    what = "point " + q(context.points[static_cast<std::size_t>(r.record_number) - 1].name.view());
  out << n << ": record_number=" << r.record_number << refers(what) << '\n';
}

void print(std::size_t n, const TimetableKey& r, const Context&, std::ostream& out) {
  out << n << ": key=" << q(r.key.view()) << " page=" << r.page << '\n';
}

// Tells whether a key for the hidden code, alone or followed by y, points at page n. Keys are
// folded to lower case first, so timetable_hidden_code must be in lower case to match. Without
// keys no page counts as hidden and pages print as stored.
bool hidden_page(std::size_t n, const Context& context) {
  for (const auto& key : context.keys) {
    std::string folded;
    for (char c : key.key.view()) folded.push_back(lower_letter(c));
    std::string code(timetable_hidden_code);
    if (key.page == static_cast<long>(n) && (folded == code || folded == code + "y")) return true;
  }
  return false;
}

void print(std::size_t n, const TimetablePage& stored, const Context& context, std::ostream& out) {
  // Revealing changes the page in place, so it is done on a copy and the loaded record stays as it
  // was.
  TimetablePage page = stored;
  bool hidden = hidden_page(n, context);
  if (hidden) reveal_timetable_page(page);
  out << n << ":" << (hidden ? "  (hidden page, shown unshifted)" : "") << '\n';
  for (int i = 1; i <= timetable_page_lines; ++i) {
    // Blank lines are left out, but the others keep their own numbers, so gaps show where they
    // were.
    if (page.lines[i].empty()) continue;
    std::string number = to_string(i);
    out << "  " << (i < 10 ? " " : "") << number << "|" << cp437_to_utf8(page.lines[i].view()) << '\n';
  }
}

// Whole records are printed before leftover bytes and read errors are mentioned, so a damaged file
// still shows what could be read. Leftover bytes alone do not change the result of 0.
template <typename Record>
int dump(const std::string& path, const char* kind, const Context& context, std::ostream& out, std::ostream& err) {
  auto loaded = load_file<Record>(path);
  if (!loaded.present) {
    err << path << ": cannot be opened (error " << loaded.error << ")\n";
    return 1;
  }
  out << path << ": " << loaded.records.size() << " " << kind << " records of " << Record::size << " bytes\n";
  for (std::size_t n = 1; n <= loaded.records.size(); ++n) print(n, loaded.records[n - 1], context, out);
  if (loaded.leftover > 0) out << path << ": " << loaded.leftover << " bytes after the last whole record\n";
  if (loaded.error != platform::io::ok) {
    err << path << ": cannot be read (error " << loaded.error << ")\n";
    return 1;
  }
  return 0;
}

}  // namespace

// The subway tables are filled before any record is printed, whatever the kind.
int dump_file(const std::string& path, FileKind kind, std::ostream& out, std::ostream& err) {
  fill_subway_tables(2, 4, 6, 9);
  Context context;
  switch (kind) {
    case FileKind::stop_names:
      return dump<StopNameRecord>(path, "stop name", context, out, err);
    case FileKind::route_stops:
      // Errors in loading the companion are not reported, since it serves the notes alone. Its
      // name is fixed, so cramdon.drv is used even when the dumped path is an ".out" copy.
      context.stop_names = load_file<StopNameRecord>(beside(path, stop_name_file)).records;
      return dump<RouteStopRecord>(path, "route stop", context, out, err);
    case FileKind::stop_areas:
      return dump<StopAreaRecord>(path, "stop area", context, out, err);
    case FileKind::schedules:
      return dump<ScheduleRecord>(path, "schedule", context, out, err);
    case FileKind::points:
      return dump<PointRecord>(path, "point", context, out, err);
    case FileKind::point_index:
      context.points = load_file<PointRecord>(beside(path, point_file)).records;
      return dump<PointIndexEntry>(path, "point index", context, out, err);
    case FileKind::timetable_keys:
      return dump<TimetableKey>(path, "timetable key", context, out, err);
    case FileKind::timetable_pages:
      context.keys = load_file<TimetableKey>(beside(path, timetable_key_file)).records;
      return dump<TimetablePage>(path, "timetable page", context, out, err);
    case FileKind::unknown:
      break;
  }
  err << path << ": unknown kind of file; name it with --kind\n";
  return 1;
}

}  // namespace zolk

/*
 * Checks the data files of one folder against each other and against the limits of their readers,
 * and returns what it finds as a list of Problems. check_data_dir builds a Checker, whose
 * constructor picks the file names and whose run() fills the subway tables, loads the files into
 * members and only then starts the checks. That order matters, because the checks read each
 * other's files: a stop number is judged against the stop names, a point against the stops that
 * routes use. A problem does not end the run, so one call can report many. Records are numbered
 * from 1, and 0 stands for the file as a whole.
 */
#include "tools/data_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "common/copy_install.h"
#include "common/copy_set.h"
#include "common/record_order.h"
#include "common/records.h"
#include "common/route_kinds.h"
#include "common/subway_tables.h"
#include "common/text.h"
#include "tools/data_files.h"

namespace zolk {

// Record 0 and an empty field are left out of the text. File "f", record 3, field "route" and
// message "empty" give "f record 3 route: empty"; the same file with record 0, no field and
// "missing" gives "f: missing".
std::string describe(const Problem& problem) {
  std::string text = problem.file;
  if (problem.record > 0) text += " record " + std::to_string(problem.record);
  if (!problem.field.empty()) text += " " + problem.field;
  return text + ": " + problem.message;
}

namespace {

using std::to_string;

std::string q(std::string_view text) { return quoted_bytes(text); }

// What is wrong with a stored name, or an empty text.
std::string name_problem(std::string_view name) {
  // This test has to come first, since front() and back() are undefined on an empty view.
  if (name.empty()) return "empty";
  if (name.front() == ' ' || name.back() == ' ') return q(name) + " has a leading or trailing blank";
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') return q(name) + " is not in lower case";
    // The cast matters where char is signed: a byte above 127 would be negative there and would
    // pass for a control character.
    if (static_cast<unsigned char>(c) < 32) return q(name) + " holds a control character";
  }
  return {};
}

// route_fault does the judging and this only puts its answer into words. The switch has no
// default, so a compiler can warn when a RouteFault is added without a text here.
std::string route_problem(std::string_view route) {
  switch (route_fault(route)) {
    case RouteFault::none: return {};
    case RouteFault::empty: return "empty";
    case RouteFault::too_long: return q(route) + " has 4 characters; the readers keep 3";
    case RouteFault::deleted_mark: return "\"XXX\" marks a deleted record and never belongs in a file";
    case RouteFault::lower_case: return q(route) + " is not in upper case";
    case RouteFault::blank_or_control: return q(route) + " holds a blank or a control character";
  }
  return {};
}

// 0 is no time here; the one field that may hold 0, last_saturday_bus, is tested for it before
// this is called.
bool valid_time(int time) { return time >= 1 && time <= 1260; }

// Compares bytes as unsigned values, so the order is the same whether char is signed or not. A
// name sorts before a longer one that begins with it: "oak" before "oak square".
bool name_less(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The clamp keeps the count within 0..max_line_stations whatever the table holds, and the callers
// use it as the bound before they index station_names. The line itself is not checked here, so a
// caller must have it within 1..line_count.
int station_count(int line) { return std::clamp<int>(subway.line_length[line], 0, max_line_stations); }

bool is_station_name(std::string_view name) {
  int line = 0;
  int position = 0;
  return find_highest_station(name, line, position);
}

// Made for a single run(): the loaded files and the problems found so far are members that the
// checks share, and run() gives the problems away at its end.
class Checker {
 public:
  Checker(std::string dir, CheckedFiles set) : dir_(std::move(dir)), set_(set) {
    // For drv the member initialisers already hold the right names. Any other set switches to the
    // copies below, while the point and timetable files keep one name in every set.
    if (set == CheckedFiles::drv) return;
    route_stops_file_ = route_stop_out_file;
    stop_areas_file_ = stop_area_out_file;
    schedules_file_ = schedule_out_file;
    // The stop names are copied only by a commit; until then the ".drv" file is the one.
    std::error_code failure;
    // With an error code exists() does not throw on a file system error but returns false, which
    // leaves the ".drv" name in place.
    if (std::filesystem::exists(std::filesystem::path(dir_) / stop_name_out_file, failure)) stop_names_file_ = stop_name_out_file;
  }

  std::vector<Problem> run() {
    // Has to run before the checks, because station_count and stop_name read the subway tables.
    fill_subway_tables(2, 4, 6, 9);
    // A half-done install does not end the check: the files are still read, and what is wrong in
    // them follows this entry in the list.
    if (install_left_half_done(dir_))
      add(install_journal_file, 0, "",
          "an install was cut short and the files in use may be mixed; zolkdata install " + dir_ + " finishes it");
    // The copies' manifest first: a set that is not whole is said so before anything in it.
    if (set_ == CheckedFiles::out)
      for (const CopyProblem& problem : check_copy_set(dir_).problems)
        problems_.push_back({problem.file, 0, "", problem.message});
    stop_names_ = load<StopNameRecord>(stop_names_file_);
    route_stops_ = load<RouteStopRecord>(route_stops_file_);
    stop_areas_ = load<StopAreaRecord>(stop_areas_file_);
    schedules_ = load<ScheduleRecord>(schedules_file_);
    // Points and timetables are optional: a pair missing together is no problem.
    points_ = load<PointRecord>(point_file, optional);
    point_index_ = load<PointIndexEntry>(point_index_file, optional);
    timetable_keys_ = load<TimetableKey>(timetable_key_file, optional);
    timetable_pages_ = load<TimetablePage>(timetable_page_file, optional);
    // Each file of a pair is judged by the record count of the other. If the points are missing
    // and their index holds 3 entries, the point file is reported; if the index holds none,
    // nothing is.
    missing_partner(point_file, points_, point_index_.records.size());
    missing_partner(point_index_file, point_index_, points_.records.size());
    missing_partner(timetable_key_file, timetable_keys_, timetable_pages_.records.size());
    missing_partner(timetable_page_file, timetable_pages_, timetable_keys_.records.size());
    check_stop_names();
    check_route_stops();
    check_stop_areas();
    check_schedules();
    check_points();
    check_point_index();
    check_timetables();
    // A member is not moved by a plain return, so the move is spelled out; it leaves problems_
    // without its contents, which is why a Checker serves one run.
    return std::move(problems_);
  }

 private:
  void add(const char* file, std::size_t record, std::string field, std::string message) {
    problems_.push_back({file, record, std::move(field), std::move(message)});
  }

  // Gives the flag of load() a name at the call. It does not clash with std::optional, which is
  // written with its namespace throughout the class.
  static constexpr bool optional = true;

  // Reports what kept a file from being read whole and returns whatever was loaded even so, so the
  // later checks work on the records there are. An optional file is let off only when it is not
  // found; one that exists but cannot be opened is reported like a required one.
  template <typename Record>
  LoadedFile<Record> load(const char* name, bool is_optional = false) {
    auto loaded = load_file<Record>((std::filesystem::path(dir_) / name).string());
    bool missing = loaded.error == platform::io::file_not_found;
    if (!loaded.present) {
      if (!(missing && is_optional))
        add(name, 0, "", missing ? "missing" : "cannot be opened (error " + to_string(loaded.error) + ")");
    } else if (loaded.error != platform::io::ok)
      add(name, 0, "", "cannot be read (error " + to_string(loaded.error) + ")");
    // The remainder shows a file cut short or written with another record size. With records of 31
    // bytes, say, a file of 70 bytes holds 2 records and 8 bytes after them.
    if (loaded.leftover > 0)
      add(name, 0, "",
          to_string(loaded.leftover) + " bytes after record " + to_string(loaded.records.size()) +
              ": the size is not a whole number of " + to_string(Record::size) + "-byte records");
    return loaded;
  }

  // An optional file is missed only when the file it goes with holds records.
  template <typename Record>
  void missing_partner(const char* name, const LoadedFile<Record>& loaded, std::size_t partner_records) {
    // Only a file that was not found is reported here, since load() has already reported one that
    // could not be opened.
    if (!loaded.present && loaded.error == platform::io::file_not_found && partner_records > 0)
      add(name, 0, "", "missing");
  }

  // A length byte above the capacity (the readers cut it to the capacity).
  void check_length(const char* file, std::size_t record, const std::string& field, std::uint8_t length,
                    std::size_t capacity) {
    if (length > capacity)
      add(file, record, field, "length byte " + to_string(length) + " is above the capacity " + to_string(capacity));
  }

  void check_capacity(const char* file, std::size_t count, std::size_t most) {
    if (count > most) add(file, 0, "", to_string(count) + " records; the readers take " + to_string(most));
  }

  // The stop name of a route-stop record, when it has one.
  std::optional<std::string> stop_name(const RouteStopRecord& record) const {
    if (record.line >= 1 && record.line <= line_count) {
      if (record.stop_number < 1 || record.stop_number > station_count(record.line)) return std::nullopt;
      return subway.station_names[record.line][record.stop_number].str();
    }
    if (record.line != other_stop_line || record.stop_number < 1 ||
        static_cast<std::size_t>(record.stop_number) > stop_names_.records.size())
      return std::nullopt;
    // Stop numbers count from 1: stop 5 is records[4]. A 0 let through above would wrap round to a
    // huge index.
    return stop_names_.records[static_cast<std::size_t>(record.stop_number) - 1].name.str();
  }

  void check_stop_names() {
    std::map<std::string, std::size_t> first;
    for (std::size_t n = 1; n <= stop_names_.records.size(); ++n) {
      // raw() takes the record number counted from 1, while records is indexed from 0, hence n
      // here and n - 1 on the next line.
      check_length(stop_names_file_, n, "name", stop_names_.raw(n)[0], Name::capacity);
      std::string name = stop_names_.records[n - 1].name.str();
      if (std::string problem = name_problem(name); !problem.empty()) add(stop_names_file_, n, "name", problem);
      // emplace keeps an entry that is already there, so every repeat names the first record: a
      // name in records 3, 7 and 9 is reported at 7 and at 9, both times as record 3.
      auto [earlier, fresh] = first.emplace(name, n);
      if (!fresh) add(stop_names_file_, n, "name", q(name) + " is record " + to_string(earlier->second) + " too");
      if (is_station_name(name))
        add(stop_names_file_, n, "name", q(name) + " is a subway station; stations are stored by line and position");
    }
  }

  // One pass checks each record by itself and gathers what the wider rules need: the last name
  // seen for the sort order, the last record of each stop for the grouping, and the records of
  // each route for check_route.
  void check_route_stops() {
    const auto& records = route_stops_.records;
    check_capacity(route_stops_file_, records.size(), max_route_stops);
    std::optional<std::string> previous_name;
    std::size_t previous_named = 0;
    std::map<std::pair<int, int>, std::size_t> last_of_stop;
    std::map<std::string, std::vector<std::size_t>> members;  // by route
    for (std::size_t n = 1; n <= records.size(); ++n) {
      const RouteStopRecord& r = records[n - 1];
      check_length(route_stops_file_, n, "route", route_stops_.raw(n)[4], 4);
      if (std::string problem = route_problem(r.route.view()); !problem.empty()) add(route_stops_file_, n, "route", problem);
      // A faulty route text is grouped too, so its links and marks are checked like those of any
      // other route.
      members[r.route.str()].push_back(n);
      if (r.end_mark != 's' && r.end_mark != 'e' && r.end_mark != 'm')
        add(route_stops_file_, n, "end_mark", q(std::string(1, r.end_mark)) + " is none of s, e, m");

      if (r.line >= 1 && r.line <= line_count) {
        if (r.subway != 1) add(route_stops_file_, n, "subway", to_string(r.subway) + ", but line " + to_string(r.line) + " is a subway line");
        if (r.stop_number < 1 || r.stop_number > station_count(r.line)) {
          add(route_stops_file_, n, "stop_number",
              to_string(r.stop_number) + " is no station of line " + to_string(r.line) + " (1.." +
                  to_string(station_count(r.line)) + ")");
        } else {
          int line = 0;
          int position = 0;
          const Name& station = subway.station_names[r.line][r.stop_number];
          if (find_highest_station(station.view(), line, position) && line != r.line)
            add(route_stops_file_, n, "line",
                to_string(r.line) + ": " + q(station.view()) + " belongs on its highest line, " + to_string(line) +
                    " position " + to_string(position));
        }
      } else if (r.line == other_stop_line) {
        if (r.subway != 0) add(route_stops_file_, n, "subway", to_string(r.subway) + ", but line 9 is no subway line");
        if (r.stop_number < 1 || static_cast<std::size_t>(r.stop_number) > stop_names_.records.size())
          add(route_stops_file_, n, "stop_number",
              to_string(r.stop_number) + " is no record of " + std::string(stop_names_file_) + " (1.." + to_string(stop_names_.records.size()) +
                  ")");
      } else {
        add(route_stops_file_, n, "line", to_string(r.line) + " is neither a subway line 1..8 nor 9");
      }

      std::optional<std::string> name = stop_name(r);
      // Only a name that sorts strictly before the last one is wrong; equal names pass, because
      // several routes can have records for the same stop in a row.
      if (name && previous_name && name_less(*name, *previous_name))
        add(route_stops_file_, n, "stop name",
            q(*name) + " sorts before " + q(*previous_name) + " of record " + to_string(previous_named));
      // A record without a name leaves these two as they were, so the next name is compared with
      // the last one known, which may stand more than one record back.
      if (name) {
        previous_name = name;
        previous_named = n;
      }
      std::pair<int, int> stop{r.line, r.stop_number};
      auto seen = last_of_stop.find(stop);
      // All records of a stop must stand together. With a stop in records 4, 5, 8 and 9, record 5
      // passes, 8 is reported as the same stop as 5, and 9 passes again because 8 has become the
      // last one seen.
      if (seen != last_of_stop.end() && seen->second != n - 1)
        add(route_stops_file_, n, "stop_number",
            "the same stop as record " + to_string(seen->second) + ", with other stops between");
      last_of_stop[stop] = n;
    }
    // Has to wait for the end of the loop: the first record of a route links to its last, which is
    // known only when all records have been read.
    for (const auto& [route, numbers] : members) check_route(route, numbers);
  }

  // The links of a route form a ring: each record points to the one before it and the first points
  // to the last. Records 3, 8 and 12 must hold 12, 3 and 8, and a route with a single record links
  // to itself. The numbers are in file order and never empty, since a group comes into being with
  // its first record.
  void check_route(const std::string& route, const std::vector<std::size_t>& numbers) {
    const auto& records = route_stops_.records;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      std::size_t expected = k == 0 ? numbers.back() : numbers[k - 1];
      int link = records[numbers[k] - 1].route_link;
      if (link != static_cast<int>(expected))
        add(route_stops_file_, numbers[k], "route_link",
            to_string(link) + ", expected " + to_string(expected) + " (the " + (k == 0 ? "last" : "previous") +
                " record of route " + q(route) + ")");
    }
    auto marked = [&](char mark) {
      return std::any_of(numbers.begin(), numbers.end(), [&](std::size_t n) { return records[n - 1].end_mark == mark; });
    };
    if (!marked('s')) add(route_stops_file_, numbers.front(), "end_mark", "route " + q(route) + " has no start, no record marked s");
    // A route of one record needs no far end: a record holds a single mark, and that one has to be
    // s.
    if (numbers.size() > 1 && !marked('e'))
      add(route_stops_file_, numbers.front(), "end_mark", "route " + q(route) + " has no far end, no record marked e");
  }

  void check_stop_areas() {
    // load() has already reported a missing file; going on would add a false complaint about the
    // record counts.
    if (!stop_areas_.present) return;
    const auto& areas = stop_areas_.records;
    // The files must have equally many records. The counts are compared only when both files are
    // there, as a missing route-stop file would otherwise count as one with 0 records.
    if (route_stops_.present && areas.size() != route_stops_.records.size())
      add(stop_areas_file_, 0, "",
          to_string(areas.size()) + " records, but " + std::string(route_stops_file_) + " has " + to_string(route_stops_.records.size()));
    check_capacity(stop_areas_file_, areas.size(), max_stop_areas);
    for (std::size_t n = 1; n <= areas.size(); ++n) {
      const StopAreaRecord& a = areas[n - 1];
      // The order of the tests matters: city_count is asked only about an area that has passed as
      // 1..area_count. City 0 is accepted with any valid area, and area 0 accepts no other city.
      if (a.area > area_count)
        add(stop_areas_file_, n, "area", to_string(a.area) + " is no area (1..4, or 0 when never set)");
      else if (a.area == 0 && a.city != 0)
        add(stop_areas_file_, n, "city", to_string(a.city) + " without an area");
      else if (a.city > city_count(a.area))
        add(stop_areas_file_, n, "city",
            to_string(a.city) + " is no city of area " + to_string(a.area) + " (1.." + to_string(city_count(a.area)) + ")");
    }
  }

  void check_schedules() {
    const auto& schedules = schedules_.records;
    check_capacity(schedules_file_, schedules.size(), max_schedules);
    for (std::size_t n = 1; n <= schedules.size(); ++n) {
      const ScheduleRecord& s = schedules[n - 1];
      check_length(schedules_file_, n, "route", schedules_.raw(n)[0], 3);
      if (std::string problem = route_problem(s.route.view()); !problem.empty()) add(schedules_file_, n, "route", problem);
      // Comparing neighbours is enough to find repeats that stand apart as well: in 10, 21, 10 the
      // third record is not equal to its neighbour but sorts before it.
      if (n > 1) {
        std::string_view before = schedules[n - 2].route.view();
        if (s.route.view() == before)
          add(schedules_file_, n, "route", q(s.route.view()) + " is record " + to_string(n - 1) + " too");
        else if (name_less(s.route.view(), before))
          add(schedules_file_, n, "route", q(s.route.view()) + " sorts before " + q(before) + " of record " + to_string(n - 1));
      }
      if (!valid_time(s.last_bus)) add(schedules_file_, n, "last_bus", to_string(s.last_bus) + " is no time (1..1260)");
      if (s.last_saturday_bus != 0 && !valid_time(s.last_saturday_bus))
        add(schedules_file_, n, "last_saturday_bus", to_string(s.last_saturday_bus) + " is no time (1..1260, or 0)");
      if (s.sunday_service > 1) add(schedules_file_, n, "sunday_service", to_string(s.sunday_service) + " is neither 0 nor 1");
      if (s.headway < 1 || s.headway > 100) add(schedules_file_, n, "headway", to_string(s.headway) + " is not 1..100");
    }
  }

  // The names that the route-stop records really use, subway stations included. A stop name that
  // no route-stop record refers to is not in the set, and a record without a valid stop adds
  // nothing.
  std::set<std::string> route_stop_names() const {
    std::set<std::string> names;
    for (const auto& record : route_stops_.records)
      if (auto name = stop_name(record)) names.insert(*name);
    return names;
  }

  void check_points() {
    const std::set<std::string> stops = route_stop_names();
    for (std::size_t n = 1; n <= points_.records.size(); ++n) {
      const PointRecord& p = points_.records[n - 1];
      const std::uint8_t* raw = points_.raw(n);
      // Each text starts with its length byte, so a text of 30 characters takes 31 bytes: the name
      // starts at 0, the stop name at 31 and the blurb at 62. These lengths are checked for
      // deleted points too.
      check_length(point_file, n, "name", raw[0], 30);
      check_length(point_file, n, "stop_name", raw[31], 30);
      check_length(point_file, n, "blurb", raw[62], 200);
      if (p.name == deleted_point_name) continue;
      std::string name = p.name.str();
      // A name draws at most one problem, the first that applies. The station test stands before
      // the stop test because the set of stops also holds stations, which would otherwise be
      // reported as stop names.
      if (std::string problem = name_problem(name); !problem.empty()) {
        add(point_file, n, "name", problem);
      } else if (is_station_name(name)) {
        add(point_file, n, "name", q(name) + " is a subway station name");
      } else if (stops.count(name) != 0) {
        add(point_file, n, "name", q(name) + " is a stop name of " + std::string(route_stops_file_));
      } else if (name.size() > 7 && name.ends_with("station") && name != "north station" && name != "south station" &&
                 name != "coast guard station") {
        // The word "station" has 7 letters, so the size test lets the bare word through; beyond
        // that only the three names listed may end in it.
        add(point_file, n, "name", q(name) + " ends in \"station\"");
      }
      // The stop has to be a subway station, a stop that some route-stop record uses, or
      // auditorium_stop. Standing in the stop-name file alone is not enough.
      std::string stop = p.stop_name.str();
      if (std::string problem = name_problem(stop); !problem.empty())
        add(point_file, n, "stop_name", problem);
      // Without the route stops (reported once already) no stop could be found.
      else if (route_stops_.present && !is_station_name(stop) && stops.count(stop) == 0 && stop != auditorium_stop)
        add(point_file, n, "stop_name", q(stop) + " is neither a subway station nor a stop of " + std::string(route_stops_file_));
    }
  }

  // Checks both directions: first that every entry leads to a live point, once and in order of
  // name, then that every live point has an entry.
  void check_point_index() {
    const auto& entries = point_index_.records;
    const auto& points = points_.records;
    check_capacity(point_index_file, entries.size(), max_point_index);
    std::map<int, std::size_t> listed;
    std::optional<std::string> previous;
    std::size_t previous_entry = 0;
    for (std::size_t n = 1; n <= entries.size(); ++n) {
      int number = entries[n - 1].record_number;
      if (number < 1 || static_cast<std::size_t>(number) > points.size()) {
        add(point_index_file, n, "record_number",
            to_string(number) + " is no record of charlie.drv (1.." + to_string(points.size()) + ")");
        // Without a point there is no name to compare, so the entry is passed over and the next
        // one is measured against the last valid entry.
        continue;
      }
      std::string name = points[static_cast<std::size_t>(number) - 1].name.str();
      if (name == deleted_point_name) add(point_index_file, n, "record_number", to_string(number) + " is a deleted point");
      auto [earlier, fresh] = listed.emplace(number, n);
      if (!fresh) add(point_index_file, n, "record_number", to_string(number) + " is entry " + to_string(earlier->second) + " too");
      if (previous && name_less(name, *previous))
        add(point_index_file, n, "record_number",
            "point " + q(name) + " sorts before " + q(*previous) + " of entry " + to_string(previous_entry));
      previous = name;
      previous_entry = n;
    }
    // Without an index every live point would be reported as missing from it; missing_partner has
    // already reported the file itself where it is needed.
    if (!point_index_.present) return;
    for (std::size_t n = 1; n <= points.size(); ++n)
      if (points[n - 1].name != deleted_point_name && listed.count(static_cast<int>(n)) == 0)
        add(point_file, n, "name", q(points[n - 1].name.view()) + " is a live point missing from scullay.drv");
  }

  void check_timetables() {
    std::map<std::string, std::size_t> first;
    // Each key names a page: the planner reads no more keys than there are pages.
    const std::size_t keys_read = std::min(timetable_pages_.records.size(), max_record_number);
    // Reported once, at the first key that is not read: with 5 keys and 3 pages that is record 4.
    // The loop below still checks all 5.
    if (timetable_keys_.records.size() > keys_read)
      add(timetable_key_file, keys_read + 1, "key",
          "more keys than newyork.drv has pages (" + to_string(keys_read) + "): the planner reads none from here on");
    for (std::size_t n = 1; n <= timetable_keys_.records.size(); ++n) {
      const TimetableKey& k = timetable_keys_.records[n - 1];
      check_length(timetable_key_file, n, "key", timetable_keys_.raw(n)[0], 4);
      if (k.key.empty()) add(timetable_key_file, n, "key", "empty");
      if (k.page < 1 || static_cast<std::size_t>(k.page) > timetable_pages_.records.size())
        add(timetable_key_file, n, "page",
            to_string(k.page) + " is no page of newyork.drv (1.." + to_string(timetable_pages_.records.size()) + ")");
      // Keys that differ only in case count as the same, so "Ab" after "AB" is reported as never
      // reached. The message shows the key as it is stored.
      std::string folded;
      for (char c : k.key.view()) folded.push_back(lower_letter(c));
      auto [earlier, fresh] = first.emplace(folded, n);
      if (!fresh)
        add(timetable_key_file, n, "key", q(k.key.view()) + " is never reached: record " + to_string(earlier->second) + " matches first");
    }
    for (std::size_t n = 1; n <= timetable_pages_.records.size(); ++n)
      for (int i = 1; i <= timetable_page_lines; ++i)
        check_length(timetable_page_file, n, "lines[" + to_string(i) + "]",
                     timetable_pages_.raw(n)[80 * static_cast<std::size_t>(i - 1)], timetable_line_width);
  }

  std::string dir_;
  CheckedFiles set_;
  // Loading and reporting both go through these four names, so a problem names the file that was
  // really read, be it the ".drv" file or its copy.
  const char* stop_names_file_ = stop_name_file;
  const char* route_stops_file_ = route_stop_file;
  const char* stop_areas_file_ = stop_area_file;
  const char* schedules_file_ = schedule_file;
  std::vector<Problem> problems_;
  LoadedFile<StopNameRecord> stop_names_;
  LoadedFile<RouteStopRecord> route_stops_;
  LoadedFile<StopAreaRecord> stop_areas_;
  LoadedFile<ScheduleRecord> schedules_;
  LoadedFile<PointRecord> points_;
  LoadedFile<PointIndexEntry> point_index_;
  LoadedFile<TimetableKey> timetable_keys_;
  LoadedFile<TimetablePage> timetable_pages_;
};

}  // namespace

// Each call builds a new Checker and so reads the files afresh. The problems come in the order of
// the checks, and an empty list means that none of them found anything.
std::vector<Problem> check_data_dir(const std::string& dir, CheckedFiles set) { return Checker(dir, set).run(); }

}  // namespace zolk

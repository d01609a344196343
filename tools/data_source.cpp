/*
 * Turns a maintainer's text sources into the records of the data files. read_source_dir() loads
 * the texts under relative paths, and build_data_set() picks a parser by the path's beginning,
 * sorts the routes and makes route records first, then points, which are checked against the
 * stops, then pages. Parsers add a SourceError and go on with the next line, so one run reports as
 * many mistakes as it can. Success means that a call added no error; after a failure the data set
 * may be partly filled and must not be used.
 */
#include "tools/data_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

#include "common/locator.h"
#include "common/record_order.h"
#include "common/route_kinds.h"
#include "common/text.h"
#include "tools/page_text.h"

namespace zolk {

namespace fs = std::filesystem;

std::string describe(const SourceError& error) {
  std::string text = error.file;
  if (error.line > 0) text += ":" + std::to_string(error.line);
  return text + ": " + error.message;
}

namespace {

constexpr std::string_view routes_dir = "routes/";
constexpr std::string_view timetables_dir = "timetables/";
constexpr std::string_view points_source = "points.txt";
constexpr std::size_t max_source_stops = max_stop_areas;   // one area entry each

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
// The size is compared first because the subtraction would wrap around for a text shorter than the
// suffix, and substr would then throw.
bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Cuts blanks only; tabs and other white space stay part of the text. A text of nothing but blanks
// gives an empty string.
std::string trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string collapse_blanks(std::string_view text) {
  std::string out;
  for (char c : trim(text)) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  return out;
}

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The lines of a text file without their ends (LF or CRLF), a leading UTF-8
// byte-order mark dropped.
std::vector<std::string> lines_of(std::string_view content) {
  // Left in place, the mark would become part of the first line, and a "#" there would no longer
  // be seen as starting a comment.
  if (starts_with(content, "\xEF\xBB\xBF")) content.remove_prefix(3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty lines are kept, so index + 1 is the line number shown in errors: "a\r\n\nb" gives "a",
  // "" and "b". A newline at the very end adds no further line.
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string line(content.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Used for routes and points only. On a timetable page a line starting with "#" is text, and an
// empty line takes up its place.
bool ignorable(const std::string& line) {
  std::string text = trim(line);
  return text.empty() || text[0] == '#';
}

// Gives one field more than there are bars, empty ones included: "harvard | cambridge |" has three
// fields, the last of them empty. A line with a bar therefore has at least two.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = line.find('|', start);
    // Without a further bar the length passed is npos, which takes the rest of the line.
    fields.push_back(trim(std::string_view(line).substr(start, bar == std::string::npos ? bar : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

// Holds for signed and unsigned char alike: a byte above 127 is either negative, and so below 32,
// or above 126.
bool printable_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

// A whole number without sign; false when the text is anything else or
// above `most`.
bool whole_number(std::string_view text, long most, long& value) {
  // Six digits at most keep the sum far from overflowing a long. Leading zeros are accepted, so
  // "007" is 7. After a false return `value` may hold a partial or too large number and must not
  // be used.
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= most;
}

// Names that make_point_records() accepts although they end in "station".
bool is_exempt_station_name(std::string_view name) {
  return name == "north station" || name == "south station" || name == "coast guard station";
}

// Why the locator would never find a stored name: it rewrites what riders type
// before the lookup, by these rules of its own.
std::string rewritten_by_locator(std::string_view name) {
  // The first rule that applies gives the message, and stored_name() refuses the name with it:
  // "main st" is turned down with the advice to write " street". An empty result means that no
  // rule touches the name.
  if (drops_final_dot(name)) return "ends in \".\", which the place finder drops";
  if (expands_street(name)) return "ends in \" st\", which the place finder expands: write \" street\"";
  if (expands_avenue(name)) return "ends in \" ave\", which the place finder expands: write \" avenue\"";
  if (drops_station(name)) return "ends in \" station\", which the place finder drops";
  return {};
}

bool is_station_name(std::string_view name) {
  int line = 0;
  int position = 0;
  return find_highest_station(name, line, position);
}

// --- Times and schedules -------------------------------------------------

// "12:30 am", "6:45 pm", "6 pm", or the stored number itself (1..1260).
bool parse_time(std::string_view raw, long& value, std::string& problem) {
  // Two notations end in the same number, hours * 100 + minutes on a 12-hour clock without am or
  // pm. Since the half of the day is not stored, it has to agree with what the number will be read
  // as. On false `problem` is set and `value` has no meaning.
  std::string text = lower_text(collapse_blanks(raw));
  // A bare number is taken as it stands, without a look at its minutes; "0" falls through and is
  // refused below for lacking am or pm.
  if (whole_number(text, 1260, value) && value >= 1) return true;
  std::string_view rest = text;
  bool pm = false;
  if (ends_with(rest, "am") || ends_with(rest, "pm")) {
    pm = ends_with(rest, "pm");
    rest.remove_suffix(2);
    if (ends_with(rest, " ")) rest.remove_suffix(1);
  } else {
    problem = "a time is written like \"12:30 am\" or \"6:45 pm\", not " + in_quotes(raw);
    return false;
  }
  long hours = 0;
  long minutes = 0;
  std::size_t colon = rest.find(':');
  // Minutes need exactly two digits after the colon: in "6:45" the size less the colon's position
  // is 4 - 1 = 3, while "6:5" gives 2 and fails. "6 pm" has no colon, keeps minutes at 0 and
  // becomes 600.
  bool ok = colon == std::string_view::npos
                ? whole_number(rest, 12, hours)
                : whole_number(rest.substr(0, colon), 12, hours) && rest.size() - colon == 3 &&
                      whole_number(rest.substr(colon + 1), 59, minutes);
  if (!ok || hours < 1) {
    problem = "a time is written like \"12:30 am\" or \"6:45 pm\", not " + in_quotes(raw);
    return false;
  }
  value = hours * 100 + minutes;
  bool read_as_pm = is_pm_time(value);
  // "12:30 am" gives 1230, which reads as am, and is kept. "3:00 am" gives 300, which reads as pm,
  // so it is refused rather than silently moved by twelve hours.
  if (pm != read_as_pm) {
    problem = in_quotes(raw) +
              " cannot be stored: times are kept on a 12-hour clock, 2:00 to 12:00 read as pm and all others as am";
    return false;
  }
  return true;
}

// The fields are optional so that "not given" stays apart from real values: a last Saturday bus of
// 0 means "none", and Sunday service may be given as false.
struct ScheduleSource {
  std::optional<long> last_bus;
  std::optional<long> last_saturday_bus;
  std::optional<bool> sunday_service;
  std::optional<long> headway;
  int line = 0;  // of the first schedule field
  // Asks whether a field was given, not what it holds: "sunday service: no" counts, because an
  // optional holding false still tests as true.
  bool any() const { return last_bus || last_saturday_bus || sunday_service || headway; }
};

// One accepted stop line of a route. `city` counts within `area`, so the two are meaningful only
// together; `place` rises from stop to stop, and `line` is kept for errors found when the records
// are made.
struct StopSource {
  std::string name;
  int area = 0;
  int city = 0;
  int place = 0;
  int line = 0;
};

struct RouteSource {
  std::string file;
  std::string designation;
  ScheduleSource schedule;
  std::vector<StopSource> stops;
};

// Case and repeated blanks do not matter. The first match in area order wins, and when there is
// none `area` and `city` stay as they were.
bool find_neighbourhood(std::string_view text, int& area, int& city) {
  std::string wanted = lower_text(collapse_blanks(text));
  for (int a = 1; a <= area_count; ++a)
    for (int c = 1; c <= city_count(a); ++c)
      if (lower_text(city_name(a, c)) == wanted) {
        area = a;
        city = c;
        return true;
      }
  return false;
}

std::string neighbourhood_list() {
  std::string list;
  for (int a = 1; a <= area_count; ++a)
    for (int c = 1; c <= city_count(a); ++c) list += (list.empty() ? "" : ", ") + std::string(city_name(a, c));
  return list;
}

// The designation a route file stands for, from its name: "routes/c1.txt" is
// "C1". Empty, with a problem, when the name is no designation.
std::string designation_of(const std::string& path, std::string& problem) {
  // Letters are raised to capitals, so "c1.txt" and "C1.txt" mean the same route; build_data_set()
  // reports the second of them as a duplicate.
  std::string stem = fs::path(path).stem().string();
  std::string designation;
  for (char c : stem) designation.push_back(upper_letter(c));
  bool valid_chars = std::all_of(designation.begin(), designation.end(),
                                 [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
  if (designation.empty() || designation.size() > 3 || !valid_chars) {
    problem = "the file name must be the route's designation: 1 to 3 letters or digits, as in routes/47.txt";
    return {};
  }
  if (designation == deleted_route) {
    problem = "\"XXX\" marks deleted records and cannot be a route";
    return {};
  }
  if (is_rail_designation(designation)) {
    // "C" alone leaves no digits and fails, as does "C18". "C01" would pass as the number 1, so
    // the leading zero is refused separately to keep a single spelling for C1.
    long number = 0;
    if (!whole_number(std::string_view(designation).substr(1), 17, number) || number < 1 ||
        designation[1] == '0') {
      problem = "designations beginning with C are the commuter rail lines C1 to C17";
      return {};
    }
  }
  return designation;
}

void parse_schedule_field(const std::string& file, int line_number, const std::string& line, ScheduleSource& schedule,
                          std::vector<SourceError>& errors) {
  auto error = [&](const std::string& message) { errors.push_back({file, line_number, message}); };
  // The first colon splits the line, so that "last bus: 12:30 am" keeps "12:30 am" whole as its
  // value.
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) {
    error("expected a schedule field (\"last bus: 12:30 am\") or a stop (\"name | neighbourhood\")");
    return;
  }
  std::string field = lower_text(collapse_blanks(std::string_view(line).substr(0, colon)));
  std::string value = lower_text(collapse_blanks(std::string_view(line).substr(colon + 1)));
  if (!schedule.any()) schedule.line = line_number;
  std::string problem;
  long number = 0;
  // Looks at accepted values only: a field whose first value was faulty is still unset, so giving
  // it again is no duplicate.
  auto duplicate = [&](bool given) {
    if (given) error("\"" + field + "\" is given twice");
    return given;
  };
  if (field == "last bus") {
    if (duplicate(schedule.last_bus.has_value())) return;
    if (!parse_time(value, number, problem)) return error(problem);
    schedule.last_bus = number;
  } else if (field == "last saturday bus") {
    if (duplicate(schedule.last_saturday_bus.has_value())) return;
    // Handled before parse_time(), which refuses 0, the value that stands for no Saturday bus.
    if (value == "none") {
      schedule.last_saturday_bus = 0;
      return;
    }
    if (!parse_time(value, number, problem)) return error(problem + " (or \"none\")");
    schedule.last_saturday_bus = number;
  } else if (field == "sunday service") {
    if (duplicate(schedule.sunday_service.has_value())) return;
    if (value != "yes" && value != "no") return error("sunday service is \"yes\" or \"no\"");
    schedule.sunday_service = value == "yes";
  } else if (field == "headway") {
    if (duplicate(schedule.headway.has_value())) return;
    // The blank belongs to the unit: "20 minutes" and "20 min" both leave "20", while "20min"
    // keeps its letters and is refused as a number.
    for (std::string_view unit : {" minutes", " min"})
      if (ends_with(value, unit)) value.resize(value.size() - unit.size());
    if (!whole_number(value, 100, number) || number < 1) return error("headway is the minutes between buses, 1 to 100");
    schedule.headway = number;
  } else {
    error("unknown field \"" + field + "\": the schedule fields are last bus, last saturday bus, sunday service, headway");
  }
}

// Goes through the lines even when the file name is no designation, so that their errors are
// reported too; build_data_set() then drops the route. Schedule fields come first and stops after
// them, a bar in the line telling the two apart.
RouteSource parse_route(const std::string& file, const std::string& content, std::vector<SourceError>& errors) {
  RouteSource route;
  route.file = file;
  std::string problem;
  route.designation = designation_of(file, problem);
  if (route.designation.empty()) errors.push_back({file, 0, problem});

  std::vector<std::string> lines = lines_of(content);
  // Starts below 0 so that the first stop may be given place 0.
  int previous_place = -1;
  // Counts faulty stop lines as well, so a route whose stops all failed is not also told that it
  // has none.
  int stop_lines = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    const std::string& line = lines[i];
    if (ignorable(line)) continue;
    auto error = [&](const std::string& message) { errors.push_back({file, number, message}); };
    if (line.find('|') == std::string::npos) {
      // Only accepted stops are in the list, so a schedule field after nothing but faulty stop
      // lines is still taken.
      if (!route.stops.empty()) {
        error("expected a stop, \"name | neighbourhood\"; schedule fields go before the first stop");
        continue;
      }
      parse_schedule_field(file, number, line, route.schedule, errors);
      continue;
    }
    ++stop_lines;
    std::vector<std::string> fields = fields_of(line);
    if (fields.size() > 3) {
      error("a stop is \"name | neighbourhood\" or \"name | neighbourhood | place\"");
      continue;
    }
    StopSource stop;
    stop.line = number;
    // An empty result is the sign of failure, and stored_name() has then put the reason into
    // `problem`.
    stop.name = stored_name(fields[0], problem);
    if (stop.name.empty()) {
      error("stop name " + in_quotes(fields[0]) + ": " + problem);
      continue;
    }
    if (!find_neighbourhood(fields[1], stop.area, stop.city)) {
      error("unknown neighbourhood " + in_quotes(fields[1]) + "; the neighbourhoods are " + neighbourhood_list());
      continue;
    }
    if (fields.size() == 3) {
      long place = 0;
      if (!whole_number(fields[2], 255, place)) {
        error("the place is a number from 0 to 255, not " + in_quotes(fields[2]));
        continue;
      }
      // Places must rise strictly, but gaps are allowed: after place 5 a stop may be given 9,
      // while 5 or 3 is refused.
      if (place <= previous_place) {
        error("place " + std::to_string(place) + " does not rise above the previous stop's " +
              std::to_string(previous_place));
        continue;
      }
      stop.place = static_cast<int>(place);
    } else {
      // Without a place of its own the first stop gets 1 and a later one the next number: after 9
      // comes 10. After 255 this would be 256, which the record's single byte cannot hold, hence
      // the check below.
      stop.place = previous_place < 0 ? 1 : previous_place + 1;
      if (stop.place > 255) {
        error("places go up to 255; give this stop a place, or lower the ones before");
        continue;
      }
    }
    // Reached by accepted stops only, so a faulty line does not shift the places of those after
    // it.
    previous_place = stop.place;
    route.stops.push_back(stop);
  }

  const ScheduleSource& s = route.schedule;
  // A route may leave out its schedule altogether, but once one field is accepted all four are
  // required. The errors point at the line kept in the schedule, as a missing field has none.
  if (s.any()) {
    std::vector<std::string> missing;
    if (!s.last_bus) missing.push_back("last bus");
    if (!s.last_saturday_bus) missing.push_back("last saturday bus");
    if (!s.sunday_service) missing.push_back("sunday service");
    if (!s.headway) missing.push_back("headway");
    for (const auto& field : missing) errors.push_back({file, s.line, "the schedule lacks \"" + field + "\""});
    // An optional without a value is unequal to any value, so this speaks up only when both fields
    // were given: "none" for Saturday, stored as 0, together with "yes" for Sunday.
    if (s.last_saturday_bus == 0L && s.sunday_service == true)
      errors.push_back({file, s.line, "sunday service needs a last saturday bus: without one there is no weekend service"});
  }
  if (stop_lines == 0) errors.push_back({file, 0, "the route has no stops"});
  return route;
}

// --- Points ----------------------------------------------------------------

struct PointSource {
  std::string name;
  std::string stop;
  std::string blurb;
  int line = 0;
};

// Checks each line on its own. Whether a point's name is free and its stop exists is left to
// make_point_records(), which needs the finished route records for that.
std::vector<PointSource> parse_points(const std::string& content, std::vector<SourceError>& errors) {
  const std::string file(points_source);
  std::vector<PointSource> points;
  std::vector<std::string> lines = lines_of(content);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    if (ignorable(lines[i])) continue;
    auto error = [&](const std::string& message) { errors.push_back({file, number, message}); };
    std::vector<std::string> fields = fields_of(lines[i]);
    if (fields.size() < 2 || fields.size() > 3) {
      error("a point is \"name | stop | blurb\" (the blurb may be left out)");
      continue;
    }
    PointSource point;
    point.line = number;
    std::string problem;
    point.name = stored_name(fields[0], problem);
    if (point.name.empty()) {
      error("point name " + in_quotes(fields[0]) + ": " + problem);
      continue;
    }
    // Goes through the same cleaning as the stop names in route files, so that the two can later
    // be compared as plain strings.
    point.stop = stored_name(fields[1], problem);
    if (point.stop.empty()) {
      error("stop name " + in_quotes(fields[1]) + ": " + problem);
      continue;
    }
    std::string blurb = fields.size() == 3 ? trim_and_lower_text(fields[2]) : "";
    if (!printable_ascii(blurb)) {
      error("the blurb holds a character outside printable ASCII");
      continue;
    }
    if (blurb.size() > 200) {
      error("the blurb has " + std::to_string(blurb.size()) + " characters; at most 200 are kept");
      continue;
    }
    // A blurb left out or empty is stored as a single full stop, so the record's field is not
    // empty.
    point.blurb = blurb.empty() ? "." : blurb;
    points.push_back(point);
  }
  return points;
}

// --- Timetable pages ---------------------------------------------------------

bool parse_page(const std::string& file, const std::string& content, TimetablePage& page,
                std::vector<SourceError>& errors) {
  std::vector<std::string> lines = lines_of(content);
  // Runs parallel to `lines`, which keeps empty lines in their place on the page.
  std::vector<std::string> codes(lines.size());
  bool ok = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    std::string problem;
    if (!utf8_to_cp437(lines[i], codes[i], problem)) {
      errors.push_back({file, number, problem});
      ok = false;
      continue;
    }
    while (!codes[i].empty() && codes[i].back() == ' ') codes[i].pop_back();
    // Measured after conversion, when each character is one byte: a box-drawing line takes three
    // bytes in UTF-8 but counts once here. Blanks at the end have already been cut and do not
    // count.
    if (codes[i].size() > static_cast<std::size_t>(timetable_line_width)) {
      errors.push_back({file, number,
                        "the line has " + std::to_string(codes[i].size()) + " characters; a page line holds 79"});
      ok = false;
    }
  }
  while (!codes.empty() && codes.back().empty()) codes.pop_back();
  // Empty lines at the end have been dropped by now, so a file with 25 lines of text and some
  // blank ones after them still fits.
  if (codes.size() > static_cast<std::size_t>(timetable_page_lines)) {
    errors.push_back({file, timetable_page_lines + 1,
                      "a page has at most 25 lines; this one has " + std::to_string(codes.size())});
    ok = false;
  }
  if (!ok) return false;
  // `page` is written only when the whole file was accepted; its lines are counted from 1.
  page = TimetablePage{};
  for (std::size_t i = 0; i < codes.size(); ++i) page.lines[static_cast<long>(i + 1)] = codes[i];
  return true;
}

// The index key of a page file: "timetables/47y.txt" is "47y".
std::string key_of(const std::string& path, std::string& problem) {
  // Lower case makes "47Y.txt" and "47y.txt" the same key, which build_data_set() then reports as
  // a duplicate. Four characters leave room for a designation of three and the "y".
  std::string key = lower_text(fs::path(path).stem().string());
  bool valid = !key.empty() && key.size() <= 4 && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
  if (!valid) {
    problem = "the file name must be the page's key: a designation, or a designation and \"y\" for its second page";
    return {};
  }
  return key;
}

// True for the hidden code itself and for the code followed by "y", its second page. The length is
// compared too, so a longer key that merely begins with the code does not match.
bool is_hidden_key(std::string_view key) {
  return key == timetable_hidden_code || (key.size() == timetable_hidden_code.size() + 1 &&
                                          starts_with(key, timetable_hidden_code) && key.back() == 'y');
}

// --- Records -----------------------------------------------------------------

struct StopPlace {
  int area;
  int city;
  std::string where;  // "routes/1.txt:4"
};

// Makes one route-stop record and one area entry for each stop of each route, a stop-name record
// at the first use of a name that is no station, and a schedule for each route with all four
// fields. `routes` must already be sorted, since stop-name records are numbered in the order in
// which names first appear. Limits are checked after the loop, and sorting and linking come last.
void make_route_records(const std::vector<RouteSource>& routes, DataSet& data, std::vector<SourceError>& errors) {
  std::map<std::string, int> stop_numbers;  // cramdon record number by name
  std::map<std::string, StopPlace> places;
  for (const RouteSource& route : routes) {
    for (std::size_t k = 0; k < route.stops.size(); ++k) {
      const StopSource& stop = route.stops[k];
      std::string where = route.file + ":" + std::to_string(stop.line);
      // emplace keeps the first mention of a stop, so a later one in another neighbourhood is
      // reported together with the place it disagrees with.
      auto [known, fresh] = places.emplace(stop.name, StopPlace{stop.area, stop.city, where});
      if (!fresh && (known->second.area != stop.area || known->second.city != stop.city)) {
        errors.push_back({route.file, stop.line,
                          in_quotes(stop.name) + " is in " + std::string(city_name(stop.area, stop.city)) +
                              " here but in " + std::string(city_name(known->second.area, known->second.city)) +
                              " at " + known->second.where});
      }
      RouteStopRecord record;
      int line = 0;
      int position = 0;
      // A subway station is identified by its line and position and gets no stop-name record, even
      // when a bus route stops there.
      if (find_highest_station(stop.name, line, position)) {
        record.line = static_cast<std::int16_t>(line);
        record.stop_number = static_cast<std::int16_t>(position);
        record.subway = 1;
      } else {
        // The number is that of the record about to be added, counted from 1. For a name already
        // known emplace ignores it, and `entry` holds the earlier number.
        auto [entry, added] = stop_numbers.emplace(stop.name, static_cast<int>(data.stop_names.size() + 1));
        if (added) {
          StopNameRecord name;
          name.name = stop.name;
          data.stop_names.push_back(name);
        }
        record.line = other_stop_line;
        // The cap keeps the cast within 16 bits. Numbers above it would be wrong, but the check on
        // the count of stop names below makes such a build fail.
        record.stop_number = static_cast<std::int16_t>(std::min<std::size_t>(entry->second, max_record_number));
        record.subway = 0;
      }
      record.route = route.designation;
      record.place = static_cast<std::uint8_t>(stop.place);
      // The first stop is marked 's', the last 'e' and those between 'm': three stops give s, m,
      // e. A route with a single stop gets 's', because the first test wins.
      record.end_mark = k == 0 ? 's' : k + 1 == route.stops.size() ? 'e' : 'm';
      data.route_stops.push_back(record);
      // Area entry n belongs to route-stop record n. The two lists grow together here and are
      // handed together to the sort below.
      data.stop_areas.push_back({static_cast<std::uint8_t>(stop.area), static_cast<std::uint8_t>(stop.city)});
    }
    const ScheduleSource& s = route.schedule;
    // An incomplete schedule is passed over without a word, as parse_route() has already reported
    // what it lacks.
    if (s.last_bus && s.last_saturday_bus && s.sunday_service && s.headway) {
      ScheduleRecord schedule;
      schedule.route = route.designation;
      schedule.last_bus = static_cast<std::int16_t>(*s.last_bus);
      schedule.last_saturday_bus = static_cast<std::int16_t>(*s.last_saturday_bus);
      schedule.sunday_service = *s.sunday_service ? 1 : 0;
      schedule.headway = static_cast<std::uint8_t>(*s.headway);
      data.schedules.push_back(schedule);
    }
  }
  if (data.route_stops.size() > max_source_stops)
    errors.push_back({std::string(routes_dir), 0,
                      std::to_string(data.route_stops.size()) + " stops in all; the programs hold " +
                          std::to_string(max_source_stops)});
  if (data.stop_names.size() > max_record_number)
    errors.push_back({std::string(routes_dir), 0, "more than 32767 different stop names"});
  if (routes.size() > max_linked_routes)
    errors.push_back({std::string(routes_dir), 0,
                      std::to_string(routes.size()) + " routes; the programs handle " + std::to_string(max_linked_routes)});
  if (data.schedules.size() > max_schedules)
    errors.push_back({std::string(routes_dir), 0,
                      std::to_string(data.schedules.size()) + " schedules; the programs hold " +
                          std::to_string(max_schedules)});

  sort_schedules(data.schedules);
  // Taken after the last name was added; a span made earlier would dangle once the vector grew.
  std::span<const StopNameRecord> names = data.stop_names;
  sort_route_stops(data.route_stops, data.stop_areas,
                   [names](const RouteStopRecord& record) { return route_stop_name(record, names); });
  // Runs after the sort, so that the links are worked out over the records in their final order.
  build_route_links(data.route_stops);
}

// Needs the route records to be finished, since both a point's own name and the stop it refers to
// are checked against them. The first failing check gives the error and leaves the point out.
void make_point_records(const std::vector<PointSource>& points, DataSet& data, std::vector<SourceError>& errors) {
  const std::string file(points_source);
  std::set<std::string> stop_names;
  // Collects the names of everything the routes serve, subway stations among them, as
  // route_stop_name() resolves both kinds of record.
  for (const auto& record : data.route_stops) stop_names.insert(route_stop_name(record, data.stop_names).str());
  std::map<std::string, int> seen;
  for (const PointSource& point : points) {
    auto error = [&](const std::string& message) { errors.push_back({file, point.line, message}); };
    if (point.name == deleted_point_name) {
      error("\"delete123\" marks a deleted point and cannot be a name");
      continue;
    }
    // "station" by itself has seven letters and is let through; a longer name ending in it is
    // refused unless it is one of the exempt ones.
    if (point.name.size() > 7 && ends_with(point.name, "station") && !is_exempt_station_name(point.name)) {
      error("a point's name cannot end in \"station\"");
      continue;
    }
    if (is_station_name(point.name)) {
      error(in_quotes(point.name) + " is a subway station; a point needs a name of its own");
      continue;
    }
    if (stop_names.count(point.name) != 0) {
      error(in_quotes(point.name) + " is a bus or commuter rail stop; a point needs a name of its own");
      continue;
    }
    // The stop may be a subway station that no route serves, a stop of a route, or the one special
    // name auditorium_stop.
    if (!is_station_name(point.stop) && stop_names.count(point.stop) == 0 && point.stop != auditorium_stop) {
      error("no station or stop of the routes is called " + in_quotes(point.stop));
      continue;
    }
    // Done after the other checks, so a line refused above does not reserve its name.
    auto [earlier, fresh] = seen.emplace(point.name, point.line);
    if (!fresh) {
      error(in_quotes(point.name) + " is already a point, at line " + std::to_string(earlier->second));
      continue;
    }
    PointRecord record;
    record.name = point.name;
    record.stop_name = point.stop;
    record.blurb = point.blurb;
    data.points.push_back(record);
  }
  if (data.points.size() > max_points)
    errors.push_back({file, 0,
                      std::to_string(data.points.size()) + " points; the programs hold " + std::to_string(max_points)});
  std::vector<Name> names;
  // Points keep the order of their source; only the index is sorted. names[i] belongs to record i
  // + 1, so the list must be built in record order before the sort.
  for (std::size_t i = 0; i < data.points.size(); ++i) {
    names.push_back(data.points[i].name);
    data.point_index.push_back({static_cast<std::int16_t>(std::min<std::size_t>(i + 1, max_record_number))});
  }
  sort_point_index(data.point_index, names);
}

}  // namespace

// Gives the one spelling under which a name is stored and compared: "  Harvard   Square " becomes
// "harvard square". `problem` is cleared first, as callers reuse the string, and the result is
// empty exactly when a problem is set. The locator's rules are tried last, on the cleaned name.
std::string stored_name(const std::string& text, std::string& problem) {
  std::string name = trim_and_lower_text(collapse_blanks(text));
  problem.clear();
  if (name.empty())
    problem = "the name is empty";
  else if (!printable_ascii(name))
    problem = "names are printable ASCII: letters, digits, blanks and punctuation";
  else if (name.size() > Name::capacity)
    problem = "the name has " + std::to_string(name.size()) + " characters; names hold 30";
  else
    problem = rewritten_by_locator(name);
  return problem.empty() ? name : std::string();
}

namespace {

// A folder that cannot be examined counts as holding no sources, since failures end in the error
// code and not in an exception.
bool holds_sources(const fs::path& dir) {
  std::error_code failure;
  return fs::is_directory(dir / std::string(routes_dir), failure) ||
         fs::is_directory(dir / std::string(timetables_dir), failure) ||
         fs::is_regular_file(dir / std::string(points_source), failure);
}

// Why a folder without a single source builds nothing, and the folders in it
// that hold sources: the maintainer named the folder above a data set.
std::string no_sources_here(const std::string& dir) {
  std::string said = "holds no sources (routes/*.txt, points.txt, timetables/*.txt)";
  std::vector<std::string> inside;
  std::error_code failure;
  for (fs::directory_iterator it(dir, failure), end; !failure && it != end; it.increment(failure))
    if (it->is_directory(failure) && holds_sources(it->path())) inside.push_back((fs::path(dir) / it->path().filename()).string());
  // Directory listings come in no particular order; sorting makes the message the same each time.
  std::sort(inside.begin(), inside.end());
  for (std::size_t i = 0; i < inside.size(); ++i) said += (i == 0 ? "; data sets in it: " : ", ") + inside[i];
  return said;
}

}  // namespace

// The texts are stored under names such as "routes/47.txt", whatever `dir` is, because
// build_data_set() chooses the parser by that beginning. A missing folder or points file is no
// error as long as something was read.
bool read_source_dir(const std::string& dir, SourceFiles& files, std::vector<SourceError>& errors) {
  // The caller's list may already hold errors, so success is judged by whether it grew.
  std::size_t errors_before = errors.size();
  std::error_code failure;
  if (!fs::is_directory(dir, failure)) {
    errors.push_back({dir, 0, "not a source directory"});
    return false;
  }
  auto read_file = [&](const fs::path& path, const std::string& relative) {
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      errors.push_back({relative, 0, "cannot be read"});
      return;
    }
    files[relative] = std::move(content);
  };
  for (std::string_view sub : {routes_dir, timetables_dir}) {
    fs::path folder = fs::path(dir) / std::string(sub);
    if (!fs::exists(folder, failure)) continue;
    for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
      std::string relative = std::string(sub) + it->path().filename().string();
      // Comes before the check of the extension, so that hidden files are passed over instead of
      // being reported as foreign.
      if (it->path().filename().string().front() == '.') continue;  // an editor's hidden files
      if (!it->is_regular_file(failure) || it->path().extension() != ".txt") {
        errors.push_back({relative, 0, "only .txt files belong here"});
        continue;
      }
      read_file(it->path(), relative);
    }
    if (failure) errors.push_back({std::string(sub), 0, "cannot be listed: " + failure.message()});
  }
  fs::path points = fs::path(dir) / std::string(points_source);
  if (fs::exists(points, failure)) read_file(points, std::string(points_source));
  // Said only when nothing else went wrong; a file that could not be read has its own error, and
  // this one would mislead.
  if (errors.size() == errors_before && files.empty()) errors.push_back({dir, 0, no_sources_here(dir)});
  return errors.size() == errors_before;
}

// `data` is started afresh, so nothing of an earlier build remains. Needs no disk: it works on the
// texts in `files` alone.
bool build_data_set(const SourceFiles& files, DataSet& data, std::vector<SourceError>& errors) {
  std::size_t errors_before = errors.size();
  data = DataSet{};
  std::vector<RouteSource> routes;
  std::map<std::string, std::string> designations;  // designation -> file
  std::map<std::string, TimetablePage> pages;       // by key, in key order
  std::map<std::string, std::string> keys;          // key -> file
  const std::string* points_content = nullptr;
  for (const auto& [path, content] : files) {
    if (starts_with(path, routes_dir)) {
      RouteSource route = parse_route(path, content, errors);
      // parse_route() has already reported the file name, so the route is dropped without a second
      // error.
      if (route.designation.empty()) continue;
      auto [other, fresh] = designations.emplace(route.designation, path);
      if (!fresh) {
        errors.push_back({path, 0, "route " + route.designation + " is also in " + other->second});
        continue;
      }
      routes.push_back(std::move(route));
    } else if (starts_with(path, timetables_dir)) {
      std::string problem;
      std::string key = key_of(path, problem);
      if (key.empty()) {
        errors.push_back({path, 0, problem});
        continue;
      }
      auto [other, fresh] = keys.emplace(key, path);
      if (!fresh) {
        errors.push_back({path, 0, "the page " + in_quotes(key) + " is also in " + other->second});
        continue;
      }
      TimetablePage page;
      if (parse_page(path, content, page, errors)) {
        // Hidden pages are changed by hide_timetable_page() before they are stored, so that the
        // source can stay plain text.
        if (is_hidden_key(key)) hide_timetable_page(page);
        pages.emplace(key, page);
      }
    } else if (path == points_source) {
      // Only remembered here, because points can be checked only once all routes are turned into
      // records. The pointer stays good as `files` is not changed.
      points_content = &content;
    }
  }
  // Ordered as text, so "47" comes before "9". This order decides the numbering of the stop names,
  // which therefore does not depend on how the files were listed.
  std::sort(routes.begin(), routes.end(),
            [](const RouteSource& a, const RouteSource& b) { return a.designation < b.designation; });
  make_route_records(routes, data, errors);
  if (points_content != nullptr) make_point_records(parse_points(*points_content, errors), data, errors);

  if (pages.size() > max_record_number)
    errors.push_back({std::string(timetables_dir), 0, "more than 32767 pages"});
  // The map hands out the pages in key order, and key and page are added together: the fourth key
  // refers to page 4. The cap only protects the cast, as more pages than that have been reported
  // just above.
  for (auto& [key, page] : pages) {
    TimetableKey entry;
    entry.key = key;
    entry.page = static_cast<std::int16_t>(std::min<std::size_t>(data.timetable_pages.size() + 1, max_record_number));
    data.timetable_keys.push_back(entry);
    data.timetable_pages.push_back(page);
  }
  return errors.size() == errors_before;
}

}  // namespace zolk

#include "common/locator.h"

#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/lookup_scope.h"
#include "common/point_records.h"
#include "common/records.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "common/text.h"
#include "common/trip_state.h"

namespace zolk {

LastPoint last_point;

namespace {

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }

// Special names, before any lookup.
void apply_special_names(Name& name) {
  std::string_view n = name.view();
  if (n == "waverley") {
    name = "waverley square";
  } else if (drops_station(n)) {
    name = n.substr(0, n.size() - 8);
  } else if (n == "park") {
    name = "park street";
  } else if (n == "auditorium") {
    name = "hynes convention ctr/ica";
  } else if (n == "arborway") {
    name = "forest hills";
  }
}

// The station scan: lines after first_line skip the trunk they share with a
// lower-numbered branch. `find(line, start, position)` looks for the name on
// one line from position `start` on.
template <typename Find>
bool scan_lines(int first_line, int lines, int& line, int& position, Find find) {
  line = first_line - 1;
  for (int n = 0; n < lines; ++n) {
    line = line % line_count + 1;
    int start = 1;
    if (line > first_line) {
      if (line >= green_b_line && line <= green_d_line) start = copley_position + 1;
      if (line == red_braintree_line) start = braintree_branch_first_position;
    }
    if (find(line, start, position)) return true;
    position = subway.line_length[line];
  }
  return false;
}

bool scan_stations(const Name& name, int first_line, int lines, int& line, int& position) {
  return scan_lines(first_line, lines, line, position, [&](int on_line, int start, int& at) {
    for (at = start; at <= subway.line_length[on_line]; ++at)
      if (subway.station_names[on_line][at] == name) return true;
    return false;
  });
}

// Where a name stands on each line (bit p for position p): one pass over the
// station tables, after which a scan of any lines asks only the lines.
using StationPositions = std::array<std::uint64_t, line_count + 1>;
static_assert(max_line_stations < 64);

StationPositions positions_of(const Name& name) {
  StationPositions positions{};
  for (int line = 1; line <= line_count; ++line)
    for (int position = 1; position <= subway.line_length[line]; ++position)
      if (subway.station_names[line][position] == name) positions[static_cast<std::size_t>(line)] |= 1ull << position;
  return positions;
}

// The same scan as scan_stations, from the name's positions.
bool scan_positions(const StationPositions& positions, int first_line, int lines, int& line, int& position) {
  return scan_lines(first_line, lines, line, position, [&](int on_line, int start, int& at) {
    if (start < 1 || start >= 64) return false;
    std::uint64_t from_start = positions[static_cast<std::size_t>(on_line)] & ~((1ull << start) - 1);
    if (from_start == 0) return false;
    at = std::countr_zero(from_start);
    return true;
  });
}

// Once the bus legs are chosen only the station scan counts, and the cost
// estimates then ask the same names thousands of times in one request: inside
// a lookup scope each answer is kept, by the name as given (every stored byte)
// and the lines scanned. The estimates ask for the same two names line after
// line, so each end also remembers the name it asked last, which spares the
// table lookup.
using NameBytes = std::array<std::uint8_t, 32>;
static_assert(Name::stored_size <= sizeof(NameBytes));

NameBytes bytes_of(const Name& name) {
  NameBytes bytes{};
  name.store(bytes.data());
  return bytes;
}

struct NameBytesHash {
  std::size_t operator()(const NameBytes& bytes) const {
    std::uint64_t h = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + at, 8);
      h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    }
    // A product's low bits depend only on low bits: fold the high ones back.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
  }
};

struct StationAnswer {
  bool known = false;
  int line = 0;
  int position = 0;
  bool found = false;
};

// What one name as given scans to: its rewritten form, and the scan's answer
// for each first line, over one line or over all of them.
struct NameAnswers {
  NameBytes rewritten{};
  bool settled = false;  // the rewrite leaves the name as it is
  std::optional<StationPositions> positions;  // of the rewritten name, at its first scan
  std::array<StationAnswer, 2 * (line_count + 1)> scans{};
  // The single-line scans of every line as a row, once all are known.
  bool row_known = false;
  std::array<PlaceFound, line_count + 1> row{};
};

// The answer slot of a scan, or -1 for a scan the estimates never ask.
int scan_slot(int first_line, int lines) {
  if (first_line < 1 || first_line > line_count) return -1;
  if (lines == 1) return first_line;
  if (lines == line_count) return line_count + 1 + first_line;
  return -1;
}

struct StationAnswers {
  std::unordered_map<NameBytes, NameAnswers, NameBytesHash> by_name;
  struct Recent {
    NameBytes asked{};
    NameAnswers* answers = nullptr;  // map entries stay where they are
  };
  std::array<Recent, 2> recent{};  // by end
};

ScopedValue<StationAnswers> station_answers;

NameAnswers& answers_for(const Name& name, int end) {
  StationAnswers& known = station_answers.value;
  StationAnswers::Recent& recent = known.recent[end != 0 ? 1 : 0];
  const NameBytes asked = bytes_of(name);
  if (recent.answers != nullptr && recent.asked == asked) return *recent.answers;
  auto [entry, added] = known.by_name.try_emplace(asked);
  if (added) {
    Name rewritten = name;
    expand_street_suffix(rewritten);
    apply_special_names(rewritten);
    entry->second.rewritten = bytes_of(rewritten);
    entry->second.settled = entry->second.rewritten == asked;
  }
  recent = {asked, &entry->second};
  return entry->second;
}

// The scan of slot `slot` for the rewritten name, made at its first asking.
const StationAnswer& scan_answer(NameAnswers& answers, const Name& rewritten, int first_line, int lines, int slot) {
  StationAnswer& scan = answers.scans[static_cast<std::size_t>(slot)];
  if (!scan.known) {
    open_points_file();
    if (!answers.positions) answers.positions = positions_of(rewritten);
    scan.found = scan_positions(*answers.positions, first_line, lines, scan.line, scan.position);
    scan.known = true;
  }
  return scan;
}

void record_stop(int end, std::int16_t index) {
  if (end == 0) {
    trip.start_stop = index;
    trip.start_is_bus_stop = true;
  } else {
    trip.dest_stop = index;
    trip.dest_is_bus_stop = true;
  }
}

// Binary search of the point index: whole names, or names beginning with
// `name` (the halves then chosen on as many leading characters). A record that
// cannot be read ends the search.
bool search_points(const Name& name, bool exact, PointRecord& point) {
  int low = 1;
  int high = data_tables.point_index_count;
  while (low <= high) {
    int middle = (low + high) / 2;
    if (read_point_record(data_tables.point_index[middle].record_number, point) != platform::io::ok) return false;
    Name compared = exact ? point.name : Name(point.name.view().substr(0, name.size()));
    if (compared == name) return true;
    if (name < compared) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return false;
}

void take_point(Name& name, const PointRecord& point) {
  name = point.stop_name;
  last_point.blurb = point.blurb;
  last_point.name = point.name;
}

// A stop of exactly this name, or of this name with " square" added.
void find_whole_stop(Name& name, bool& look_for_stop, int end) {
  std::int16_t index = 0;
  bool stop_found = false;
  find_stop(name.view(), index, stop_found, true);
  if (!stop_found && name.size() <= 23 && name.view().find("square") == std::string_view::npos) {
    Name squared = name;
    squared.append(" square");
    find_stop(squared.view(), index, stop_found, true);
    if (stop_found) name = squared;
  }
  if (stop_found) {
    record_stop(end, index);
    look_for_stop = false;
  }
}

// After the station scan: a stop of the whole name, a point of that name, a
// stop whose name begins with it, a point whose name begins with it. A point
// or a begun stop name replaces the name and asks to look again.
void settle_stop_or_point(Name& name, PlaceFound& place, bool& look_for_stop, int end) {
  if (look_for_stop && data_tables.route_stop_count > 0) find_whole_stop(name, look_for_stop, end);
  if (place.found || !look_for_stop || is_subway_station(name.view())) {
    look_for_stop = false;
    return;
  }

  PointRecord point;
  if (data_tables.point_index_count > 0) {
    open_points_file();
    bool matched = search_points(name, true, point);
    if (matched) {
      place.found = true;
      place.again = true;
      take_point(name, point);
      return;
    }
  }

  std::int16_t index = 0;
  bool stop_found = false;
  find_stop(name.view(), index, stop_found, false);
  if (stop_found) {
    record_stop(end, index);
    name = stop_name_of(index);
    look_for_stop = false;
    place.again = true;
    return;
  }

  open_points_file();
  if (data_tables.point_index_count > 0) {
    if (search_points(name, false, point)) {
      place.found = true;
      place.again = true;
      take_point(name, point);
      return;
    }
    look_for_stop = false;
  }
}

constexpr int max_lookup_rounds = 8;

}  // namespace

bool drops_final_dot(std::string_view name) { return name.size() > 1 && name.back() == '.'; }

bool expands_street(std::string_view name) {
  return name.size() >= 4 && name.size() <= 26 && ends_with(name, " st");
}

bool expands_avenue(std::string_view name) {
  return name.size() >= 5 && name.size() <= 27 && ends_with(name, " ave");
}

bool drops_station(std::string_view name) {
  return name.size() > 8 && name != "north station" && name != "coast guard station" && name != "south station" &&
         ends_with(name, " station");
}

void expand_street_suffix(Name& name) {
  if (drops_final_dot(name.view())) name.set_length(name.size() - 1);
  expand_street_ending(name);
}

void expand_street_ending(Name& name) {
  if (expands_street(name.view())) {
    name.append("reet");
  } else if (expands_avenue(name.view())) {
    name.append("nue");
  }
}

Text255 title_case(std::string_view text) {
  std::string t(text.substr(0, 30));
  if (t.empty()) return Text255(t);
  t[0] = upper_letter(t[0]);
  std::size_t first_blank = t.find(' ');
  if (t.size() > 1 && first_blank == 2) t[1] = upper_letter(t[1]);
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (!is_letter(t[i]) || t[i - 1] != ' ') continue;
    std::size_t blank = t.find(' ', i);
    if (blank == std::string::npos || blank - i >= 4) t[i] = upper_letter(t[i]);
  }
  return Text255(t);
}

PlaceFound locate_place(Name& name, int first_line, int lines, bool& look_for_stop, int end) {
  station_answers.fresh();
  const int slot = scan_slot(first_line, lines);
  PlaceFound place;
  if (trip.bus_legs_ready && station_answers.scoped() && slot >= 0) {
    NameAnswers& answers = answers_for(name, end);
    name.load(answers.rewritten.data());
    const StationAnswer& scan = scan_answer(answers, name, first_line, lines, slot);
    place.line = scan.line;
    place.position = scan.position;
    place.found = scan.found;
    return place;
  }

  open_points_file();
  expand_street_suffix(name);
  apply_special_names(name);
  place.found = scan_stations(name, first_line, lines, place.line, place.position);

  // The bus legs are chosen: only the stations matter now.
  if (trip.bus_legs_ready) return place;
  settle_stop_or_point(name, place, look_for_stop, end);
  return place;
}

const PlaceFound* station_scan_row(const Name& name, int end) {
  station_answers.fresh();
  if (!trip.bus_legs_ready || !station_answers.scoped()) return nullptr;
  NameAnswers& answers = answers_for(name, end);
  if (!answers.settled) return nullptr;
  if (!answers.row_known) {
    for (int line = 1; line <= line_count; ++line) {
      const StationAnswer& scan = scan_answer(answers, name, line, 1, scan_slot(line, 1));
      answers.row[static_cast<std::size_t>(line)] = PlaceFound{scan.line, scan.position, scan.found, false};
    }
    answers.row_known = true;
  }
  return answers.row.data();
}

PlaceFound locate_until_settled(Name& name, int first_line, int lines, bool& look_for_stop, int end) {
  PlaceFound place = locate_place(name, first_line, lines, look_for_stop, end);
  for (int round = 1; place.again && round < max_lookup_rounds; ++round)
    place = locate_place(name, first_line, lines, look_for_stop, end);
  return place;
}

PlaceLookup look_up_place(const Name& name) {
  PlaceLookup result;
  result.name = name;  // before the trip state goes: the name may stand in it
  const TripState kept_trip = trip;
  const LastPoint kept_point = last_point;
  trip = TripState{};
  last_point = LastPoint{};
  bool look_for_stop = true;
  result.station = locate_until_settled(result.name, 1, line_count, look_for_stop, 0).found;
  result.stop = trip.start_is_bus_stop;
  result.point = last_point.name;
  trip = kept_trip;
  last_point = kept_point;
  return result;
}

bool is_known_place(const Name& name) { return look_up_place(name).known(); }

}  // namespace zolk

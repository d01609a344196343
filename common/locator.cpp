#include "common/locator.h"

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/lookup_scope.h"
#include "common/point_records.h"
#include "common/records.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"

namespace zolk {

LastPoint last_point;

namespace {

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }
char upper(char c) { return is_letter(c) ? static_cast<char>(c - 32) : c; }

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
// lower-numbered branch.
bool scan_stations(const Name& name, int first_line, int lines, int& line, int& position) {
  line = first_line - 1;
  for (int n = 0; n < lines; ++n) {
    line = line % line_count + 1;
    int start = 1;
    if (line > first_line) {
      if (line >= green_b_line && line <= green_d_line) start = copley_position + 1;
      if (line == red_braintree_line) start = braintree_branch_first_position;
    }
    for (position = start; position <= subway.line_length[line]; ++position)
      if (subway.station_names[line][position] == name) return true;
    position = subway.line_length[line];
  }
  return false;
}

// Once the bus legs are chosen only the station scan counts, and the cost
// estimates then ask the same names thousands of times in one request: inside
// a lookup scope each answer is kept, by the name as given (every stored byte)
// and the lines scanned.
struct StationAnswer {
  std::array<std::uint8_t, Name::stored_size> name{};
  int line = 0;
  int position = 0;
  bool found = false;
};
using StationQuestion = std::array<std::uint64_t, 4>;

// The question's key, or false when its lines do not fit one byte.
bool make_question(const Name& name, int first_line, int lines, StationQuestion& question) {
  if (first_line < 0 || first_line > 15 || lines < 0 || lines > 15) return false;
  std::uint8_t bytes[sizeof(StationQuestion)];
  name.store(bytes);
  bytes[Name::stored_size] = static_cast<std::uint8_t>(first_line << 4 | lines);
  std::memcpy(question.data(), bytes, sizeof bytes);
  return true;
}

struct QuestionHash {
  std::size_t operator()(const StationQuestion& question) const {
    std::uint64_t h = 0;
    for (std::uint64_t word : question) h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    // A product's low bits depend only on low bits: fold the high ones back.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
  }
};

ScopedValue<std::unordered_map<StationQuestion, StationAnswer, QuestionHash>> station_answers;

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
  t[0] = upper(t[0]);
  std::size_t first_blank = t.find(' ');
  if (t.size() > 1 && first_blank == 2) t[1] = upper(t[1]);
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (!is_letter(t[i]) || t[i - 1] != ' ') continue;
    std::size_t blank = t.find(' ', i);
    if (blank == std::string::npos || blank - i >= 4) t[i] = upper(t[i]);
  }
  return Text255(t);
}

PlaceFound locate_place(Name& name, int first_line, int lines, bool& look_for_stop, int end) {
  station_answers.fresh();
  StationQuestion asked;
  const bool keep = trip.bus_legs_ready && station_answers.scoped() && make_question(name, first_line, lines, asked);
  PlaceFound place;
  if (keep) {
    if (auto known = station_answers.value.find(asked); known != station_answers.value.end()) {
      name.load(known->second.name.data());
      place.line = known->second.line;
      place.position = known->second.position;
      place.found = known->second.found;
      return place;
    }
  }

  open_points_file();
  expand_street_suffix(name);
  apply_special_names(name);
  place.found = scan_stations(name, first_line, lines, place.line, place.position);

  // The bus legs are chosen: only the stations matter now.
  if (trip.bus_legs_ready) {
    if (keep) {
      StationAnswer& answer = station_answers.value[asked];
      name.store(answer.name.data());
      answer.line = place.line;
      answer.position = place.position;
      answer.found = place.found;
    }
    return place;
  }
  settle_stop_or_point(name, place, look_for_stop, end);
  return place;
}

PlaceFound locate_until_settled(Name& name, int first_line, int lines, bool& look_for_stop, int end) {
  PlaceFound place = locate_place(name, first_line, lines, look_for_stop, end);
  for (int round = 1; place.again && round < max_lookup_rounds; ++round)
    place = locate_place(name, first_line, lines, look_for_stop, end);
  return place;
}

bool is_known_place(const Name& name) {
  Name looked_up = name;  // before the trip state goes: the name may stand in it
  const TripState kept_trip = trip;
  const LastPoint kept_point = last_point;
  trip = TripState{};
  bool look_for_stop = true;
  bool known = locate_until_settled(looked_up, 1, line_count, look_for_stop, 0).found || trip.start_is_bus_stop;
  trip = kept_trip;
  last_point = kept_point;
  return known;
}

}  // namespace zolk

/*
 * Builds, pages and searches the lists a screen picks from: the stations of a subway line, the
 * points of interest and the stops. A ListSource says which list is meant, and list_entry_text
 * turns an entry number into text for paging and prefix search alike. The stops need preparation:
 * load_fixed_stop_names fills a table in pick_lists, then build_stop_list merges it with the
 * route-stop records into stop_list, which the other functions read. begin_list resets a page
 * before its first turn.
 */
#include "common/pick_list.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/locator.h"
#include "common/point_records.h"
#include "common/records.h"
#include "common/screen_regions.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "common/text.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace zolk {

PickLists pick_lists;

namespace {

struct FixedStop {
  const char* name;
  std::uint8_t area, city;
};

// Subway stations that no route-stop record carries, with the codes of the
// neighbourhood they stand in; within one code in name order.
constexpr std::array<FixedStop, fixed_stop_capacity> fixed_stops = {{
    {"allston street", 1, 1},     {"boston college", 1, 1},     {"colburne", 1, 1},
    {"fordham rd", 1, 1},         {"long avenue", 1, 1},        {"mount hood", 1, 1},
    {"south street", 1, 1},       {"summit", 1, 1},             {"wallingford", 1, 1},
    {"warren", 1, 1},             {"washington street", 1, 1},  {"arlington", 1, 2},
    {"babcock street", 1, 2},     {"blandford street", 1, 2},   {"bu central", 1, 2},
    {"bu west", 1, 2},            {"charles", 1, 2},            {"fenway", 1, 2},
    {"government center", 1, 2},  {"longwood", 1, 2},          {"longwood avenue", 1, 2},
    {"museum", 1, 2},             {"pleasant", 1, 2},           {"prudential", 1, 2},
    {"science park", 1, 2},       {"state", 1, 2},              {"st paul-buick street", 1, 2},
    {"savin hill", 1, 3},         {"stony brook", 1, 5},        {"roxbury crossing", 1, 7},
    {"shawmut", 1, 7},            {"community college", 2, 2},  {"revere", 2, 4},
    {"eliot", 4, 3},              {"beaconsfield", 4, 2},       {"brandon hall", 4, 2},
    {"brookline hills", 4, 2},    {"dean", 4, 2},               {"englewood", 4, 2},
    {"fairbanks", 4, 2},          {"hawes", 4, 2},              {"kent", 4, 2},
    {"st marys street", 4, 2},    {"st paul", 4, 2},            {"summit ave brookline", 4, 2},
    {"tappan", 4, 2},             {"washington square", 4, 2},  {"waban", 4, 3},
    {"woodland", 4, 3},           {"airport", 1, 4},            {"orient heights", 2, 4},
}};

constexpr std::size_t fixed_name_width = 22;

// Names of the fixed table are shown and compared with their blanks.
Name padded(const char* name) {
  std::string text = name;
  if (text.size() < fixed_name_width) text.resize(fixed_name_width, ' ');
  return text;
}

// The turn itself: false when it would go past the last or the first page.
bool turn_page_start(ListPage& page, PageTurn turn, int entries) {
  // page_start is the number of the page's first entry, so a turn down needs the next page's first
  // entry to exist. If a page held 10 entries, a list of 20 would refuse the turn from 11, since
  // 21 > 20.
  if (turn == PageTurn::down) {
    if (page.page_start + list_page_entries > entries) return false;
    page.page_start = static_cast<std::int16_t>(page.page_start + list_page_entries);
  } else {
    if (page.page_start <= list_page_entries) return false;
    page.page_start = static_cast<std::int16_t>(page.page_start - list_page_entries);
  }
  return true;
}

// White on black, whatever the last row was drawn in (the highlight).
void clear_list_inside() {
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::set_window(region::list_frame.inside());
  platform::clear_window();
  platform::set_window(region::whole_screen);
}

// One page of a list of `entries` entries; `entry_text` gives the row of an
// entry, or false when the entry cannot be read (the page then ends as it
// stands and nothing is cleared).
template <typename EntryText>
void fill_page(ListPage& page, PageTurn turn, int entries, EntryText entry_text) {
  // A refused turn leaves both the page and the screen as they were.
  if (!turn_page_start(page, turn, entries)) return;
  page.rows[1] = page_down_row;
  page.rows[2] = page_up_row;
  page.count = 2;
  // Entries start in row 3, below the two command rows, so row n holds entry page_start + n - 3.
  // row_of_entry relies on this layout.
  while (page.count < list_page_rows && page.count + page.page_start - 3 < entries) {
    Name row;
    if (!entry_text(page.page_start + page.count - 2, row)) return;
    // The count grows only with a row that was read; after a failure the rows past it may still
    // hold the previous page's text.
    page.rows[++page.count] = row;
  }
  clear_list_inside();
}

bool record_qualifies(int record, bool all, int area, int city) {
  if (all) return true;
  if (!decltype(data_tables.stop_areas)::valid(record)) return false;
  const StopAreaRecord& codes = data_tables.stop_areas[record];
  return codes.area == area && codes.city == city;
}

bool fixed_qualifies(int position, bool all, int area, int city) {
  if (all) return true;
  const FixedStopName& fixed = pick_lists.fixed_stop_names[position];
  return fixed.area == area && fixed.city == city;
}

}  // namespace

// The value first_page_start also tells fill_stations_page that the list is new.
void begin_list(ListPage& page) {
  page.page_start = first_page_start;
  page.rows[1] = page_down_row;
  page.rows[2] = page_up_row;
  page.count = 2;
}

// Copies the first `count` names from index 0 of the table to position 1 onwards, with the count
// clamped to the capacity. A reload restores the table order that sorting changed.
void load_fixed_stop_names(int count) {
  pick_lists.fixed_stop_count = std::clamp(count, 0, fixed_stop_capacity);
  for (int position = 1; position <= pick_lists.fixed_stop_count; ++position) {
    const FixedStop& fixed = fixed_stops[position - 1];
    pick_lists.fixed_stop_names[position] = FixedStopName{padded(fixed.name), fixed.area, fixed.city};
  }
}

// A bubble sort over positions 1 to fixed_stop_count; whole entries are swapped, so the codes stay
// with their names. Negative numbers in stop_list point at these positions, so a list built before
// the sort must be built again.
void sort_fixed_stop_names() {
  auto& names = pick_lists.fixed_stop_names;
  int n = pick_lists.fixed_stop_count;
  for (int pass = 1; pass < n; ++pass)
    for (int j = 1; j <= n - pass; ++j)
      if (names[j + 1].name < names[j].name) std::swap(names[j], names[j + 1]);
}

// Merges the qualifying records and fixed names by name, which needs both sides in name order.
// Without `all` no sort is needed, because the fixed names of one area and city already stand in
// that order.
void build_stop_list(bool all, int area, int city) {
  PickLists& lists = pick_lists;
  lists.stop_list_count = 0;
  if (all) sort_fixed_stop_names();

  const int records = std::clamp<int>(data_tables.route_stop_count, 0, static_cast<int>(max_route_stops));
  const int fixed = lists.fixed_stop_count;
  // Both finders return the given number itself if it qualifies, and one past the end when nothing
  // more does, which the loop takes as that side being used up.
  auto next_record = [&](int r) {
    while (r <= records && !record_qualifies(r, all, area, city)) ++r;
    return r;
  };
  auto next_fixed = [&](int p) {
    while (p <= fixed && !fixed_qualifies(p, all, area, city)) ++p;
    return p;
  };

  int r = next_record(1);
  int p = next_fixed(1);
  Name record_name;
  if (r <= records) record_name = stop_name_of(r);
  while ((r <= records || p <= fixed) && lists.stop_list_count < stop_list_capacity) {
    // The strict comparison puts the record first when the names are equal.
    if (r > records || (p <= fixed && lists.fixed_stop_names[p].name < record_name)) {
      // The sign tells the two kinds apart: -7 is fixed name 7, while 7 is route-stop record 7.
      lists.stop_list[++lists.stop_list_count] = static_cast<std::int16_t>(-p);
      p = next_fixed(p + 1);
      continue;
    }
    lists.stop_list[++lists.stop_list_count] = static_cast<std::int16_t>(r);
    // The further routes of the same stop follow it; the stop is listed once.
    const auto& routes = data_tables.route_stops;
    // If records 4, 5 and 6 share line and stop number, 4 is listed and `after` ends at 7. Only
    // neighbours are compared, so a stop's records have to be adjacent.
    int after = r + 1;
    while (after <= records && routes[after].line == routes[after - 1].line &&
           routes[after].stop_number == routes[after - 1].stop_number)
      ++after;
    r = next_record(after);
    if (r <= records) record_name = stop_name_of(r);
  }
}

void fill_stations_page(int line, ListPage& page, PageTurn turn) {
  if (line < 1 || line > line_count) return;
  const ListSource source{ListSource::Kind::stations, line};
  // A new list starts one page before the line's first listed entry, so that the turn down lands
  // right on it, at 3 for the C branch.
  if (page.page_start == first_page_start)
    page.page_start = static_cast<std::int16_t>(first_list_entry(source) - list_page_entries);
  fill_page(page, turn, subway.line_length[line],
            [&](int entry, Name& row) { return list_entry_text(source, entry, row); });
}

void fill_points_page(ListPage& page, PageTurn turn) {
  fill_page(page, turn, data_tables.point_index_count, [](int entry, Name& row) {
    return list_entry_text(ListSource{ListSource::Kind::points}, entry, row);
  });
}

void fill_stops_page(ListPage& page, PageTurn turn) {
  fill_page(page, turn, pick_lists.stop_list_count, [](int entry, Name& row) {
    return list_entry_text(ListSource{ListSource::Kind::stops}, entry, row);
  });
}

int list_entry_count(const ListSource& source) {
  switch (source.kind) {
    case ListSource::Kind::stations:
      return source.line >= 1 && source.line <= line_count ? subway.line_length[source.line] : 0;
    case ListSource::Kind::points:
      return data_tables.point_index_count;
    case ListSource::Kind::stops:
      break;
  }
  return pick_lists.stop_list_count;
}

int first_list_entry(const ListSource& source) {
  // The B and D branches are listed from position 5, the C branch from 3:
  // the stations before them are the trunk, listed under the E branch.
  if (source.kind != ListSource::Kind::stations) return 1;
  if (source.line == green_b_line || source.line == green_d_line) return 5;
  return source.line == green_c_line ? 3 : 1;
}

// Only a point can fail, as its name is read from the file; false then ends the page in fill_page
// and makes the search skip the entry.
bool list_entry_text(const ListSource& source, int entry, Name& text) {
  switch (source.kind) {
    case ListSource::Kind::stations:
      text = title_case(station_name(source.line, entry).view());
      return true;
    case ListSource::Kind::points:
      open_points_file();
      return read_indexed_point(entry, text) == platform::io::ok;
    case ListSource::Kind::stops:
      break;
  }
  text = stop_list_name(entry);
  return true;
}

void fill_list_page(const ListSource& source, ListPage& page, PageTurn turn) {
  switch (source.kind) {
    case ListSource::Kind::stations:
      fill_stations_page(source.line, page, turn);
      return;
    case ListSource::Kind::points:
      fill_points_page(page, turn);
      return;
    case ListSource::Kind::stops:
      fill_stops_page(page, turn);
      return;
  }
}

void fill_page_holding(const ListSource& source, ListPage& page, int entry) {
  const int first = first_list_entry(source);
  if (entry < first || entry > list_entry_count(source)) return;
  // Integer division drops the remainder and leaves the first entry of the page. If a page held 10
  // entries, entry 17 of a list from 5 would give 5 + 12 / 10 * 10 = 15.
  const int start = first + (entry - first) / list_page_entries * list_page_entries;
  // One step before that page, then the turn down to it.
  page.page_start = static_cast<std::int16_t>(start - list_page_entries);
  fill_list_page(source, page, PageTurn::down);
}

// With page_start 11, entry 13 stands in row 5. The answer 0 means that the page does not hold the
// entry.
int row_of_entry(const ListPage& page, int entry) {
  const int row = entry - page.page_start + 3;
  return row >= 3 && row <= page.count ? row : 0;
}

namespace {

bool starts_with(std::string_view row, std::string_view prefix) {
  // For an all-blank row the search gives npos, which min turns into the row's size, so nothing is
  // left to match.
  const std::size_t text = std::min(row.find_first_not_of(' '), row.size());
  if (row.size() - text < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower_letter(row[text + i]) != lower_letter(prefix[i])) return false;
  return true;
}
}  // namespace

// Gives the first match in list order, or 0. Entries are fetched one by one, so for points a
// prefix that fits nothing tries the whole index.
int find_list_entry(const ListSource& source, std::string_view prefix) {
  if (prefix.empty()) return 0;
  const int count = list_entry_count(source);
  for (int entry = first_list_entry(source); entry <= count; ++entry) {
    Name row;
    if (list_entry_text(source, entry, row) && starts_with(row.view(), prefix)) return entry;
  }
  return 0;
}

TypeAhead::Answer TypeAhead::take(std::uint8_t code, const ListSource& source) {
  const std::int64_t now = platform::elapsed_milliseconds();
  const bool paused = now - last_key_ >= type_ahead_pause_milliseconds;
  last_key_ = now;
  if (paused) typed_.clear();
  // A code outside printable ASCII drops the whole prefix. Backspace does so too, rather than
  // removing one character, but is answered with true where the others get false.
  if (code < 32 || code > 126) {
    typed_.clear();
    return Answer{code == platform::key::backspace, 0};
  }
  // A blank continues a name but never starts one.
  if (code == ' ' && typed_.empty()) return Answer{};
  typed_ += static_cast<char>(code);
  const int entry = find_list_entry(source, typed_);
  // A character that fits no entry is taken back: after "ha", an x without a match leaves "ha",
  // and an r typed next looks for "har". The answer is still true, with entry 0.
  if (entry == 0) typed_.pop_back();
  return Answer{true, entry};
}

// The entry must lie between 1 and stop_list_count.
Name stop_list_name(int entry) {
  std::int16_t item = pick_lists.stop_list[entry];
  return item > 0 ? stop_name_of(item) : pick_lists.fixed_stop_names[-item].name;
}

// Both callers open the points file first. `name` is set only on success, and an entry outside the
// index gives read_error without a read.
int read_indexed_point(int entry, Name& name) {
  if (!decltype(data_tables.point_index)::valid(entry) || entry > data_tables.point_index_count)
    return platform::io::read_error;
  PointRecord point;
  int result = read_point_record(data_tables.point_index[entry].record_number, point);
  if (result == platform::io::ok) name = point.name;
  return result;
}

// Here a failed read goes to run_time_error, whereas list_entry_text just returns false.
Name picked_point_name(int entry) {
  Name name;
  open_points_file();
  if (int result = read_indexed_point(entry, name); result != platform::io::ok)
    platform::run_time_error(result, "cannot read charlie.drv");
  return name;
}

}  // namespace zolk

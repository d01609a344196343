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
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "platform/console.h"
#include "platform/files.h"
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
  platform::set_window(list_left + 1, list_top + 1, list_right - 1, list_bottom - 1);
  platform::clear_window();
  platform::set_window(1, 1, 80, 25);
}

// One page of a list of `entries` entries; `entry_text` gives the row of an
// entry, or false when the entry cannot be read (the page then ends as it
// stands and nothing is cleared).
template <typename EntryText>
void fill_page(ListPage& page, PageTurn turn, int entries, EntryText entry_text) {
  if (!turn_page_start(page, turn, entries)) return;
  page.rows[1] = page_down_row;
  page.rows[2] = page_up_row;
  page.count = 2;
  while (page.count < list_page_rows && page.count + page.page_start - 3 < entries) {
    Name row;
    if (!entry_text(page.page_start + page.count - 2, row)) return;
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

void begin_list(ListPage& page) {
  page.page_start = first_page_start;
  page.rows[1] = page_down_row;
  page.rows[2] = page_up_row;
  page.count = 2;
}

void load_fixed_stop_names(int count) {
  pick_lists.fixed_stop_count = std::clamp(count, 0, fixed_stop_capacity);
  for (int position = 1; position <= pick_lists.fixed_stop_count; ++position) {
    const FixedStop& fixed = fixed_stops[position - 1];
    pick_lists.fixed_stop_names[position] = FixedStopName{padded(fixed.name), fixed.area, fixed.city};
  }
}

void sort_fixed_stop_names() {
  auto& names = pick_lists.fixed_stop_names;
  int n = pick_lists.fixed_stop_count;
  for (int pass = 1; pass < n; ++pass)
    for (int j = 1; j <= n - pass; ++j)
      if (names[j + 1].name < names[j].name) std::swap(names[j], names[j + 1]);
}

void build_stop_list(bool all, int area, int city) {
  PickLists& lists = pick_lists;
  lists.stop_list_count = 0;
  if (all) sort_fixed_stop_names();

  const int records = std::clamp<int>(data_tables.route_stop_count, 0, static_cast<int>(max_route_stops));
  const int fixed = lists.fixed_stop_count;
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
    if (r > records || (p <= fixed && lists.fixed_stop_names[p].name < record_name)) {
      lists.stop_list[++lists.stop_list_count] = static_cast<std::int16_t>(-p);
      p = next_fixed(p + 1);
      continue;
    }
    lists.stop_list[++lists.stop_list_count] = static_cast<std::int16_t>(r);
    // The further routes of the same stop follow it; the stop is listed once.
    const auto& routes = data_tables.route_stops;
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
  // The B and D branches are listed from position 5, the C branch from 3:
  // the stations before them are the trunk, listed under the E branch.
  if (page.page_start == first_page_start) {
    if (line == 2 || line == 4) page.page_start = -3;
    if (line == 3) page.page_start = -5;
  }
  fill_page(page, turn, subway.line_length[line], [&](int entry, Name& row) {
    row = title_case(station_name(line, entry).view());
    return true;
  });
}

void fill_points_page(ListPage& page, PageTurn turn) {
  fill_page(page, turn, data_tables.point_index_count, [](int entry, Name& row) {
    open_points_file();
    return read_indexed_point(entry, row) == platform::io::ok;
  });
}

void fill_stops_page(ListPage& page, PageTurn turn) {
  fill_page(page, turn, pick_lists.stop_list_count, [](int entry, Name& row) {
    row = stop_list_name(entry);
    return true;
  });
}

Name stop_list_name(int entry) {
  std::int16_t item = pick_lists.stop_list[entry];
  return item > 0 ? stop_name_of(item) : pick_lists.fixed_stop_names[-item].name;
}

int read_indexed_point(int entry, Name& name) {
  if (!decltype(data_tables.point_index)::valid(entry) || entry > data_tables.point_index_count)
    return platform::io::read_error;
  PointRecord point;
  int result = read_point_record(data_tables.point_index[entry].record_number, point);
  if (result == platform::io::ok) name = point.name;
  return result;
}

Name picked_point_name(int entry) {
  Name name;
  open_points_file();
  if (int result = read_indexed_point(entry, name); result != platform::io::ok)
    platform::run_time_error(result, "cannot read charlie.drv");
  return name;
}

}  // namespace zolk

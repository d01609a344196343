/*
 * Puts the tables into file order by computing keys from names or routes, sorting stably on those
 * keys, and then numbering positions. The stop sort works on an index vector first, so that
 * records and areas, which may differ in length, follow one permutation. Links hold 1-based
 * positions, so any later move or removal of records makes them stale.
 */
#include "common/record_order.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "common/subway_tables.h"

namespace zolk {

namespace {

// The clamp keeps a length taken from the tables within the columns that exist. The line itself is
// used unchecked as an index, so callers must pass 1..line_count.
int usable_length(int line) {
  return std::clamp<int>(subway.line_length[line], 0, max_line_stations);
}

// Byte-wise order of two texts, the first differing byte deciding.
bool name_less(std::string_view a, std::string_view b) {
  // Plain char may be signed, which would put bytes from 0x80 up before the letters. A text that
  // is a prefix of the other comes first.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// Reorders items so that new position i holds what stood at order[i]; items
// past `present` do not exist and arrive as `absent`.
template <typename T>
void permute(std::span<T> items, const std::vector<std::size_t>& order, const T& absent) {
  // The copy is needed because a place may be overwritten before its old value has been moved on.
  std::vector<T> old(items.begin(), items.end());
  for (std::size_t i = 0; i < items.size() && i < order.size(); ++i)
    items[i] = order[i] < old.size() ? old[order[i]] : absent;
}

}  // namespace

Name route_stop_name(const RouteStopRecord& record, std::span<const StopNameRecord> stop_names) {
  const Name unknown = " ";
  if (record.line <= line_count) {
    // The line is tested first because usable_length indexes by it; zero and negative lines also
    // reach this branch.
    if (record.line < 1 || record.stop_number < 1 || record.stop_number > usable_length(record.line)) return unknown;
    return subway.station_names[record.line][record.stop_number];
  }
  if (record.stop_number < 1 || static_cast<std::size_t>(record.stop_number) > stop_names.size()) return unknown;
  return stop_names[record.stop_number - 1].name;
}

bool find_highest_station(std::string_view name, int& line, int& position) {
  bool found = false;
  for (int l = 1; l <= line_count; ++l) {
    for (int p = 1; p <= usable_length(l); ++p) {
      // The search goes on after a match, so later matches overwrite earlier ones; without a match
      // both outputs stay untouched.
      if (subway.station_names[l][p] == name) {
        line = l;
        position = p;
        found = true;
      }
    }
  }
  return found;
}

void sort_route_stops(std::span<RouteStopRecord> records, std::span<StopAreaRecord> areas,
                      const StopNameLookup& name_of) {
  if (records.size() < 2) return;
  std::vector<Name> names;
  names.reserve(records.size());
  // Names are indexed by old position, and the records stay put until the order is final.
  for (const auto& record : records) names.push_back(name_of(record));
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return name_less(names[a].view(), names[b].view()); });
  permute(records, order, RouteStopRecord{});
  permute(areas, order, StopAreaRecord{});
}

void build_route_links(std::span<RouteStopRecord> all) {
  std::span<RouteStopRecord> records = all.first(std::min(all.size(), max_record_number));
  const std::size_t count = records.size();
  // Zero marks a record as not yet linked; a stale value would end the walk at once.
  for (auto& record : records) record.route_link = 0;
  std::vector<FixedString<4>> noted;
  for (std::size_t first = 0; first < count; ++first) {
    const FixedString<4> route = records[first].route;
    if (std::find(noted.begin(), noted.end(), route) != noted.end()) continue;
    // Once the list is full, a later route is walked again at each of its records, and stops at
    // its first, already linked record.
    if (noted.size() < max_linked_routes) noted.push_back(route);
    // Walk the route from record 1 round the table; the first record is met
    // again after the last and closes the cycle. Two rounds always suffice.
    std::int16_t previous = 0;
    bool walking = true;
    for (std::size_t step = 0; walking && step < 2 * count; ++step) {
      RouteStopRecord& record = records[step % count];
      if (!(record.route == route)) continue;
      const auto number = static_cast<std::int16_t>(step % count + 1);
      if (record.route_link != 0) break;
      // The first record gets 0 in round one and so stays open for round two. With records 1 and 2
      // of one route: 1 gets 0, 2 gets 1, then 1 gets 2, and the nonzero link of 2 ends the walk.
      record.route_link = previous;
      // True just for a route with a single record, which has now linked to itself.
      if (previous == number) walking = false;
      previous = number;
    }
  }
}

std::size_t remove_deleted_route_stops(std::span<RouteStopRecord> records, std::span<StopAreaRecord> areas) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].route == deleted_route) continue;
    // kept never passes i, so copying forward overwrites no record still to be read.
    if (kept != i) {
      records[kept] = records[i];
      if (kept < areas.size()) areas[kept] = i < areas.size() ? areas[i] : StopAreaRecord{};
    }
    ++kept;
  }
  return kept;
}

void sort_schedules(std::span<ScheduleRecord> schedules) {
  std::stable_sort(schedules.begin(), schedules.end(), [](const ScheduleRecord& a, const ScheduleRecord& b) {
    return name_less(a.route.view(), b.route.view());
  });
}

void sort_point_index(std::span<PointIndexEntry> entries, std::span<const Name> point_names) {
  auto name_of = [&](const PointIndexEntry& entry) -> std::string_view {
    // An empty view is a prefix of every name, so entries without a point come first.
    if (entry.record_number < 1 || static_cast<std::size_t>(entry.record_number) > point_names.size()) return {};
    return point_names[entry.record_number - 1].view();
  };
  std::stable_sort(entries.begin(), entries.end(), [&](const PointIndexEntry& a, const PointIndexEntry& b) {
    return name_less(name_of(a), name_of(b));
  });
}

}  // namespace zolk

/*
 * Checks the orders against small hand-written tables, and the route links also against random
 * mixes of routes. Most sort tests store the old position in a field that the sort does not
 * compare, then read that field back to see where each record went. Tests that need station names
 * share one fixture, which fills the global subway tables before they run.
 */
#include "common/record_order.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/subway_tables.h"

namespace zolk {
namespace {

// Record n carries routes[n - 1], so the expected links can be read off the position in the list.
std::vector<RouteStopRecord> routes_in_order(const std::vector<std::string>& routes) {
  std::vector<RouteStopRecord> records;
  for (const auto& route : routes) {
    RouteStopRecord record;
    record.line = other_stop_line;
    record.route = route;
    // Without the reset in build_route_links this nonzero value would stop each walk at its first
    // record, and 99 would remain.
    record.route_link = 99;  // stale from before
    records.push_back(record);
  }
  return records;
}

std::vector<int> links_of(const std::vector<RouteStopRecord>& records) {
  std::vector<int> links;
  for (const auto& record : records) links.push_back(record.route_link);
  return links;
}

TEST(BuildRouteLinks, EachRecordLinksToThePreviousOfItsRouteAndTheFirstToTheLast) {
  struct Case {
    std::vector<std::string> routes;
    std::vector<int> links;
  };
  // In the fourth case A stands at 1, 3 and 4, so record 1 links to 4, 3 to 1 and 4 to 3, while C
  // stands at 6 alone and links to itself. The last case shows that routes must match whole: C10
  // is no part of the C1 cycle.
  const Case cases[] = {
      {{"47"}, {1}},
      {{"47", "1"}, {1, 2}},
      {{"47", "47"}, {2, 1}},
      {{"A", "B", "A", "A", "B", "C"}, {4, 5, 1, 3, 2, 6}},
      {{"1", "1", "1", "1"}, {4, 1, 2, 3}},
      {{"C1", "C10", "C1", "C1"}, {4, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    auto records = routes_in_order(c.routes);
    build_route_links(records);
    EXPECT_EQ(links_of(records), c.links) << ::testing::PrintToString(c.routes);
  }
  // With no records the walk must not start, since it takes the step modulo the count.
  std::vector<RouteStopRecord> none;
  build_route_links(none);
}

// Following route_link from any record visits every record of its route once,
// each step to the previous one in file order (the first to the last).
void expect_one_descending_cycle_per_route(const std::vector<RouteStopRecord>& records) {
  std::map<std::string, std::vector<int>> members;
  // Numbers are appended in rising order, so back() is the last record of the route, where the
  // descending walk begins.
  for (std::size_t i = 0; i < records.size(); ++i) members[records[i].route.str()].push_back(static_cast<int>(i + 1));
  for (const auto& [route, numbers] : members) {
    int at = numbers.back();
    for (std::size_t k = numbers.size(); k-- > 0;) {
      // The assertion comes before at is used as an index, so a wrong link ends the check instead
      // of reading outside the records.
      ASSERT_EQ(at, numbers[k]) << "route " << route;
      at = records[at - 1].route_link;
    }
    // After the first record of the route its link must lead back to the last.
    EXPECT_EQ(at, numbers.back()) << "route " << route << " does not close";
  }
}

TEST(BuildRouteLinks, FormsOneDescendingCyclePerRouteWhateverTheMix) {
  // The fixed seed gives the same mixes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 30; ++round) {
    std::vector<std::string> routes;
    int count = 1 + static_cast<int>(random() % 200);
    // Up to 40 routes over up to 200 records gives both routes with a single record and long
    // cycles.
    int kinds = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) routes.push_back(std::to_string(random() % kinds));
    auto records = routes_in_order(routes);
    build_route_links(records);
    expect_one_descending_cycle_per_route(records);
  }
}

TEST(BuildRouteLinks, MoreRoutesThanAreNotedStillLinkCorrectly) {
  // Each route stands at three places 400 apart, such as 1, 401 and 801 for route 0. A route that
  // was not noted is walked again from its second and third record, and those walks must leave the
  // finished links alone.
  std::vector<std::string> routes;
  for (int round = 0; round < 3; ++round)
    for (int r = 0; r < 400; ++r) routes.push_back(std::to_string(r));
  auto records = routes_in_order(routes);
  build_route_links(records);
  expect_one_descending_cycle_per_route(records);
}

class WithSubwayTables : public ::testing::Test {
 protected:
  // Runs once before the first test of the fixture; the tests just read the tables, so their order
  // does not matter.
  static void SetUpTestSuite() { fill_subway_tables(2, 4, 6, 9); }
};

RouteStopRecord stop_at(int line, int stop_number) {
  RouteStopRecord record;
  record.line = static_cast<std::int16_t>(line);
  record.stop_number = static_cast<std::int16_t>(stop_number);
  return record;
}

TEST_F(WithSubwayTables, RouteStopNameComesFromTheStationsOrTheStopNames) {
  std::vector<StopNameRecord> stop_names(2);
  stop_names[0].name = "central square";
  stop_names[1].name = "dudley square";
  struct Case {
    int line;
    int stop_number;
    const char* name;
  };
  const Case cases[] = {
      {6, 8, "park street"}, {8, 12, "bowdoin"},  {2, 32, "boston college"}, {9, 1, "central square"},
      {9, 2, "dudley square"}, {20, 2, "dudley square"},
      // Nothing there: one blank, never a read beside the tables.
      {9, 3, " "}, {9, 0, " "}, {9, -1, " "}, {8, 13, " "}, {1, 20, " "}, {1, 33, " "}, {1, 0, " "},
      {0, 1, " "}, {-5, 1, " "}, {5, 32767, " "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(route_stop_name(stop_at(c.line, c.stop_number), stop_names), c.name) << c.line << "/" << c.stop_number;
}

TEST_F(WithSubwayTables, StationsAreFoundOnTheirHighestLine) {
  struct Case {
    const char* name;
    int line;
    int position;
  };
  const Case cases[] = {
      {"park street", 6, 8}, {"state", 8, 10},       {"kenmore", 4, 11},    {"government center", 8, 11},
      {"north station", 7, 6}, {"lechmere", 4, 1},   {"heath street", 1, 19}, {"boston college", 2, 32},
      {"harvard", 6, 4},     {"mattapan", 5, 18},
  };
  for (const Case& c : cases) {
    int line = 0;
    int position = 0;
    EXPECT_TRUE(find_highest_station(c.name, line, position)) << c.name;
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_EQ(position, c.position) << c.name;
  }
  // The value -1 is no line or position, so it shows that a failed search writes neither output.
  int line = -1;
  int position = -1;
  // Names must match whole and in the same case: one of these extends a station name, one cuts it
  // short, and one differs in capitals.
  for (const char* name : {"harvard square", "", "park", "Park Street"}) {
    EXPECT_FALSE(find_highest_station(name, line, position)) << name;
  }
  EXPECT_EQ(line, -1);
  EXPECT_EQ(position, -1);
}

TEST(SortRouteStops, OrdersByNameKeepsEqualNamesInOrderAndMovesTheAreas) {
  // The record's place stands for its position before the sort.
  const std::vector<std::string> names = {"kendall", "ashmont", "kendall", "", "ashmont", "b", "ashmont"};
  std::vector<RouteStopRecord> records;
  std::vector<StopAreaRecord> areas;
  for (std::size_t i = 0; i < names.size(); ++i) {
    RouteStopRecord record;
    // The stop number serves as the index into names for the lookup below, so it must travel with
    // the record.
    record.stop_number = static_cast<std::int16_t>(i);
    record.place = static_cast<std::uint8_t>(i);
    records.push_back(record);
    // Both values derive from the old position i, so the pairing with place can be checked after
    // the sort.
    areas.push_back({static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(10 + i)});
  }
  int lookups = 0;
  sort_route_stops(records, areas, [&](const RouteStopRecord& r) {
    ++lookups;
    return Name(names[static_cast<std::size_t>(r.stop_number)]);
  });
  std::vector<int> order;
  for (const auto& record : records) order.push_back(record.place);
  // The empty name at 3 comes first, then ashmont at 1, 4 and 6 in their old order, b at 5, and
  // kendall at 0 and 2.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 6, 5, 0, 2}));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(areas[i].area, records[i].place + 1);
    EXPECT_EQ(areas[i].city, records[i].place + 10);
  }
  // Seven records give seven lookups, however many comparisons the sort makes.
  EXPECT_EQ(lookups, 7);
}

TEST(SortRouteStops, NamesCompareByteWiseAndPrefixesFirst) {
  const std::vector<std::string> names = {"park street", "Park", "park", "park\xE9", "park st"};
  std::vector<RouteStopRecord> records(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) records[i].stop_number = static_cast<std::int16_t>(i);
  // With an empty area range just the records are moved.
  sort_route_stops(records, {}, [&](const RouteStopRecord& r) { return Name(names[static_cast<std::size_t>(r.stop_number)]); });
  std::vector<int> order;
  for (const auto& record : records) order.push_back(record.stop_number);
  // Capital P is below small p, so 1 leads. Then park precedes the names it begins, park st
  // precedes park street, and byte 0xE9 comes last because it is above the space.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 0, 3}));
}

TEST(SortRouteStops, AreasShorterThanRecordsStayWithinTheirRange) {
  std::vector<RouteStopRecord> records(4);
  const char* names[] = {"d", "c", "b", "a"};
  for (int i = 0; i < 4; ++i) records[static_cast<std::size_t>(i)].stop_number = static_cast<std::int16_t>(i);
  std::vector<StopAreaRecord> areas = {{1, 1}, {2, 2}};  // records 3 and 4 have none
  // The names reverse the records, so the two existing area entries would belong at places 3 and
  // 4, past the end of areas, and drop out.
  sort_route_stops(records, areas, [&](const RouteStopRecord& r) { return Name(names[r.stop_number]); });
  EXPECT_EQ(records[0].stop_number, 3);
  EXPECT_EQ(areas[0].area, 0);  // record 4 had no entry
  EXPECT_EQ(areas[1].area, 0);
  EXPECT_EQ(records[2].stop_number, 1);
  EXPECT_EQ(records[3].stop_number, 0);
}

TEST(RemoveDeletedRouteStops, DropsXxxRecordsWithTheirAreas) {
  auto records = routes_in_order({"1", "XXX", "2", "XXX", "XXX", "3"});
  // The entries with 9 belong to deleted records; the last two records have no entry.
  std::vector<StopAreaRecord> areas = {{1, 1}, {9, 9}, {2, 2}, {9, 9}};
  // Old positions 0, 2 and 5 move to 0, 1 and 2. Position 5 lies past the four areas, so an empty
  // entry replaces what stood at place 2.
  EXPECT_EQ(remove_deleted_route_stops(records, areas), 3u);
  EXPECT_EQ(records[0].route, "1");
  EXPECT_EQ(records[1].route, "2");
  EXPECT_EQ(records[2].route, "3");
  EXPECT_EQ(areas[0].area, 1);
  EXPECT_EQ(areas[1].area, 2);
  EXPECT_EQ(areas[2].area, 0);  // record "3" had no area entry
}

TEST(TableRecords, CoversEntriesOneToCountWithinTheTable) {
  Table<ScheduleRecord, 3> table;
  table[1].route = "2";
  table[2].route = "1";
  table[3].route = "10";
  // Route 10 would move between 1 and 2 if the third entry were included, so its staying put
  // proves that the count is respected.
  sort_schedules(table_records(table, 2));
  EXPECT_EQ(table[1].route, "1");
  EXPECT_EQ(table[2].route, "2");
  EXPECT_EQ(table[3].route, "10");
  EXPECT_EQ(table_records(table, 3000).size(), 3u);
  EXPECT_EQ(table_records(table, -4).size(), 0u);
}

TEST(SortSchedules, ByteWiseByRoute) {
  std::vector<ScheduleRecord> schedules;
  for (const char* route : {"2", "100", "1", "11", "10", "C1", "2"}) {
    ScheduleRecord record;
    record.route = route;
    // The size before the push is the input position, which tells the two records of route 2
    // apart.
    record.headway = static_cast<std::uint8_t>(schedules.size());
    schedules.push_back(record);
  }
  sort_schedules(schedules);
  std::vector<std::string> routes;
  for (const auto& s : schedules) routes.push_back(s.route.str() + "#" + std::to_string(s.headway));
  // Routes compare as text, not as numbers: 100 precedes 11 because its second character is
  // smaller, and digits precede C.
  EXPECT_EQ(routes, (std::vector<std::string>{"1#2", "10#4", "100#1", "11#3", "2#0", "2#6", "C1#5"}));
}

TEST(SortPointIndex, ByTheNamesOfThePointsReferredTo) {
  const std::vector<Name> names = {"symphony hall", "fenway park", "delete123", "aquarium"};
  std::vector<PointIndexEntry> entries;
  // With four names, 0, 77 and -3 refer to no point. Numbers 4, 2 and 1 mean aquarium, fenway park
  // and symphony hall, which is their sorted order.
  for (int n : {1, 2, 4, 0, 77, -3}) entries.push_back({static_cast<std::int16_t>(n)});
  sort_point_index(entries, names);
  std::vector<int> order;
  for (const auto& e : entries) order.push_back(e.record_number);
  // Unknown record numbers sort as empty names, in their old order.
  EXPECT_EQ(order, (std::vector<int>{0, 77, -3, 4, 2, 1}));
}

}  // namespace
}  // namespace zolk

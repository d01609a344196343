#include "planner/bus_info.h"

#include <gtest/gtest.h>

#include "common/data_tables.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "planner/info_screen_network.h"
#include "planner/info_screen_testing.h"
#include "planner/menu.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

TEST(ScheduleTime, TwelveHourClockWithoutColon) {
  struct Case {
    int time;
    const char* shown;
  };
  for (auto [time, shown] : {Case{1215, "1215 AM"}, Case{1201, "1201 AM"}, Case{1200, "1200 PM"},
                             Case{1145, "1145 PM"}, Case{200, "200 PM"}, Case{199, "199 AM"}, Case{100, "100 AM"},
                             Case{0, "0 AM"}})
    EXPECT_EQ(schedule_time_text(time), shown) << time;
}

class BusInfo : public InfoScreenTest {
 protected:
  // Runs the screen for the route typed (or, with "", the suggested one
  // confirmed); `after` answers what follows (the timetable pages).
  void run(bool rail, const std::string& typed, const std::string& after = "") {
    load(info_network(), typed + "{Enter}" + after);
    menu.suggested_route = "57";
    stop_was_listed = false;
    used_ = false;
    show_bus_info(rail, used_);
  }
  bool used_ = false;
};

TEST_F(BusInfo, RouteWithEveningAndWeekendService) {
  // The suggested route confirmed; then the announcement and both pages.
  run(false, "", "{Enter}{Enter}{Enter}");
  EXPECT_TRUE(used_);
  EXPECT_TRUE(stop_was_listed);
  EXPECT_EQ(at(60, 4, 20), "The No. 57          ");  // nine blanks, and the rest of the cleared row
  EXPECT_EQ(text(57, 6, 23), "Watertown Yard");
  EXPECT_EQ(text(57, 7, 23), " -to-");
  EXPECT_EQ(text(57, 8, 23), "Kenmore.");
  EXPECT_EQ(text(57, 9, 23), "----------------------");
  EXPECT_EQ(text(57, 10, 23), "Last run : 115 AM");
  EXPECT_EQ(text(57, 11, 23), "Last Sat.: 1245 AM");
  EXPECT_EQ(text(57, 12, 23), "");
  EXPECT_EQ(text(57, 13, 23), "");
  EXPECT_EQ(text(57, 14, 23), "Time between:  10 Min");
  // The stops in route order, the station marked.
  EXPECT_EQ(text(10, 3, 44), "Bus stops for No. 57    (T)=on subway");
  EXPECT_EQ(at(3, 4, 49), std::string(49, '\xC4'));
  EXPECT_EQ(text(10, 6, 44), "Watertown Yard");
  EXPECT_EQ(text(10, 7, 44), "Oak Square");
  EXPECT_EQ(text(10, 8, 44), "Union Square Allston");
  EXPECT_EQ(text(10, 9, 44), "Kenmore" + std::string(28, ' ') + "(T)");
  EXPECT_EQ(attribute(1, 1), 3);
  EXPECT_TRUE(keep_itinerary_area);
}

TEST_F(BusInfo, RouteWithoutWeekendService) {
  run(false, "59", "{Enter}{Enter}");
  EXPECT_EQ(text(57, 10, 23), "Last run : 630 PM");
  EXPECT_EQ(text(57, 11, 23), "NO SERVICE");
  EXPECT_EQ(text(57, 12, 23), "Sat,Sun or Holidays");
  EXPECT_EQ(text(57, 13, 23), "");
  EXPECT_EQ(text(57, 14, 23), "Time between:  30 Min");
}

TEST_F(BusInfo, RouteWithoutSundayService) {
  run(false, "47");
  EXPECT_EQ(text(57, 10, 23), "Last run : 1230 AM");
  EXPECT_EQ(text(57, 11, 23), "Last Sat.: 645 PM");
  EXPECT_EQ(text(57, 12, 23), "");
  EXPECT_EQ(text(57, 13, 23), "NO SERVICE Sun/Holiday");
  EXPECT_EQ(text(57, 14, 23), "Time between:  20 Min");
}

TEST_F(BusInfo, CommuterRailTypedWithALowerCaseC) {
  // The rail pages: announcement, c1 and c1y.
  run(true, "c1", "{Enter}{Enter}{Enter}");
  EXPECT_TRUE(used_);
  EXPECT_TRUE(blank(4, 56, 79));  // no "The No." line
  EXPECT_EQ(text(57, 6, 23), "North Station");
  EXPECT_EQ(text(57, 8, 23), "Fitchburg.");
  EXPECT_EQ(text(57, 11, 23), "Last Sat.: 0 AM");
  EXPECT_EQ(at(56, 13, 24), "WEEKEND SERVICEavailable");
  EXPECT_EQ(text(57, 14, 23), "Time between:  60 Min");
  EXPECT_EQ(text(10, 3, 44), "Stops for Commuter Rail   (T)=on subway");
  EXPECT_EQ(text(10, 6, 44), "North Station" + std::string(22, ' ') + "(T)");
  EXPECT_EQ(text(10, 8, 44), "Fitchburg");
}

TEST_F(BusInfo, PromptAndHintsOfTheRouteField) {
  run(true, "{Screen}59", "{Enter}{Enter}");
  auto screens = printed_screens();
  ASSERT_EQ(screens.size(), 1u);
  const auto& shown = screens[0];
  // The panel's rows up to its frame at column 80.
  auto panel = [&](int r) { return from_column(shown[r - 1], 56).substr(0, 24); };
  EXPECT_EQ(panel(6), " Commuter Rail          ");
  EXPECT_EQ(panel(7), " Commuter Number :57    ");
  EXPECT_EQ(panel(8), " (enter C and 1-17      ");
  EXPECT_EQ(panel(9), "    for commuter rail   ");
  // The rail list under it.
  EXPECT_EQ(from_column(shown[2], 3).substr(0, 35), "List of commuter rail routes to see");
}

TEST_F(BusInfo, RouteThatDoesNotExistIsSaidInTheFrameBesideTheMap) {
  struct Case {
    bool rail;
    const char* typed;
    const char* said;
  };
  for (const Case& c : {Case{false, "999", "Route 999 is not known."}, Case{true, "c99", "Route C99 is not known."}}) {
    SCOPED_TRACE(c.typed);
    run(c.rail, c.typed);
    EXPECT_FALSE(used_);
    EXPECT_FALSE(stop_was_listed);
    EXPECT_TRUE(route_not_known);
    EXPECT_EQ(text(4, 4, 50), c.said);
    EXPECT_EQ(text(4, 6, 50), "It is no bus route or commuter rail line of the");
    EXPECT_EQ(text(4, 10, 50), "on the Place screen of the menu.");
    for (int r : {2, 3, 5, 8, 11, 22}) EXPECT_TRUE(blank(r, 2, 53)) << r;
    EXPECT_EQ(at(1, 1, 1), "\xC9");
    EXPECT_EQ(attribute(1, 1), 3);
    EXPECT_EQ(at(55, 2, 1), "\xC9");  // the map's frame over the panel
    EXPECT_TRUE(blank(6, 57, 60));
    network_.unload();
  }
}

// A line with stops but no schedule (C2), the hidden code or an empty field
// name no unknown route.
TEST_F(BusInfo, OnlyARouteWithNeitherScheduleNorStopsIsUnknown) {
  struct Case {
    bool rail;
    const char* typed;
    bool listed;
  };
  for (const Case& c : {Case{true, "c2", true}, Case{false, "QV", false}, Case{false, "{Esc}{Esc}", false}}) {
    SCOPED_TRACE(c.typed);
    run(c.rail, c.typed, "{Enter}{Enter}");
    EXPECT_FALSE(route_not_known);
    EXPECT_EQ(stop_was_listed, c.listed);
    EXPECT_EQ(text(4, 4, 50).find("is not known"), std::string::npos);
    network_.unload();
  }
}

TEST_F(BusInfo, Route354IsShownWithTheStopsOf353) {
  run(false, "354");
  EXPECT_EQ(text(60, 4, 20), "The No. 354");
  EXPECT_EQ(text(57, 10, 23), "Last run : 730 PM");
  EXPECT_EQ(text(57, 14, 23), "Time between:  35 Min");
  EXPECT_EQ(text(57, 6, 23), "Burlington Mall");
  EXPECT_EQ(text(57, 8, 23), "Bowdoin.");
  EXPECT_EQ(text(10, 6, 44), "Burlington Mall");
}

TEST_F(BusInfo, StopComingAgainLeavesItsRowEmpty) {
  load(info_network());
  // 59's record at oak square made a sixth stop of 57 that comes back there.
  int again = 0;
  for (int i = 1; i <= data_tables.route_stop_count; ++i)
    if (data_tables.route_stops[i].route == "59" && stop_name_of(i) == "oak square") again = i;
  ASSERT_NE(again, 0);
  data_tables.route_stops[again].route = "57";
  data_tables.route_stops[again].place = 200;
  for (int i = 1; i <= data_tables.route_stop_count; ++i)
    if (data_tables.route_stops[i].route == "59" && stop_name_of(i) == "watertown square") {
      data_tables.route_stops[i].route = "57";
      data_tables.route_stops[i].place = 201;
    }
  bool used = false;
  show_route_stops("57", used);
  EXPECT_TRUE(used);
  EXPECT_EQ(text(10, 7, 44), "Oak Square");
  EXPECT_EQ(text(10, 10, 44), "");
  EXPECT_EQ(text(10, 11, 44), "Watertown Square");
}

TEST_F(BusInfo, LongRouteStopsAtTheFramesBottom) {
  run(false, "86");  // a second page only: no page is shown
  EXPECT_EQ(text(10, 6, 44), "Road 101");
  EXPECT_EQ(text(10, 22, 44), "Road 117");
  EXPECT_EQ(at(10, 23, 1), "\xCD");
  EXPECT_EQ(text(57, 10, 23), "Last run : 1145 PM");
}

TEST_F(BusInfo, EmptyFieldOrHiddenCodeLeaveTheFrameEmpty) {
  for (const char* typed : {"{Esc}{Esc}", "QV{Enter}{Enter}"}) {
    SCOPED_TRACE(typed);
    load(info_network(), std::string(typed) + "{Enter}");
    menu.suggested_route = "57";
    bool used = true;
    show_bus_info(false, used);
    EXPECT_FALSE(used);
    for (int r = 2; r <= 22; ++r) EXPECT_TRUE(blank(r, 2, 53)) << r;
    EXPECT_EQ(attribute(1, 1), 3);
    network_.unload();
  }
}

}  // namespace
}  // namespace zolk::testing

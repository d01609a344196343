// The information screens as the menu opens them: the panels beside its lists,
// the route avoidance dialog with its status row, and the screens it leaves
// standing when it closes.
#include <gtest/gtest.h>

#include "common/rider_options.h"
#include "planner/info_screen_network.h"
#include "planner/info_screen_testing.h"
#include "planner/menu.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

class MenuScreens : public InfoScreenTest {
 protected:
  void run(const std::string& keys) {
    load(info_network(), keys);
    open_menu();
    shown_ = printed_screens();
  }
  // Columns from..to of a row of printed screen n.
  std::string printed(std::size_t n, int r, int from, int to) const {
    if (n >= shown_.size()) return "<no screen " + std::to_string(n) + ">";
    std::string rest = from_column(shown_[n][static_cast<std::size_t>(r - 1)], from);
    std::string cut;
    int column = from;
    for (std::size_t i = 0; i < rest.size() && column <= to; ++i) {
      cut += rest[i];
      if (i + 1 >= rest.size() || (static_cast<unsigned char>(rest[i + 1]) & 0xC0) != 0x80) ++column;
    }
    return cut.substr(0, cut.find_last_not_of(' ') + 1);
  }
  std::vector<std::vector<std::string>> shown_;
};

TEST_F(MenuScreens, PointsListDetailsFollowTheHighlightAndStayOnAPageTurn) {
  // Metro, Points; the highlight onto the first and second points; next page.
  run("m{Down}{Down}{Down}{Down}{Enter}{Down}{Down}{Screen}{Down}{Screen}{PgDn}{Screen}{Esc}{Esc}{Esc}");
  ASSERT_EQ(shown_.size(), 3u);
  EXPECT_EQ(printed(0, 5, 2, 55), " Allston Point 11 at Union Square Allston");
  EXPECT_EQ(printed(0, 6, 2, 55), ".");
  EXPECT_EQ(printed(1, 5, 2, 55), " Allston Point 12 at Union Square Allston");
  EXPECT_EQ(printed(2, 5, 2, 55), " Allston Point 12 at Union Square Allston");
}

TEST_F(MenuScreens, StationAddressOfTheGreenBranchesAndItsClearingOnAPageTurn) {
  struct Case {
    const char* line_keys;  // onto the line in the Subway submenu
    const char* station;    // the first of the list's second page
    const char* address;
  };
  // The B list starts after the trunk's fourth station, the C list after its second.
  for (const Case& c : {Case{"", "Copley", "50 Huntington Avenue"}, Case{"{Down}", "BU East", "665 Commonwealth Avenue"},
                        Case{"{Down}{Down}", "Kenmore", "500 Beacon Street"}}) {
    SCOPED_TRACE(c.address);
    run(std::string("s") + c.line_keys + "{Enter}{PgDn}{Down}{Down}{Screen}{PgDn}{Screen}{Esc}{Esc}{Esc}");
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(printed(0, 4, 3, 55), c.station);
    EXPECT_EQ(printed(0, 5, 3, 55), "is at or near");
    EXPECT_EQ(printed(0, 6, 2, 55), c.address);
    for (int r = 3; r <= 7; ++r) EXPECT_EQ(printed(1, r, 2, 55), "") << r;
    network_.unload();
  }
}

TEST_F(MenuScreens, RouteAvoidanceShowsItsStatusRow) {
  struct Case {
    const char* answer;
    const char* status;
    const char* ignored;
    bool subway;
  };
  for (const Case& c : {Case{"{Enter}", "Not Subway", "   ", true}, Case{"57{Enter}", "Ignore 57", "57", false},
                        Case{"{Esc}{Esc}", "", "   ", false}}) {
    SCOPED_TRACE(c.answer);
    // Options, Ignore It; the dialog as it asks, then the answer.
    run(std::string("o{Down}{Down}{Down}{Enter}{Screen}") + c.answer + "{Esc}{Esc}");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(printed(0, 7, 57, 79), "BUS TO IGNORE?");
    EXPECT_EQ(printed(0, 8, 57, 79), "'s' to ignore subway");
    EXPECT_EQ(printed(0, 10, 57, 79), "Enter Bus Number:S");
    EXPECT_EQ(text(57, 21, 10), c.status);
    EXPECT_EQ(options.ignored_route.view(), c.ignored);
    EXPECT_EQ(options.ignore_subway, c.subway);
    network_.unload();
  }
}

TEST_F(MenuScreens, BusInfoStaysWhenTheMenuCloses) {
  // The route of the last trip offered and confirmed; the announcement and two pages.
  load(info_network(), "b{Enter}{Enter}{Enter}{Enter}");
  menu.suggested_route = "57";
  open_menu();
  EXPECT_TRUE(menu.screen_used);
  EXPECT_EQ(text(10, 6, 44), "Watertown Yard");
}

TEST_F(MenuScreens, UnknownRouteIsStillSaidWhenTheMenuCloses) {
  run("b999{Enter}");
  EXPECT_TRUE(menu.screen_used);
  EXPECT_EQ(text(4, 4, 50), "Route 999 is not known.");
  for (int r : {2, 3, 5, 11, 22}) EXPECT_TRUE(blank(r, 2, 53)) << r;
}

TEST_F(MenuScreens, PlaceScreenFromTheBarAndStraightFromTheRequestLine) {
  run("phaymarket{Enter}");
  EXPECT_EQ(text(2, 6, 52), "        E GREEN   LINE SUBWAY");
  load(info_network());
  menu.place_request = true;
  menu.typed_place = "oak square";
  open_menu();
  EXPECT_EQ(text(2, 6, 52), "No. 57 Watertown Yard      No. 57 Kenmore");
}

}  // namespace
}  // namespace zolk::testing

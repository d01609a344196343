// The information screens in the interactive planner, reached as a rider
// reaches them: from the trip request line and its menu.
#include <gtest/gtest.h>

#include "planner/info_screen_network.h"
#include "tests/fixture.h"
#include "tests/planner_screens.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

// The data is built once and shared by all the tests, each of which starts its own planner on it.
// A script yields one screen for each {Screen} key, in order, and cut takes a piece of one row.
// Blanks at the end of the piece are dropped and those at its start are kept, as the expected
// texts show.
class InfoScreensEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = make_fixture_dir(info_network()); }
  static void TearDownTestSuite() { remove_fixture_dir(dir_); }

  static std::vector<std::string> run(const std::string& keys) { return planner_screens(dir_, keys); }
  static std::string cut(const std::string& screen, int row, int from, int to) {
    return screen_cut(screen, row, from, to);
  }
  static std::string dir_;
};
std::string InfoScreensEndToEnd::dir_;

TEST_F(InfoScreensEndToEnd, BusInfoOffersTheRouteOfTheLastTrip) {
  // The first two entries plan a trip, whose route 57 the bus screen then offers. The screens are
  // taken at the prompt, after Enter accepts the offer, and after three more Enters have gone
  // through the pages.
  auto screens = run("oak square{Enter}kenmore{Enter}{Alt-M}b{Screen}{Enter}{Screen}{Enter}{Enter}{Enter}{Screen}");
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(cut(screens[0], 7, 57, 79), "Enter Bus Number:57");
  // Enter alone shows 57: its summary and stops, and the first page announced.
  EXPECT_EQ(cut(screens[1], 4, 57, 79), "   The No. 57");
  EXPECT_EQ(cut(screens[1], 10, 57, 79), "Last run : 115 AM");
  EXPECT_EQ(cut(screens[1], 7, 10, 53), "Oak Square");
  EXPECT_EQ(cut(screens[1], 22, 20, 53), "Enterto continue");
  // After the pages the information stays, the menu gone.
  EXPECT_EQ(cut(screens[2], 7, 10, 53), "Oak Square");
  // The row that held the prompt to continue is blank again, which shows that the paging is over.
  EXPECT_EQ(cut(screens[2], 22, 20, 53), "");
  EXPECT_EQ(cut(screens[2], 24, 6, 52), "WHERE STARTING: oak square");
}

TEST_F(InfoScreensEndToEnd, CommuterListsTheLinesThenShowsTheOneTyped) {
  // The Enters after the last {Screen} leave the information again; no screen is taken of them.
  auto screens = run("{Alt-M}c{Screen}c12{Enter}{Screen}{Enter}{Enter}{Enter}");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(cut(screens[0], 3, 3, 53), "List of commuter rail routes to see");
  EXPECT_EQ(cut(screens[0], 15, 3, 53), "C12  South Station to Framingham");
  EXPECT_EQ(cut(screens[1], 3, 10, 53), "Stops for Commuter Rail   (T)=on subway");
  EXPECT_EQ(cut(screens[1], 13, 56, 79), "WEEKEND SERVICEavailable");
}

TEST_F(InfoScreensEndToEnd, F2ShowsThePlaceTypedSoFar) {
  auto screens = run("Haymarket{F2}{Screen}");
  ASSERT_EQ(screens.size(), 1u);
  // The first 11 characters are a blank, the 9 letters of "Haymarket" and a blank. The rest of the
  // row is left unchecked.
  EXPECT_EQ(cut(screens[0], 1, 3, 53).substr(0, 11), " Haymarket ");
  EXPECT_EQ(cut(screens[0], 6, 2, 53), "        E GREEN   LINE SUBWAY");
  EXPECT_EQ(cut(screens[0], 8, 2, 53), "        ORANGE    LINE SUBWAY");
}

TEST_F(InfoScreensEndToEnd, PlaceNotFoundIsSaidOnThePlaceScreen) {
  auto screens = run("{Alt-M}pnowhere plaza{Enter}{Screen}");
  ASSERT_EQ(screens.size(), 1u);
  // The name is typed in small letters and comes back with capitals, so the message shows the
  // planner's form of it.
  EXPECT_EQ(cut(screens[0], 4, 4, 53), "\"Nowhere Plaza\" was not found.");
}

TEST_F(InfoScreensEndToEnd, IgnoringTheSubwayShowsInTheStatusRow) {
  // Options, Ignore It, Enter on the offered "S"; then a route instead.
  auto screens = run("{Alt-M}o{Down}{Down}{Down}{Enter}{Enter}{Esc}{Esc}{Screen}"
                     "{Alt-M}o{Down}{Down}{Down}{Enter}59{Enter}{Esc}{Esc}{Screen}");
  ASSERT_EQ(screens.size(), 2u);
  // Both ends of the range count: columns 57 to 66 are ten cells, just enough for "Not Subway".
  EXPECT_EQ(cut(screens[0], 21, 57, 66), "Not Subway");
  // Both choices are made in one run, so this also shows that typing 59 over the offered "S"
  // replaces the earlier choice in the status row.
  EXPECT_EQ(cut(screens[1], 21, 57, 66), "Ignore 59");
}

}  // namespace
}  // namespace zolk::testing

// What the rider reads on the interactive planner's screens when something is
// not there: a route that is not known, the top row after a long itinerary
// heading, and the known places offered beside the failure notice.
#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "tests/notice_box.h"
#include "tests/planner_screens.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

const std::string banner = "        ...ZOLK The Bus";

// Two routes with long stop names that reach the subway at harvard and at
// forest hills: a trip between their far ends has a heading wider than the
// frame, on row 1 beside the banner.
FixtureSources long_names_network() {
  return {
      {"routes/71.txt",
       "last bus: 1:15 am\nlast saturday bus: 12:45 am\nsunday service: yes\nheadway: 10\n"
       "Mount Auburn & Belmont Street | Watertown\nHarvard | Cambridge\n"},
      {"routes/30.txt", "Forest Hills | Jamaica Plain\nWashington & Walk Hill Street | Roslindale\n"},
      {"points.txt", "Arnold Arboretum | forest hills | trees\n"},
  };
}

const std::string long_trip = "mount auburn & belmont street{Enter}washington & walk hill street{Enter}";

class RiderScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = make_fixture_dir(long_names_network()); }
  static void TearDownTestSuite() { remove_fixture_dir(dir_); }

  static std::vector<std::string> run(const std::string& keys) { return planner_screens(dir_, keys); }
  static std::string cut(const std::string& screen, int row, int from, int to) {
    return screen_cut(screen, row, from, to);
  }
  static std::string dir_;
};
std::string RiderScreens::dir_;

TEST_F(RiderScreens, ScreensOverTheTopRowsPutTheBannerBack) {
  struct Case {
    const char* screen;
    const char* keys;  // from the request line after the trip
  };
  const Case cases[] = {
      {"place screen by F2", "{F2}"},
      {"place screen from the menu", "{Alt-M}p{Enter}"},
      {"bus info", "{Alt-M}b{Enter}"},
      {"bus info of an unknown route", "{Alt-M}b999{Enter}"},
      {"commuter", "{Alt-M}cc99{Enter}"},
      {"telephone", "{Alt-M}t"},
      {"about", "{Alt-M}a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    auto screens = run(long_trip + "{Screen}" + c.keys + "{Screen}");
    ASSERT_EQ(screens.size(), 2u);
    // The heading ran past the frame, over the banner.
    EXPECT_EQ(cut(screens[0], 1, 3, 80).substr(0, 33), " MOUNT AUBURN & BELMONT STREET to");
    EXPECT_NE(from_column(screen_row(screens[0], 1), 55), banner);
    EXPECT_EQ(from_column(screen_row(screens[1], 1), 55), banner);
  }
}

TEST_F(RiderScreens, AnUnknownRouteIsSaidInsideTheFrame) {
  struct Case {
    const char* keys;
    const char* said;
  };
  const Case cases[] = {
      {"{Alt-M}b999{Enter}", "Route 999 is not known."},
      {"{Alt-M}bx{Enter}", "Route x is not known."},
      {"{Alt-M}cc99{Enter}", "Route C99 is not known."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The screen as the request line waits again, the menu closed.
    auto screens = run(std::string(c.keys) + "{Screen}");
    ASSERT_EQ(screens.size(), 1u);
    const std::string& screen = screens[0];
    EXPECT_EQ(screen_row(screen, 1).rfind("╔══", 0), 0u);
    EXPECT_EQ(cut(screen, 4, 4, 53), c.said);
    EXPECT_EQ(cut(screen, 6, 4, 53), "It is no bus route or commuter rail line of the");
    EXPECT_EQ(cut(screen, 7, 4, 53), "data. Commuter rail lines are C1 to C17.");
    EXPECT_EQ(cut(screen, 9, 4, 53), "Check the number, or find the routes of a stop");
    EXPECT_EQ(cut(screen, 10, 4, 53), "on the Place screen of the menu.");
    EXPECT_EQ(cut(screen, 24, 6, 52), "WHERE STARTING:");
  }
  // A route that is known shows its stops instead.
  auto screens = run("{Alt-M}b71{Enter}{Screen}");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].find("is not known"), std::string::npos);
  EXPECT_EQ(cut(screens[0], 3, 10, 53), "Bus stops for No. 71    (T)=on subway");
  EXPECT_EQ(cut(screens[0], 6, 10, 53), "Mount Auburn & Belmont Street");
}

// The rows of the box under the failure notice (from row 17, inside its
// frame), up to its bottom frame; none when there is no box.
std::vector<std::string> box_rows(const std::string& screen) {
  std::vector<std::string> rows;
  if (screen_row(screen, 16).rfind("╔═", 0) != 0) return rows;
  for (int row = 17; row <= 23 && screen_row(screen, row).rfind("╚", 0) != 0; ++row) {
    std::string text = from_column(screen_row(screen, row), 3);
    text = text.substr(0, text.find("║"));
    rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  return rows;
}

TEST_F(RiderScreens, TheFailureNoticeNamesTheClosestKnownPlaces) {
  struct Case {
    const char* trip;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"mount auburn & belmont stret{Enter}harvard{Enter}",
       {"No place called \"mount auburn & belmont stret\"; did", "you mean: mount auburn & belmont street?"}},
      {"harvard{Enter}arnold arboretm{Enter}",
       {"No place called \"arnold arboretm\"; did you mean:", "arnold arboretum?"}},
      {"havard{Enter}forrest hills{Enter}",
       {"No place called \"havard\"; did you mean: harvard,", "harvard avenue?",
        "No place called \"forrest hills\"; did you mean:", "forest hills?"}},
      {"xyzzy{Enter}harvard{Enter}", {"No place called \"xyzzy\""}},
      // Known places that cannot be planned have nothing to offer.
      {"harvard{Enter}harvard{Enter}", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trip);
    auto screens = run("{Screen}" + std::string(c.trip) + "{Screen}{Enter}{Screen}");
    ASSERT_EQ(screens.size(), 3u);
    const std::string& notice = screens[1];
    EXPECT_EQ(notice_text(notice), "YOUR ROUTE NOT FOUND");
    EXPECT_TRUE(notice_frame_whole(notice)) << notice;
    EXPECT_EQ(box_rows(notice), c.rows) << notice;
    // The box goes with the notice: what it covered stands again.
    for (int row = 16; row <= 23; ++row) EXPECT_EQ(screen_row(screens[2], row), screen_row(screens[0], row)) << row;
  }
}

}  // namespace
}  // namespace zolk::testing

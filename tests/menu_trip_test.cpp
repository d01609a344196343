// The menu as a rider uses it from the trip request line: the options change
// the trips the planner finds, a place picked from a list fills the line, and
// Go and Reverse plan at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

// Bus 66 reaches kenmore but stops running in the evening; bus 39 reaches
// back bay every 30 minutes; C12 is a commuter rail line; 34E is a lettered
// route to forest hills.
FixtureSources network() {
  return {
      {"routes/66.txt",
       "last bus: 6 pm\nlast saturday bus: 6 pm\nsunday service: yes\nheadway: 10\n"
       "brighton mills | Allston Brighton\noak square | Allston Brighton\nkenmore | Central\n"},
      {"routes/39.txt",
       "last bus: 1 am\nlast saturday bus: 1 am\nsunday service: yes\nheadway: 30\n"
       "centre street | Jamaica Plain\njamaica plain monument | Jamaica Plain\nback bay | Central\n"},
      {"routes/34E.txt",
       "last bus: 1 am\nlast saturday bus: 1 am\nsunday service: yes\nheadway: 15\n"
       "walpole center | South Outer\nwest roxbury parkway | West Roxbury\nforest hills | Jamaica Plain\n"},
      {"routes/C12.txt", "south station | Central\nnewtonville | Newton\nwest newton | Newton\nframingham | West Outer\n"},
      {"points.txt", "Fenway Park | kenmore | Home of the Red Sox\n"},
  };
}

class MenuTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = make_fixture_dir(network()); }
  static void TearDownTestSuite() { remove_fixture_dir(dir_); }

  // Runs the planner with the keys and returns the screen shown at the
  // first {Screen}.
  static std::string screen_after(const std::string& keys) {
    ProgramResult run = run_program(program_path("planner"), {}, {{"ZOLK_KEYS", keys + "{Alt-X}"}}, dir_);
    EXPECT_EQ(run.status, 0) << keys << "\n" << run.err;
    std::vector<std::string> screens = run.screens();
    return screens.empty() ? "" : screens[0];
  }
  static std::string dir_;
};
std::string MenuTrip::dir_;

TEST_F(MenuTrip, EachOptionChangesTheTripsFound) {
  struct Case {
    const char* name;
    const char* option_keys;  // in the Options submenu
    const char* trip;         // the two names
    const char* leg;          // shown without the option, not with it
  };
  const std::vector<Case> cases = {
      {"evening", "{Down}{Enter}", "oak square{Enter}aquarium{Enter}", "Take the No.66"},
      {"short waits", "{Down}{Down}{Enter}", "centre street{Enter}aquarium{Enter}", "Take the No.39"},
      {"no commuter rail", "{Up}{Enter}", "south station{Enter}framingham{Enter}", "Commuter Rail"},
      // Ignore It: a lettered route, whatever its case, and the subway.
      {"ignored route", "{Up}{Up}{Enter}34e{Enter}", "walpole center{Enter}aquarium{Enter}", "Take the No.34E"},
      {"ignored subway", "{Up}{Up}{Enter}{Enter}", "oak square{Enter}aquarium{Enter}", "Take the GREEN Line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(dir_.empty());
    const std::string plain = screen_after(std::string(c.trip) + "{Screen}");
    EXPECT_NE(plain.find(c.leg), std::string::npos) << plain;
    const std::string with_option =
        screen_after(std::string("{Alt-M}o") + c.option_keys + "{Esc}{Esc}" + c.trip + "{Screen}");
    EXPECT_EQ(with_option.find(c.leg), std::string::npos) << with_option;
    EXPECT_NE(with_option, plain);
  }
  // The evening leaves routes with late service alone.
  const std::string evening = screen_after("{Alt-M}o{Down}{Enter}{Esc}{Esc}centre street{Enter}aquarium{Enter}{Screen}");
  EXPECT_NE(evening.find("Take the No.39"), std::string::npos) << evening;
}

TEST_F(MenuTrip, APlaceFromAListFillsTheLineAndGoPlansAtOnce) {
  // Metro, Boston, Allston Brighton: the third entry is brighton mills; then
  // the destination from the Subway list of the Blue line; Go.
  const std::string shown = screen_after(
      "{Alt-M}{Enter}{Enter}{Enter}{Down}{Down}{Down}{Down}{Enter}{Enter}"
      "{Alt-M}s{Up}{Enter}{PgDn}{Down}{Down}{Enter}{Enter}{Screen}");
  EXPECT_NE(shown.find("BRIGHTON MILLS to AQUARIUM"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Take the No.66"), std::string::npos) << shown;
}

TEST_F(MenuTrip, ReverseExchangesTheTwoNames) {
  const std::string shown = screen_after("oak square{Enter}aquarium{Enter}{Alt-M}r{Screen}");
  EXPECT_NE(shown.find("AQUARIUM to OAK SQUARE"), std::string::npos) << shown;
  const std::string again = screen_after("oak square{Enter}aquarium{Enter}{Alt-M}g{Screen}");
  EXPECT_NE(again.find("OAK SQUARE to AQUARIUM"), std::string::npos) << again;
}

}  // namespace
}  // namespace zolk::testing

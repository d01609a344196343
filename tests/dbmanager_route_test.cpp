// The route and stop editor of dbmanager, run in scripted mode on small
// fixtures: the copies read back as records and checked as the planner needs
// them, and the planner run on them once they are copied over the working set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/records.h"
#include "tests/manager_session.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

// Leaves the route with Esc (leave and commit, which waits for a key after a
// change), then HALT (which waits for a key after its commit) and the
// closing screen's key.
const std::string leave_and_halt = "{Esc}{Enter}h{Enter}{Enter}";
// For a session that changed nothing: neither Esc nor HALT waits for a further key, so one Enter
// for the closing screen is enough. The ending must fit the session, or its keys answer other
// questions than the ones meant.
const std::string leave_unchanged = "{Esc}h{Enter}";

// Runs route editing sessions and rebuilds the edited route from the copies, joining three tables:
// the stop records, the area entries at the same positions and the stop names. Tests compare that
// view, or the raw bytes where nothing may change, and let zolkdata check the copies as a whole.
// Route 47 of the sample serves most tests; it has three stops, at places 1, 3 and 9.
class RouteEditing : public ManagerSession {
 protected:
  void SetUp() override { use(sample_sources()); }
  // Every record of a route in "ralph.out" with its stop name and area entry.
  struct Stop {
    std::string name;
    RouteStopRecord record;
    StopAreaRecord area;
  };
  // Collects the records of one route in order of place, which need not be their order in the
  // file. The position in the result is therefore not a record number.
  std::vector<Stop> route_out(const std::string& route) const {
    auto stops = records<RouteStopRecord>("ralph.out");
    auto areas = records<StopAreaRecord>("norton.out");
    // A session need not leave a "cramdon.out"; without one the stop numbers are looked up in the
    // working file.
    auto names = records<StopNameRecord>(fs::exists(path("cramdon.out")) ? "cramdon.out" : "cramdon.drv");
    std::vector<Stop> found;
    for (std::size_t n = 0; n < stops.size(); ++n) {
      if (stops[n].route != route) continue;
      // Stop numbers count from 1. One outside the table falls through to the "station" form, such
      // as "station 9/0", and so shows up in a comparison instead of reading past the names.
      std::string name = stops[n].line == 9 && stops[n].stop_number >= 1 &&
                                 static_cast<std::size_t>(stops[n].stop_number) <= names.size()
                             ? names[static_cast<std::size_t>(stops[n].stop_number - 1)].name.str()
                             : "station " + std::to_string(stops[n].line) + "/" + std::to_string(stops[n].stop_number);
      // The area entry belongs to the stop record at the same position. If the area file is
      // shorter, a default entry stands in.
      found.push_back({name, stops[n], n < areas.size() ? areas[n] : StopAreaRecord{}});
    }
    // Stable, so stops that share a place keep their order in the file.
    std::stable_sort(found.begin(), found.end(), [](const Stop& a, const Stop& b) { return a.record.place < b.record.place; });
    return found;
  }
  std::vector<int> places_out(const std::string& route) const {
    std::vector<int> places;
    for (const Stop& stop : route_out(route)) places.push_back(stop.record.place);
    return places;
  }
  void expect_sound_copies() const {
    ProgramResult check = zolkdata({"check", "--out", "."});
    EXPECT_EQ(check.status, 0) << check.out;
  }
};

TEST_F(RouteEditing, AddsAStopWithItsNamePlaceEndMarkAreaAndCity) {
  // The end mark m is a single key without Enter; the name, place, area and city each end with
  // Enter.
  ProgramResult run = manager("e47{Enter}aWalnut St{Enter}m5{Enter}1{Enter}3{Enter}" + leave_and_halt);
  EXPECT_EQ(run.status, 0) << run.err;
  auto names = records<StopNameRecord>("cramdon.drv");
  // The sample has four stop names, so the new one is the fifth, which is also the stop number
  // expected below.
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[4].name, "walnut street");  // the suffix expanded, appended after the last
  EXPECT_EQ(bytes("cramdon.out"), bytes("cramdon.drv"));
  auto route = route_out("47");
  ASSERT_EQ(route.size(), 4u);
  // Place 5 falls between the old places 3 and 9, which makes the new stop the third of four.
  EXPECT_EQ(route[2].name, "walnut street");
  EXPECT_EQ(route[2].record.line, 9);
  EXPECT_EQ(route[2].record.stop_number, 5);
  EXPECT_EQ(route[2].record.subway, 0);
  EXPECT_EQ(route[2].record.place, 5);
  EXPECT_EQ(route[2].record.end_mark, 'm');
  EXPECT_EQ(route[2].area.area, 1);
  EXPECT_EQ(route[2].area.city, 3);
  expect_sound_copies();
}

TEST_F(RouteEditing, TheNoteOfARouteNotFoundIsGoneFromTheMainMenu) {
  ProgramResult run = manager("e99{Enter}{Screen}{Esc}{Screen}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(from_column(screen_row(screens[0], 25), 55), "Route No. 99 not found!");
  EXPECT_NE(screens[1].find("ZOLK BASE MAIN MENU"), std::string::npos);
  EXPECT_EQ(screen_row(screens[1], 25), "");
}

TEST_F(RouteEditing, AStationNameTakesTheSubwaysNumbersOnANewRoute) {
  Bytes names_before = bytes("cramdon.drv");
  // The first stop is a station and the second is already in the name table, so neither may add a
  // name. At the second stop the screen is taken at the area question, and two Enters accept the
  // proposed area and city.
  ProgramResult run = manager("e99{Enter}{Screen}apark street{Enter}s1{Enter}1{Enter}2{Enter}"
                              "aDudley Square{Enter}e7{Enter}{Screen}{Enter}{Enter}" + leave_and_halt);
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(from_column(screen_row(screens[0], 25), 55), "Route No. 99 not found!");
  // A stop that already serves a route proposes its area and city.
  EXPECT_NE(screens[1].find("AREA #?:"), std::string::npos);
  // The area field already holds the 1 that Dudley Square has on its other routes.
  EXPECT_EQ(screen_row(screens[1], 24), "1");
  EXPECT_EQ(bytes("cramdon.drv"), names_before);
  auto route = route_out("99");
  ASSERT_EQ(route.size(), 2u);
  EXPECT_EQ(route[0].record.line, 6);  // the last line in line order holding "park street"
  EXPECT_EQ(route[0].record.subway, 1);
  EXPECT_EQ(route[0].record.end_mark, 's');
  EXPECT_EQ(route[1].name, "dudley square");
  EXPECT_EQ(route[1].area.area, 1);  // Roxbury, as for routes 1 and 47
  EXPECT_EQ(route[1].area.city, 7);
  expect_sound_copies();
}

TEST_F(RouteEditing, EditsAStopsNameEndMarkPlaceAndArea) {
  // Two word steps take the cursor to the end of "brookline street", and the backspaces clear its
  // 16 characters before the new name is typed. In the place, area and city fields one backspace
  // removes the single digit offered, here 3 for the place.
  ProgramResult run = manager("e47{Enter}e2{Enter}{Ctrl-Right}{Ctrl-Right}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}"
                              "Elm Street{Enter}x{Bksp}200{Enter}{Bksp}2{Enter}{Bksp}3{Enter}" + leave_and_halt);
  EXPECT_EQ(run.status, 0) << run.err;
  auto route = route_out("47");
  ASSERT_EQ(route.size(), 3u);
  // Place 200 moves the stop behind the one at place 9, so it is now third although it was edited
  // as number 2.
  EXPECT_EQ(route[2].name, "elm street");
  EXPECT_EQ(route[2].record.end_mark, 'm');  // kept: x is no end mark
  EXPECT_EQ(route[2].record.place, 200);     // all three digits
  EXPECT_EQ(route[2].area.area, 2);
  EXPECT_EQ(route[2].area.city, 3);
  EXPECT_EQ(records<StopNameRecord>("cramdon.drv").back().name, "elm street");
  expect_sound_copies();
}

// A stop's name stands in its field to be edited, not only replaced; the end
// mark question shows whose mark it is.
TEST_F(RouteEditing, TheNameOfAStopIsEditedInPlace) {
  // Two steps right and Del take the third letter out of "brookline street". The Enters after the
  // screen keep the end mark, place, area and city.
  ProgramResult run = manager("e47{Enter}e2{Enter}{Right}{Right}{Del}{Enter}{Screen}{Enter}{Enter}{Enter}{Enter}" +
                              leave_and_halt);
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 1u);
  EXPECT_EQ(screen_row(screens[0], 23), "For brokline street:");
  EXPECT_EQ(screen_row(screens[0], 24), "<S>tart <M>iddle or <E>nd of route?");
  EXPECT_EQ(screen_row(screens[0], 25), "Currently m");
  auto route = route_out("47");
  ASSERT_EQ(route.size(), 3u);
  EXPECT_EQ(route[1].name, "brokline street");
  expect_sound_copies();
}

TEST_F(RouteEditing, EnterAtEveryEditPromptKeepsTheStopAsItWas) {
  // A station, a stop of one route and a stop of two: each offers what it holds.
  for (const char* index : {"1", "2", "3"}) {
    // The x at the end mark question is no valid mark and leaves the old one. The other prompts
    // get Enter alone, so each must store exactly the value it offered.
    ProgramResult run = manager(std::string("e47{Enter}e") + index + "{Enter}{Enter}x{Enter}{Enter}{Enter}" + leave_and_halt);
    EXPECT_EQ(run.status, 0) << index << run.err;
    EXPECT_EQ(bytes("ralph.out"), bytes("ralph.drv")) << index;
    EXPECT_EQ(bytes("norton.out"), bytes("norton.drv")) << index;
    EXPECT_EQ(bytes("cramdon.out"), bytes("cramdon.drv")) << index;
    EXPECT_EQ(records<StopNameRecord>("cramdon.drv").size(), 4u) << index;
  }
}

TEST_F(RouteEditing, AnAreaAndCityNeverSetShowAsNotSet) {
  // Zeros of the same length keep one area entry for each stop record while clearing every area
  // and city.
  write("norton.drv", Bytes(bytes("norton.drv").size(), 0));
  ProgramResult run = manager("e47{Enter}e{Screen}{Enter}" + leave_unchanged);
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 1u);
  EXPECT_EQ(from_column(screen_row(screens[0], 4), 57).substr(0, 9), "  not set");
  EXPECT_EQ(from_column(screen_row(screens[0], 4), 68).substr(0, 8), " not set");
}

TEST_F(RouteEditing, DeletesAStopAndTheLinksCloseOverIt) {
  // The second stop, at place 3, goes; the stops at places 1 and 9 remain.
  ProgramResult run = manager("e47{Enter}d2{Enter}" + leave_and_halt);
  EXPECT_EQ(run.status, 0) << run.err;
  auto route = route_out("47");
  ASSERT_EQ(route.size(), 2u);
  EXPECT_EQ(route[0].name, "station 6/5");  // central
  EXPECT_EQ(route[1].name, "dudley square");
  // Both tables lose one record of ten. If just one of them shrank, the stops after the gap would
  // be paired with the area entries of others.
  EXPECT_EQ(records<RouteStopRecord>("ralph.out").size(), 9u);
  EXPECT_EQ(records<StopAreaRecord>("norton.out").size(), 9u);
  expect_sound_copies();
}

TEST_F(RouteEditing, AltXInAPromptStillCommitsTheChangedRoutes) {
  for (const char* end : {"{Alt-X}", "{F6}"}) {
    // A new fixture for each key, so that the second run again starts with three stops and the
    // "cramdon.out" looked for below can come from that run alone.
    use(sample_sources());
    // The last e opens the index prompt, and the program is ended from there with the deletion not
    // yet committed.
    ProgramResult run = manager(std::string("e47{Enter}d2{Enter}e") + end + "{Enter}");
    EXPECT_EQ(run.status, 0) << end << run.err;
    EXPECT_EQ(route_out("47").size(), 2u) << end;
    EXPECT_TRUE(exists("cramdon.out")) << end;
    expect_sound_copies();
    ASSERT_FALSE(run.screens().empty());
    EXPECT_EQ(screen_row(run.screens().back(), 24), "Press any key to finish now....");
  }
}

TEST_F(RouteEditing, ShiftsThePlacesOfAStretch) {
  struct Case {
    const char* keys;
    std::vector<int> places;
  };
  // Each result is worked out from places 1, 3 and 9. Up by 5 from the second stop gives 3 + 5 = 8
  // and 9 + 5 = 14. Down by 5 from the first would give -4 and -2, so these two stay, and 9 - 5 =
  // 4.
  const Case cases[] = {
      {"n2{Enter}i5{Enter}", {1, 8, 14}},
      {"n1{Enter}d5{Enter}", {1, 3, 4}},  // results below 0 keep their place
      {"n1{Enter}x", {1, 3, 9}},          // neither I nor D
  };
  for (const Case& c : cases) {
    // The third case changes nothing, so its session must end with the shorter run of keys.
    bool changes = c.places != std::vector<int>{1, 3, 9};
    ProgramResult run = manager(std::string("e47{Enter}") + c.keys + (changes ? leave_and_halt : leave_unchanged));
    EXPECT_EQ(run.status, 0) << c.keys << run.err;
    EXPECT_EQ(places_out("47"), c.places) << c.keys;
  }
}

TEST_F(RouteEditing, BadAnswersAreNamedAndChangeNothing) {
  struct Case {
    const char* keys;
    const char* complaint;
  };
  // The index may go up to 3 because route 47 has three stops. In the last case the index is valid
  // and the amount, 21, is one over its limit.
  const Case cases[] = {
      {"e0{Enter}", "Index: a number 1 to 3"},
      {"e-1{Enter}", "Index: a number 1 to 3"},
      {"d4{Enter}", "Index: a number 1 to 3"},
      {"nx{Enter}", "Index: a number 1 to 3"},
      {"n1{Enter}i21{Enter}", "Change: a number 1 to 20"},
  };
  for (const Case& c : cases) {
    // The notice, then the question again, given up with Esc.
    ProgramResult run = manager(std::string("e47{Enter}") + c.keys + "{Screen}{Enter}{Esc}" + leave_unchanged);
    EXPECT_EQ(run.status, 0) << c.keys << run.err;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), 1u) << c.keys;
    EXPECT_NE(screens[0].find(c.complaint), std::string::npos) << c.keys << "\n" << screens[0];
    EXPECT_EQ(bytes("ralph.out"), bytes("ralph.drv")) << c.keys;
    EXPECT_EQ(bytes("norton.out"), bytes("norton.drv")) << c.keys;
    EXPECT_EQ(records<StopNameRecord>("cramdon.drv").size(), 4u) << c.keys;
  }
}

// A new stop's place, area and city take no wrong answer: it is named and
// asked again, and the stop gets what is answered then.
TEST_F(RouteEditing, BadAnswersForANewStopAreNamedAndAskedAgain) {
  struct Case {
    const char* keys;
    const char* complaint;
    // The answers from the refused question onwards: after a wrong area the place already given
    // stands, so just the area and city follow.
    const char* answers_then;
    int place, area, city;
  };
  const Case cases[] = {
      {"m256{Enter}", "Place: a number 1 to 255", "7{Enter}2{Enter}3{Enter}", 7, 2, 3},
      {"m0{Enter}", "Place: a number 1 to 255", "7{Enter}2{Enter}3{Enter}", 7, 2, 3},
      {"m5{Enter}5{Enter}", "Area: a number 1 to 4", "2{Enter}3{Enter}", 5, 2, 3},
      {"m5{Enter}4{Enter}8{Enter}", "City: a number 1 to 7", "3{Enter}", 5, 4, 3},
  };
  for (const Case& c : cases) {
    ProgramResult run = manager(std::string("e47{Enter}aOak Road{Enter}") + c.keys + "{Screen}{Enter}" +
                                c.answers_then + leave_and_halt);
    EXPECT_EQ(run.status, 0) << c.keys << run.err;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), 1u) << c.keys;
    EXPECT_NE(screens[0].find(c.complaint), std::string::npos) << c.keys << "\n" << screens[0];
    // Without this flag the test would pass if the stop were missing, since the loop would then
    // compare nothing.
    bool stored = false;
    for (const Stop& stop : route_out("47")) {
      if (stop.name != "oak road") continue;
      stored = true;
      EXPECT_EQ(stop.record.place, c.place) << c.keys;
      EXPECT_EQ(stop.area.area, c.area) << c.keys;
      EXPECT_EQ(stop.area.city, c.city) << c.keys;
    }
    EXPECT_TRUE(stored) << c.keys;
  }
}

// Enter alone at a new stop's place, area and city gives 1 each.
TEST_F(RouteEditing, AnEmptyPlaceAreaOrCityCountsAsOne) {
  // After the end mark, one Enter each leaves the place, area and city empty.
  ProgramResult run = manager("e47{Enter}aWalnut St{Enter}m{Enter}{Enter}{Enter}" + leave_and_halt);
  EXPECT_EQ(run.status, 0) << run.err;
  bool stored = false;
  // Looked up by name, because place 1 is shared with the first stop of the route and the position
  // in the list would depend on how the tie falls.
  for (const Stop& stop : route_out("47")) {
    if (stop.name != "walnut street") continue;
    stored = true;
    EXPECT_EQ(stop.record.place, 1);
    EXPECT_EQ(stop.area.area, 1);
    EXPECT_EQ(stop.area.city, 1);
  }
  EXPECT_TRUE(stored);
  expect_sound_copies();
}

// Adds routes named after their number of stops, so route 19 has 19. The stops are numbered too,
// which lets a test tell from a row of the list whether the index and the name belong together.
FixtureSources with_long_routes() {
  FixtureSources sources = sample_sources();
  // 17, 18 and 19 lie around the size of the list window, 22 needs a second page, and 29 and 30
  // lie on either side of the longest route that can be edited.
  for (int length : {17, 18, 19, 22, 29, 30}) {
    std::string route;
    for (int n = 1; n <= length; ++n) route += "Elm Street " + std::to_string(n) + " | Cambridge\n";
    sources["routes/" + std::to_string(length) + ".txt"] = route;
  }
  return sources;
}

// Columns 2 to 53 of a screen row, left of the route menu, padded with blanks.
std::string left_of_menu(const std::string& screen, int row) {
  // The blanks are added before the cut, so a short or empty row also gives exactly 52 characters
  // and can be compared with a blank row.
  return (from_column(screen_row(screen, row), 2) + std::string(52, ' ')).substr(0, 52);
}

// The list window holds the two header rows and 18 stops (screen rows 4 to
// 21). A longer route is shown in pages under the header, each but the last
// with 17 stops and "Press any key...." on its last row.
TEST_F(RouteEditing, ALongRouteIsListedInPagesUnderItsHeader) {
  use(with_long_routes());
  struct Case {
    int stops;
    std::vector<std::pair<int, int>> pages;  // the first and last stop of each page
  };
  // 18 stops just fill the window. With 19 the first page gives up its last row to the key prompt
  // and holds 17, which leaves 18 and 19 for the second.
  const Case cases[] = {
      {17, {{1, 17}}},
      {18, {{1, 18}}},
      {19, {{1, 17}, {18, 19}}},
      {22, {{1, 17}, {18, 22}}},
      {29, {{1, 17}, {18, 29}}},
  };
  for (const Case& c : cases) {
    std::string route = std::to_string(c.stops);
    std::string keys = "e" + route + "{Enter}";
    // A page after the first needs an Enter to bring it up, so 19 stops give
    // {Screen}{Enter}{Screen}.
    for (std::size_t page = 0; page < c.pages.size(); ++page) keys += page == 0 ? "{Screen}" : "{Enter}{Screen}";
    ProgramResult run = manager(keys + leave_unchanged);
    EXPECT_EQ(run.status, 0) << route << run.err;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), c.pages.size()) << route;
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      const std::string& screen = screens[page];
      SCOPED_TRACE(route + " stops, page " + std::to_string(page + 1) + "\n" + screen);
      // The 22 characters are 17 of heading, the two digits of the route number and three blanks,
      // so the routes listed here must have two digits.
      EXPECT_EQ(from_column(screen_row(screen, 1), 5).substr(0, 22), "[  ROUTE NUMBER  " + route.substr(0, 2) + "   ");
      EXPECT_EQ(left_of_menu(screen, 2).substr(0, 21), "Index #   =STOP NAME=");
      EXPECT_EQ(left_of_menu(screen, 3), std::string(52, '-'));
      auto [first, last] = c.pages[page];
      for (int stop = first; stop <= last; ++stop) {
        // The blank at the end makes sure the name stops there: "elm street 1 " does not match
        // "elm street 17".
        std::string entry = std::to_string(stop) + ". elm street " + std::to_string(stop) + " ";
        // The first stop of a page stands on row 4, whichever number it has: stop 18 opens the
        // second page there.
        EXPECT_EQ(left_of_menu(screen, 4 + stop - first).substr(0, entry.size()), entry) << stop;
      }
      bool last_page = page + 1 == c.pages.size();
      // The row below the last stop: 21 for stops 1 to 17, 6 for stops 18 and 19, and 22 for a
      // full window of 18, where no free row is left to look at.
      int row_after = 4 + last - first + 1;
      if (!last_page) {
        EXPECT_EQ(row_after, 21);
        EXPECT_EQ(left_of_menu(screen, 21), "Press any key...." + std::string(35, ' '));
      } else if (row_after <= 21) {
        // A blank row here shows that the longer page before it was cleared and not just written
        // over.
        EXPECT_EQ(left_of_menu(screen, row_after), std::string(52, ' '));
      }
      if (last_page) {
        EXPECT_NE(screen.find("ZOLKBASE Rte." + route + " Edit"), std::string::npos) << "the menu beside it";
      }
      EXPECT_EQ(screen_row(screen, 22).rfind("\u255a\u2550\u2550", 0), 0u);  // the frame's bottom stays
    }
  }
}

// The index is asked with the last page standing under the header.
TEST_F(RouteEditing, TheIndexIsAskedUnderTheLastPage) {
  use(with_long_routes());
  // The list is drawn again when the index is asked, so Enter turns the page a second time before
  // the screen is taken. Of the last two Enters one leaves the index empty and the other turns the
  // page once more.
  ProgramResult run = manager("e22{Enter}{Enter}e{Enter}{Screen}{Enter}{Enter}" + leave_unchanged);
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 1u);
  const std::string& asked = screens[0];
  EXPECT_EQ(left_of_menu(asked, 2).substr(0, 21), "Index #   =STOP NAME=") << asked;
  EXPECT_EQ(left_of_menu(asked, 4).substr(0, 19), "18. elm street 18  ") << asked;
  // Stop 22 is the fifth on a page that begins with 18, so it stands on row 4 + 22 - 18 = 8 and
  // row 9 must be blank.
  EXPECT_EQ(left_of_menu(asked, 8).substr(0, 19), "22. elm street 22  ") << asked;
  EXPECT_EQ(left_of_menu(asked, 9), std::string(52, ' ')) << asked;
  EXPECT_EQ(screen_row(asked, 23), "INDEX # of stop to edit:") << asked;
}

TEST_F(RouteEditing, ARouteOfMoreThan29StopsIsRefused) {
  use(with_long_routes());
  // After the notice HALT follows without Esc, since the refused route never opens its own menu.
  ProgramResult run = manager("e30{Enter}{Screen}{Enter}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 1u);
  EXPECT_NE(screens[0].find("Over 29 stops: not editable"), std::string::npos) << screens[0];
  EXPECT_EQ(bytes("ralph.out"), bytes("ralph.drv"));
}

TEST_F(RouteEditing, ARouteOrATableAtItsLimitTakesNoNewStop) {
  use(with_long_routes());
  // The list pauses after its 20th stop each time it is drawn.
  ProgramResult full_route = manager("e29{Enter}{Enter}a{Screen}{Enter}{Enter}" + leave_unchanged);
  EXPECT_EQ(full_route.status, 0) << full_route.err;
  ASSERT_FALSE(full_route.screens().empty());
  EXPECT_NE(full_route.screens()[0].find("29 stops: the route is full"), std::string::npos) << full_route.screens()[0];

  // 999 records of one stop on route 1.
  use_empty_dir();
  StopNameRecord name;
  name.name = "elm street";
  // One name, and 999 area entries of zeros to match the 999 stop records built below.
  Bytes names(StopNameRecord::size), stops, areas(999 * StopAreaRecord::size, 0);
  name.encode(names.data());
  RouteStopRecord stop;
  stop.line = 9;
  stop.stop_number = 1;
  stop.route = "1";
  stop.end_mark = 'm';
  for (int n = 1; n <= 999; ++n) {
    // The links form a ring over record numbers counted from 1: record 2 points to 1, record 3 to
    // 2, and record 1 to 999.
    stop.route_link = static_cast<std::int16_t>(n == 1 ? 999 : n - 1);
    Bytes encoded(RouteStopRecord::size);
    stop.encode(encoded.data());
    stops.insert(stops.end(), encoded.begin(), encoded.end());
  }
  write("cramdon.drv", names);
  write("ralph.drv", stops);
  write("norton.drv", areas);
  // Route 5 has no stops in this table, so the refusal comes from the number of records in the
  // file, not from the length of the route.
  ProgramResult full_table = manager("e5{Enter}{Screen}a{Screen}{Enter}" + leave_unchanged);
  EXPECT_EQ(full_table.status, 0) << full_table.err;
  auto screens = full_table.screens();
  ASSERT_GE(screens.size(), 2u);
  // Said below the list, where the editor's other messages stand.
  const std::string& refused = screens[1];
  // The rows of the list must be the same before and after the refusal.
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(screen_row(refused, row), screen_row(screens[0], row)) << refused;
  EXPECT_EQ(screen_row(refused, 23), "Too many records (999)") << refused;
  EXPECT_EQ(screen_row(refused, 24), "Press any key....") << refused;
  EXPECT_EQ(bytes("ralph.out"), stops);
}

TEST_F(RouteEditing, ThePlannerFindsTheNewStopOnceTheCopiesAreTaken) {
  ProgramResult run = manager("e47{Enter}aWalnut St{Enter}m5{Enter}1{Enter}3{Enter}" + leave_and_halt);
  // An assertion, because the copying below makes sense only after a session that ended well.
  ASSERT_EQ(run.status, 0) << run.err;
  expect_sound_copies();
  // The four copies are taken together, as the stop records refer to the names by number and to
  // the area entries by position. Overwriting must be asked for, since copy_file otherwise fails
  // on a target that exists.
  for (const char* base : {"ralph", "norton", "alice", "cramdon"})
    fs::copy_file(path(std::string(base) + ".out"), path(std::string(base) + ".drv"), fs::copy_options::overwrite_existing);
  // The new stop is where the trip starts, so the planner has to find its name and then route 47
  // through its stop record.
  ProgramResult trip = run_program(program_path("planner"), {"from", "walnut", "street", "to", "harvard"}, {}, dir_);
  EXPECT_EQ(trip.status, 0) << trip.err;
  EXPECT_NE(trip.out.find("Go to Walnut Street bus stop"), std::string::npos) << trip.out;
  EXPECT_NE(trip.out.find("Take the No.47"), std::string::npos) << trip.out;
}

}  // namespace
}  // namespace zolk::testing

// The menu on a small network, driven by key scripts: the screens it shows
// (characters and colours as printed), what it hands back, and the screen it
// leaves.
#include "planner/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/display.h"
#include "common/mouse_services.h"
#include "common/rider_options.h"
#include "platform/console.h"
#include "platform/key_script.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "platform/scripted_backend.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

// SGR of black on light grey, the highlight, as the screen prints show it.
constexpr std::string_view highlight_sgr = "\033[0;30;47m";

testing::FixtureSources network() {
  return {
      {"routes/66.txt", "brighton mills | Allston Brighton\noak square | Allston Brighton\nkenmore | Central\n"},
      {"routes/52.txt", "dedham mall | South Outer\ncharles river loop | South Outer\noak square | Allston Brighton\n"},
      {"points.txt", "Fenway Park | kenmore | Home of the Red Sox\nAquarium Entrance | aquarium\n"},
  };
}

// The text of the highlight of the deepest level open: the highlighted run
// furthest to the right, as every level opens to the right of the one above;
// or the one that starts at `at_column`.
std::string highlighted(const std::string& screen, int at_column = 0) {
  std::string best;
  int best_column = 0;
  std::size_t line_start = 0;
  while (line_start < screen.size()) {
    std::size_t line_end = screen.find('\n', line_start);
    if (line_end == std::string::npos) line_end = screen.size();
    int column = 1;
    for (std::size_t i = line_start; i < line_end;) {
      if (screen[i] == '\033') {
        std::size_t end = screen.find('m', i) + 1;
        bool highlight = screen.compare(i, end - i, highlight_sgr) == 0;
        i = end;
        if (highlight && column > best_column && (at_column == 0 || column == at_column)) {
          std::size_t stop = std::min(screen.find('\033', i), line_end);
          best = screen.substr(i, stop - i);
          best_column = column;
        }
        continue;
      }
      if ((static_cast<unsigned char>(screen[i]) & 0xC0) != 0x80) ++column;
      ++i;
    }
    line_start = line_end + 1;
  }
  return best;
}

std::string plain_row(const std::string& screen, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; ++r) at = screen.find('\n', at) + 1;
  std::string line = screen.substr(at, screen.find('\n', at) - at);
  std::string plain;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\033') {
      i = line.find('m', i);
      continue;
    }
    plain += line[i];
  }
  return plain;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(network_.load(network()));
    menu = MenuState{};
    reset_rider_options();
    display.mouse_wanted = false;
    display.mouse_present = false;
    // A screen of every character and colour, so that any cell put back wrong shows.
    auto& screen = platform::screen_memory();
    for (int row = 1; row <= platform::screen_rows; ++row)
      for (int column = 1; column <= platform::screen_columns; ++column)
        screen.set_cell(column, row, {static_cast<std::uint8_t>('A' + (column + row) % 26),
                                      static_cast<std::uint8_t>((column * 7 + row) % 112)});
    before_.assign(screen.data(), screen.data() + platform::screen_bytes);
  }

  // Opens the menu with the keys; returns the screens each {Screen} printed.
  // Trailing Esc keys close whatever is still open. With a click cell, the
  // mouse is in use and a left press made there waits as the menu opens.
  std::vector<std::string> run(const std::string& keys, std::pair<int, int> click = {0, 0}) {
    std::string error;
    auto script = platform::parse_key_script(keys + "{Esc}{Esc}{Esc}{Esc}", error);
    EXPECT_TRUE(script) << error;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), std::fclose);
    platform::ScriptedBackend::Options options;
    options.out = sink.get();
    options.colour_output = true;
    platform::install_backend(std::make_unique<platform::ScriptedBackend>(*script, options));
    if (click.first != 0) {
      display.mouse_wanted = true;
      int buttons = 0;
      mouse_reset(display.mouse_present, buttons);
      platform::mouse_record_press(0, click.first, click.second);
    }
    // Whatever way the menu ends, nothing prints to the sink once it is closed.
    struct Quiet {
      ~Quiet() { testing::use_key_script(""); }
    } quiet;
    open_menu();
    std::fflush(sink.get());
    std::rewind(sink.get());
    std::string printed;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, sink.get())) printed.append(buffer, got);
    std::vector<std::string> screens;
    for (std::size_t at = 0, end; (end = printed.find("\f\n", at)) != std::string::npos; at = end + 2)
      screens.push_back(printed.substr(at, end - at));
    return screens;
  }

  bool screen_as_before() const {
    const auto* now = platform::screen_memory().data();
    return std::equal(before_.begin(), before_.end(), now);
  }

  testing::LoadedNetwork network_;
  std::vector<std::uint8_t> before_;
};

TEST_F(MenuTest, OpensAtMetroAndEscAtTheBarPutsTheScreenBack) {
  platform::set_window({6, 24, 52, 25});
  platform::go_to(4, 2);
  platform::set_text_attribute(0x1E);
  menu.menu_choice[1] = 5;
  std::vector<std::string> screens = run("{Screen}{Esc}");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(highlighted(screens[0]), " Metro    ");
  EXPECT_EQ(plain_row(screens[0], 12).substr(0, 13), "║ Quit     ") << screens[0];
  EXPECT_TRUE(screen_as_before());
  EXPECT_FALSE(menu.place_chosen);
  EXPECT_FALSE(menu.go_requested);
  // Window, cursor and colour as they were, the cursor shown.
  EXPECT_EQ(platform::current_window().left, 6);
  EXPECT_EQ(platform::cursor_column(), 4);
  EXPECT_EQ(platform::cursor_row(), 2);
  EXPECT_EQ(platform::text_attribute(), 0x1E);
  EXPECT_TRUE(platform::cursor_visible());
}

TEST_F(MenuTest, EscFromEachLevelPutsBackWhatItCovered) {
  // Metro, Boston, Allston Brighton, then back out one level at a time.
  std::vector<std::string> screens =
      run("{Enter}{Screen}{Enter}{Screen}{Enter}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}");
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_EQ(highlighted(screens[2]), " -- down --  ");
  EXPECT_NE(screens[2], screens[1]);
  EXPECT_EQ(screens[3], screens[1]);
  EXPECT_EQ(screens[4], screens[0]);
  EXPECT_EQ(highlighted(screens[5]), " Metro    ");
  EXPECT_TRUE(screen_as_before());
}

TEST_F(MenuTest, EscFromAListPutsBackItsPanelsToo) {
  // The station lists with and without the address panel above them, the
  // Points list with its details panel, All Stops.
  for (const char* keys : {"s", "s{Down}{Down}{Down}{Down}", "{Enter}{Down}{Down}{Down}{Down}", "{Enter}{Up}"}) {
    menu = MenuState{};
    std::vector<std::string> screens = run(std::string(keys) + "{Screen}{Enter}{Down}{Down}{Screen}{Esc}{Screen}");
    ASSERT_EQ(screens.size(), 3u) << keys;
    EXPECT_NE(screens[1], screens[0]) << keys;
    EXPECT_EQ(screens[2], screens[0]) << keys;
  }
}

TEST_F(MenuTest, BarLettersInEitherCaseActAsEnter) {
  struct Case {
    const char* keys;
    bool go, reverse;
  };
  const std::vector<Case> cases = {
      {"g", true, false}, {"G", true, false}, {"r", true, true}, {"R", true, true},
      {"q", false, false},            // Quit has no letter
      {"{Enter}g{Esc}", false, false},  // letters do nothing below the bar
  };
  for (const Case& c : cases) {
    run(c.keys);
    EXPECT_EQ(menu.go_requested, c.go) << c.keys;
    EXPECT_EQ(menu.go_requested && menu.reverse_requested, c.reverse) << c.keys;
    EXPECT_TRUE(screen_as_before()) << c.keys;
  }
  std::vector<std::string> screens = run("o{Screen}");
  EXPECT_EQ(highlighted(screens.at(0)), " Clear All  ");
  EXPECT_EQ(menu.menu_choice[1], 4);
}

TEST_F(MenuTest, UpAndDownWrapAroundAtEveryLevel) {
  struct Case {
    const char* keys;
    const char* here;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"{Up}", "here", " Quit     "},
      {"{Up}{Down}", "here", " Metro    "},
      {"{Enter}{Up}", "here", " All Stops "},
      {"{Enter}{Up}", "harvard", " Here      "},
      {"{Enter}{Up}{Down}", "harvard", " Boston    "},
      {"o{Up}", "here", " Rail       "},
      {"s{Up}", "here", " BLUE                       "},
      {"{Enter}{Down}{Enter}{Up}", "here", " North Outer      "},
      {"{Enter}{Down}{Enter}{Up}{Down}", "here", " Cambridge        "},
      // Allston Brighton's first page: the page rows and eight entries.
      {"{Enter}{Enter}{Enter}{Up}", "here", "oak square"},
      {"{Enter}{Enter}{Enter}{Up}{Down}", "here", " -- down --  "},
      {"s{Enter}{Up}", "here", "Arlington"},
  };
  for (const Case& c : cases) {
    menu = MenuState{};
    display.here_place = c.here;
    std::vector<std::string> screens = run(std::string(c.keys) + "{Screen}");
    ASSERT_EQ(screens.size(), 1u) << c.keys;
    EXPECT_EQ(highlighted(screens[0]), c.shown) << c.keys;
  }
}

TEST_F(MenuTest, TypingIntoAListMovesTheHighlightAndItsPanelFollows) {
  struct Case {
    const char* keys;
    int column;         // where the items stand
    const char* shown;  // the highlight
    int panel_row;      // a row of the panel above the list, 0 for none
    const char* panel;  // what it says of the entry
  };
  const std::vector<Case> cases = {
      // All Stops, and a neighbourhood list: the first entry that starts so.
      {"{Enter}{Up}{Enter}ch", 21, "charles               ", 0, ""},
      {"{Enter}{Up}{Enter}cha{Bksp}k", 21, "kenmore", 0, ""},
      {"{Enter}{Enter}{Enter}OAK", 21, "oak square", 0, ""},
      // Points: the details panel shows the point found.
      {"{Enter}{Up}{Up}{Enter}f", 21, "fenway park", 5, "Fenway Park at Kenmore"},
      // The E branch: the address panel shows the station found, on its
      // second page.
      {"s{Enter}sy", 21, "Symphony", 5, "is at or near"},
      // Letters still do nothing in a submenu.
      {"{Enter}we", 8, " Boston    ", 0, ""},
  };
  for (const Case& c : cases) {
    menu = MenuState{};
    std::vector<std::string> screens = run(std::string(c.keys) + "{Screen}");
    ASSERT_EQ(screens.size(), 1u) << c.keys;
    EXPECT_EQ(highlighted(screens[0], c.column), c.shown) << c.keys;
    if (c.panel_row != 0) {
      EXPECT_NE(plain_row(screens[0], c.panel_row).find(c.panel), std::string::npos) << screens[0];
    }
  }
  // Enter then picks the entry found.
  menu = MenuState{};
  run("{Enter}{Up}{Enter}dedh{Enter}");
  EXPECT_TRUE(menu.place_chosen);
  EXPECT_EQ(menu.place.str(), "dedham mall");
  EXPECT_TRUE(screen_as_before());
}

// The bar stands in (1, 1)-(14, 13), its items on rows 2 to 12 inside it.
TEST_F(MenuTest, AClickOnABarItemPicksItAndOneElsewhereIsEnter) {
  struct Case {
    std::pair<int, int> click;
    bool go, reverse;
    const char* opened;  // the highlight after the click, "" when the menu closed
  };
  const std::vector<Case> cases = {
      {{3, 3}, true, false, ""},                   // Go
      {{13, 4}, true, true, ""},                   // Reverse, right of its label
      {{5, 5}, false, false, " Clear All  "},      // Options opens
      {{14, 3}, false, false, " Boston    "},      // the frame: Enter on Metro
      {{40, 20}, false, false, " Boston    "},     // elsewhere: the same
  };
  for (const Case& c : cases) {
    menu = MenuState{};
    std::vector<std::string> screens = run("{Screen}", c.click);
    EXPECT_EQ(menu.go_requested, c.go) << c.click.first << "," << c.click.second;
    EXPECT_EQ(menu.go_requested && menu.reverse_requested, c.reverse) << c.click.first << "," << c.click.second;
    if (*c.opened != '\0') {
      ASSERT_EQ(screens.size(), 1u);
      EXPECT_EQ(highlighted(screens[0]), c.opened);
    }
    EXPECT_TRUE(screen_as_before());
  }
}

TEST_F(MenuTest, AreaSubmenuOpensOnTheNeighbourhoodLastHighlightedThere) {
  std::vector<std::string> screens = run("{Enter}{Down}{Enter}{Down}{Down}{Esc}{Enter}{Screen}{Esc}{Up}{Enter}{Screen}");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(highlighted(screens[0]), " Somerville       ");
  EXPECT_EQ(highlighted(screens[1]), " Allston Brighton ");
  EXPECT_EQ(menu.area_choice[2], 3);
}

TEST_F(MenuTest, PlaceFromAListClosesEveryLevelAndPutsTheScreenBack) {
  struct Case {
    const char* keys;
    const char* place;
  };
  const std::vector<Case> cases = {
      // Boston, Allston Brighton, the first entry: a fixed name with its blanks.
      {"{Enter}{Enter}{Enter}{Down}{Down}{Enter}", "allston street        "},
      {"{Enter}{Enter}{Enter}{Down}{Down}{Down}{Down}{Enter}", "brighton mills"},
      // Green E branch, its first station, as stored.
      {"s{Enter}{Down}{Down}{Enter}", "lechmere"},
      // Points, the second point.
      {"{Enter}{Up}{Up}{Enter}{Up}{Enter}", "fenway park"},
      // All Stops, the first entry of its second page.
      {"{Enter}{Up}{Enter}{PgDn}{Down}{Down}{Enter}", "brighton mills"},
  };
  for (const Case& c : cases) {
    menu = MenuState{};
    run(c.keys);
    EXPECT_TRUE(menu.place_chosen) << c.keys;
    EXPECT_EQ(menu.place.str(), c.place) << c.keys;
    EXPECT_FALSE(menu.go_requested) << c.keys;
    EXPECT_TRUE(screen_as_before()) << c.keys;
  }
}

TEST_F(MenuTest, HereIsOfferedOnlyForAConfiguredPlace) {
  display.here_place = "harvard";
  run("{Enter}{Up}{Enter}");
  EXPECT_TRUE(menu.place_chosen);
  EXPECT_EQ(menu.place.str(), "harvard");

  display.here_place = "here";
  std::vector<std::string> screens = run("{Enter}{Screen}");
  EXPECT_EQ(plain_row(screens.at(0), 14).substr(0, 30).find("Here"), std::string::npos);
  EXPECT_NE(plain_row(screens.at(0), 13).find("All Stops"), std::string::npos);
}

TEST_F(MenuTest, PageRowsTurnThePagesAndKeepTheirHighlight) {
  // All Stops: 5 stops and 50 fixed names, seven pages. Enter on the up row
  // of the first page and PgUp there change nothing but the highlight.
  std::vector<std::string> screens = run(
      "{Enter}{Up}{Enter}{Screen}{Down}{Enter}{Screen}{Up}{Enter}{Screen}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{Screen}"
      "{Enter}{Screen}{PgUp}{Screen}");
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_EQ(highlighted(screens[0]), " -- down --  ");
  std::string first = plain_row(screens[0], 13);
  EXPECT_EQ(highlighted(screens[1]), " --  up  --  ");
  EXPECT_EQ(plain_row(screens[1], 13), first);
  EXPECT_EQ(highlighted(screens[2]), " -- down --  ");
  std::string second = plain_row(screens[2], 13);
  EXPECT_NE(second, first);
  // The last page holds entries 49 to 55 on rows 13 to 19; Enter on the
  // down row keeps it.
  EXPECT_EQ(screens[4], screens[3]);
  const std::size_t inside = 19 + std::string("║").size();  // columns 1-19, then the frame
  EXPECT_NE(plain_row(screens[3], 19).substr(inside, 5), "     ");
  EXPECT_EQ(plain_row(screens[3], 20).substr(inside, 31), std::string(31, ' '));
  EXPECT_NE(plain_row(screens[5], 13), plain_row(screens[3], 13));
}

TEST_F(MenuTest, EnterPastTheLastPageKeepsTheAddressPanelWhilePgDnEmptiesIt) {
  // The B branch's last page, the highlight onto its first station and back
  // to the down row.
  std::vector<std::string> screens =
      run("s{Down}{Enter}{PgDn}{PgDn}{PgDn}{Down}{Down}{Up}{Up}{Screen}{Enter}{Screen}{PgDn}{Screen}");
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_NE(plain_row(screens[0], 5).find("is at or near"), std::string::npos) << screens[0];
  EXPECT_EQ(screens[1], screens[0]);
  EXPECT_EQ(plain_row(screens[2], 5).find("is at or near"), std::string::npos) << screens[2];
  EXPECT_EQ(highlighted(screens[2]), " -- down --  ");
}

TEST_F(MenuTest, EachOptionWritesItsStatusRow) {
  struct Case {
    const char* keys;
    int row;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"o{Down}{Enter}", 19, "EVENING   "},
      {"o{Down}{Enter}{Enter}", 19, "DAY TRAVEL"},
      {"o{Down}{Down}{Enter}", 20, "Short Wait"},
      {"o{Down}{Down}{Enter}{Enter}", 20, "          "},
      {"o{Up}{Enter}", 22, "NoCommuter"},
      {"o{Up}{Enter}{Enter}", 22, "          "},
  };
  for (const Case& c : cases) {
    reset_rider_options();
    run(c.keys);
    std::string cells;
    for (int column = 57; column <= 66; ++column)
      cells += static_cast<char>(platform::screen_memory().cell(column, c.row).character);
    EXPECT_EQ(cells, c.status) << c.keys;
    // Only the characters change: the colours stay.
    EXPECT_EQ(platform::screen_memory().cell(60, c.row).attribute, before_[(c.row - 1) * 160 + 59 * 2 + 1]);
  }
}

TEST_F(MenuTest, ClearAllLeavesTheEveningAndEveryOptionOff) {
  options.short_wait = true;
  options.no_commuter_rail = true;
  options.ignore_subway = true;
  options.ignored_route = "57";
  run("o{Down}{Enter}{Enter}{Up}{Enter}");
  EXPECT_FALSE(options.day_travel);
  EXPECT_FALSE(options.short_wait);
  EXPECT_FALSE(options.no_commuter_rail);
  EXPECT_FALSE(options.ignore_subway);
  EXPECT_EQ(options.ignored_route.str(), "   ");
  const auto& screen = platform::screen_memory();
  std::vector<std::string> rows;
  for (int row = 19; row <= 22; ++row) {
    std::string cells;
    for (int column = 57; column <= 66; ++column) cells += static_cast<char>(screen.cell(column, row).character);
    rows.push_back(cells);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"EVENING   ", "          ", "          ", "          "}));
}

TEST_F(MenuTest, QuitAndTheExitKeysEndTheProgramFromAnyLevel) {
  for (const char* keys : {"{Up}{Enter}", "{Alt-X}", "{Enter}{Enter}{F6}", "{Enter}{Enter}{Enter}{Alt-X}"}) {
    try {
      run(keys);
      ADD_FAILURE() << keys << ": the menu closed";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_EQ(end.code, 0) << keys;
      EXPECT_TRUE(end.report.empty()) << keys;
    }
  }
}

TEST_F(MenuTest, StreetNumbersStandAtTheirStations) {
  fill_street_numbers();
  EXPECT_EQ(menu.street_numbers[1][9], 50);
  EXPECT_EQ(menu.street_numbers[1][15], 725);
  EXPECT_EQ(menu.street_numbers[1][16], -1);
  EXPECT_EQ(menu.street_numbers[2][32], 2129);
  EXPECT_EQ(menu.street_numbers[3][24], 1952);
  EXPECT_EQ(menu.street_numbers[3][8], -1);
}

}  // namespace
}  // namespace zolk

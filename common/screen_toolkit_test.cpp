/*
 * Tests the toolkit by drawing and then reading cells back from screen memory. Keys and clicks
 * come from a script played by a backend that prints into a temporary file. ToolkitTest resets
 * console, keyboard, screen and display before each test; NoticeTest and WrappedTest build on it
 * with a patterned screen and a small window. A test that needs input must call use_script before
 * the code that waits for it.
 */
#include "common/screen_toolkit.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/display.h"
#include "common/mouse_services.h"
#include "common/subway_tables.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/scripted_backend.h"
#include "platform/screen_memory.h"

namespace zolk {
namespace {

using platform::Cell;

// Each test starts on a screen full of dots, so a cell that was written or cleared stands out from
// one that was left alone.
class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_console();
    platform::clear_keyboard();
    platform::screen_memory().fill(Cell{'.', 0x07});
    display = Display{};
    // Even without keys this is needed: it installs the backend and opens sink_, which TearDown
    // closes.
    use_script("");
  }
  void TearDown() override { std::fclose(sink_); }

  // May be called again within a test: the new backend replaces the old one, while sink_ is opened
  // once and collects the output of both. It returns void because ASSERT_TRUE requires that.
  void use_script(const std::string& text) {
    std::string error;
    auto script = platform::parse_key_script(text, error);
    ASSERT_TRUE(script) << error;
    platform::ScriptedBackend::Options options;
    if (sink_ == nullptr) sink_ = std::tmpfile();
    options.out = sink_;
    platform::install_backend(std::make_unique<platform::ScriptedBackend>(*script, options));
  }

  static std::uint8_t ch(int column, int row) { return platform::screen_memory().cell(column, row).character; }

  std::FILE* sink_ = nullptr;
};

TEST_F(ToolkitTest, BoxTwoColumnsWideHasCornersAndSidesOnly) {
  draw_box(14, {10, 5, 11, 8}, false);
  EXPECT_EQ(ch(10, 5), 201);
  EXPECT_EQ(ch(11, 5), 187);
  EXPECT_EQ(ch(10, 8), 200);
  EXPECT_EQ(ch(11, 8), 188);
  for (int row = 6; row <= 7; ++row) {
    EXPECT_EQ(ch(10, row), 186);
    EXPECT_EQ(ch(11, row), 186);
  }
  // The neighbours on both sides must still be dots, which shows that no horizontal line was
  // drawn.
  EXPECT_EQ(ch(9, 5), '.');
  EXPECT_EQ(ch(12, 5), '.');
  // On a black background the attribute equals the colour number, here 14.
  EXPECT_EQ(platform::screen_memory().cell(11, 8).attribute, 14);
  EXPECT_EQ(platform::cursor_column(), 10);
  EXPECT_EQ(platform::cursor_row(), 5);
}

// With columns 10 and 11 the width test in draw_box gives 1, below the 2 it needs. The whole
// screen is the current window, so a clear that went ahead would wipe the far cells checked here.
TEST_F(ToolkitTest, BoxWithNoInsideClearsNothingElse) {
  platform::set_window({1, 1, 80, 25});
  draw_box(14, {10, 5, 11, 8}, true);
  EXPECT_EQ(ch(1, 1), '.');
  EXPECT_EQ(ch(30, 20), '.');
}

TEST_F(ToolkitTest, BoxClearsItsInsideOnly) {
  draw_box(12, {25, 9, 55, 15}, true);
  // The inside runs from (26, 10) to (54, 14); these are its opposite corners.
  EXPECT_EQ(ch(26, 10), ' ');
  EXPECT_EQ(ch(54, 14), ' ');
  EXPECT_EQ(ch(56, 10), '.');
  EXPECT_EQ(ch(40, 9), 205);
  EXPECT_EQ(ch(55, 12), 186);
}

// Gives neighbouring cells different contents, so that a restore shifted by a cell is caught. One
// row down and one column left repeats the letter, but the attribute is then 6 higher.
class NoticeTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    auto& screen = platform::screen_memory();
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        screen.set_cell(column, row,
                        Cell{static_cast<std::uint8_t>('A' + (row + column) % 26),
                             static_cast<std::uint8_t>((row * 7 + column) & 0xFF)});
    // Taken once the pattern is complete; the tests compare against this copy.
    before_ = screen;
    platform::set_text_attribute(0x1E);
  }
  platform::ScreenMemory before_;
};

TEST_F(NoticeTest, EnterEndsItAndEverythingComesBack) {
  // An ordinary key and an extended key come first and must be passed over; only Enter ends the
  // notice.
  use_script("x{F1}{Screen}{Enter}");
  show_notice("YOUR ROUTE NOT FOUND");
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(platform::screen_memory().cell(column, row), before_.cell(column, row)) << column << "," << row;
  EXPECT_EQ(platform::text_attribute(), 0x1E);
}

TEST_F(NoticeTest, ShowsTheMessageAndMentionsTheMouseOnlyWhenPresent) {
  // The screen as the notice waits is printed at {Screen}.
  use_script("{Screen}{Enter}");
  show_notice("Stops at same place");
  // The stream was just written, so it has to be repositioned before it can be read.
  std::rewind(sink_);
  char buffer[8192] = {};
  std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, sink_);
  std::string printed(buffer, got);
  EXPECT_NE(printed.find("Stops at same place"), std::string::npos);
  EXPECT_NE(printed.find("Enter to Continue"), std::string::npos);
  EXPECT_EQ(printed.find("Lft-Click or"), std::string::npos);
}

// None of the scripted input ends the notice, so it goes on waiting until the script runs out. The
// backend then throws ProgramEnd, and its code tells that case from an exit by key.
TEST_F(NoticeTest, RightClickAndOtherKeysDoNotEndIt) {
  // Without this flag show_notice does not poll the mouse, and the right click would go untested.
  display.mouse_present = true;
  bool present = false;
  int buttons = 0;
  mouse_reset(present, buttons);
  use_script("{RightClick}a{Esc}{F1}");
  try {
    show_notice("x");
    FAIL() << "the notice ended";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, platform::script_ran_out_status);
  }
}

TEST_F(NoticeTest, LeftClickEndsItWhenThereIsAMouse) {
  display.mouse_present = true;
  bool present = false;
  int buttons = 0;
  mouse_reset(present, buttons);
  ASSERT_TRUE(present);
  use_script("{RightClick}{Click}");
  show_notice("x");
  // Column 30 of row 12 lies under "Lft-Click or ", which starts at column 27, so this cell was
  // overwritten and must have been put back.
  EXPECT_EQ(platform::screen_memory().cell(30, 12), before_.cell(30, 12));
}

TEST_F(NoticeTest, SavedCellsComeBackInTheirRegionOnly) {
  // A single cell, the bottom row, a box in the middle, the right-hand column and the whole
  // screen: the edges are where a loop bound that is off by one would show.
  const platform::TextWindow regions[] = {{1, 1, 1, 1}, {1, 25, 80, 25}, {25, 9, 55, 15}, {80, 1, 80, 25}, {1, 1, 80, 25}};
  auto& screen = platform::screen_memory();
  for (const platform::TextWindow& region : regions) {
    screen = before_;
    const SavedCells saved = save_cells(region);
    // The pattern holds only letters, so a '#' can only be a cell that put_back did not touch.
    screen.fill(Cell{'#', 0x4F});
    put_back(saved);
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) {
        const bool inside = column >= region.left && column <= region.right && row >= region.top && row <= region.bottom;
        ASSERT_EQ(screen.cell(column, row), inside ? before_.cell(column, row) : (Cell{'#', 0x4F}))
            << region.left << "," << region.top << "-" << region.right << "," << region.bottom << " at " << column
            << "," << row;
      }
  }
  // Cells never saved put nothing back.
  screen.fill(Cell{'#', 0x4F});
  put_back(SavedCells{});
  EXPECT_EQ(screen.cell(1, 1), (Cell{'#', 0x4F}));
}

TEST_F(ToolkitTest, SubwayMapLeavesNothingBlinking) {
  // The 2, 6 and 9 are colours that return below as the attributes of green, orange and blue
  // cells.
  fill_subway_tables(2, 4, 6, 9);
  convert_map_cells();
  auto& screen = platform::screen_memory();
  // Every cell starts with the blink bit, 0x80, set.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) screen.set_attribute(column, row, 0x8C);
  draw_subway_map();
  for (int row = 3; row <= 16; ++row)
    for (int column = 56; column <= 78; ++column)
      EXPECT_EQ(screen.cell(column, row).attribute & 0x80, 0) << column << "," << row;
  EXPECT_FALSE(keep_itinerary_area);
  // The frame and a few cells: Orange enters at its top, junctions overwrite.
  EXPECT_EQ(ch(55, 2), 201);
  EXPECT_EQ(ch(80, 17), 188);
  EXPECT_EQ(ch(73, 4), 186);
  EXPECT_EQ(screen.cell(73, 4).attribute, 6);
  EXPECT_EQ(ch(71, 8), 204);
  EXPECT_EQ(screen.cell(71, 8).attribute, 2);
  EXPECT_EQ(ch(73, 15), 188);
  EXPECT_EQ(screen.cell(73, 15).attribute, 6);
  EXPECT_EQ(screen.cell(75, 8).attribute, 9);
}

TEST_F(ToolkitTest, SaveAndRestoreCoverRowsOneToTwentyThree) {
  auto& screen = platform::screen_memory();
  // The last cell that is saved and the first that is not: after the screen is blanked, 's' must
  // return and 't' must not.
  screen.set_cell(80, 23, Cell{'s', 0x4F});
  screen.set_cell(1, 24, Cell{'t', 0x4F});
  save_screen();
  screen.fill(Cell{' ', 0x07});
  restore_screen();
  EXPECT_EQ(screen.cell(80, 23), (Cell{'s', 0x4F}));
  EXPECT_EQ(screen.cell(1, 24), (Cell{' ', 0x07}));
}

}  // namespace
}  // namespace zolk

namespace zolk {
namespace {

class WrappedTest : public ToolkitTest {
 protected:
  // Writes the text into a window 10 wide and 3 high at (21, 5).
  static std::string shown(std::string_view text, int column = 1) {
    platform::set_window({21, 5, 30, 7});
    platform::go_to(column, 1);
    write_wrapped(text);
    std::string rows;
    // Includes the row above and the row below the window, so scrolling or writing outside it
    // would change the dots there.
    for (int row = 4; row <= 8; ++row) {
      for (int c = 21; c <= 30; ++c) rows += static_cast<char>(ch(c, row));
      rows += '|';
    }
    return rows;
  }
};

// In the third case no blank falls within the row, so the word is cut after 10 letters. In the
// fourth, column 6 leaves 5 cells, enough for "one" but not for "two". In the last, the third row
// is full and "dd" is dropped.
TEST_F(WrappedTest, BreaksAtBlanksCutsLongWordsAndNeverScrolls) {
  struct Case {
    const char* text;
    int column;
    const char* rows;  // rows 4 to 8 in the window's columns; the window is not cleared
  };
  for (const Case& c : {
           Case{"the red sox play here", 1, "..........|the red...|sox play..|here......|..........|"},
           Case{"exactly ten", 1, "..........|exactly...|ten.......|..........|..........|"},
           Case{"abcdefghijklmno", 1, "..........|abcdefghij|klmno.....|..........|..........|"},
           Case{"one two", 6, "..........|.....one..|two.......|..........|..........|"},
           // Filling the last cell leaves the window where it was.
           Case{"aaaaaaaaa bbbbbbbbb cccccccccc dd", 1,
                "..........|aaaaaaaaa.|bbbbbbbbb.|cccccccccc|..........|"},
       }) {
    SCOPED_TRACE(c.text);
    // The window is not cleared by the code under test, so text from the previous case would
    // otherwise remain.
    platform::screen_memory().fill(Cell{'.', 0x07});
    EXPECT_EQ(shown(c.text, c.column), c.rows);
  }
}

TEST(WrappedRows, BreaksAtBlanksAndCutsWordsWiderThanARow) {
  struct Case {
    const char* text;
    std::size_t width;
    std::vector<std::string> rows;
  };
  // "harvard yard" has 12 characters: it fits a width of 12 and breaks at 11. In the last case "kl
  // mn" is exactly 5 long and stays on one row.
  const Case cases[] = {
      {"", 10, {}},
      {"harvard", 10, {"harvard"}},
      {"harvard yard", 12, {"harvard yard"}},
      {"harvard yard", 11, {"harvard", "yard"}},
      {"did you mean: harvard, harvard yard?", 15, {"did you mean:", "harvard,", "harvard yard?"}},
      {"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped_rows(c.text, c.width), c.rows) << c.text << " in " << c.width;
  // A first row with less room: a word too long for it starts on the next.
  EXPECT_EQ(wrapped_rows("one two", 10, 5), (std::vector<std::string>{"one", "two"}));
  // Three cells cannot hold "seven", so the first row is empty instead of "sev".
  EXPECT_EQ(wrapped_rows("seven", 10, 3), (std::vector<std::string>{"", "seven"}));
}

}  // namespace
}  // namespace zolk

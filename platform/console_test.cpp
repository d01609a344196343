/*
 * Checks the console's rules by reading back screen memory and the cursor. The fixture resets the
 * console and paints the screen with dots, so a dot in an expected string marks an untouched cell
 * and a blank marks a cleared one. The writing rules run as a table of cases through one
 * parameterised test, and the other rules have tests of their own. Console and screen are shared
 * globals, so the tests rely on SetUp for a known start.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen_memory.h"

namespace platform {
namespace {

// Columns are absolute and both ends are included: 9 to 15 gives seven characters, a window
// spanning 10 to 14 plus one cell of margin on each side.
std::string row_text(int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out.push_back(static_cast<char>(screen_memory().cell(c, row).character));
  return out;
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_console();
    screen_memory().fill(Cell{'.', 0x07});
  }
};

struct WriteCase {
  const char* name;
  TextWindow window;
  int column, row;        // where writing starts, relative
  const char* text;
  int expect_row;         // absolute row to look at
  int from, to;           // absolute columns to look at
  const char* expect;     // what that row then shows
  int cursor_column, cursor_row;
};

class ConsoleWriteTest : public ConsoleTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ConsoleWriteTest, WritesAsTheWindowSays) {
  const WriteCase& c = GetParam();
  set_window({c.window.left, c.window.top, c.window.right, c.window.bottom});
  // Must follow set_window, because a valid window homes the cursor and the start is counted from
  // its corner.
  go_to(c.column, c.row);
  write_text(c.text);
  EXPECT_EQ(row_text(c.expect_row, c.from, c.to), c.expect);
  EXPECT_EQ(cursor_column(), c.cursor_column);
  EXPECT_EQ(cursor_row(), c.cursor_row);
}

// In the wrap cases ab fills columns 13 and 14 of row 5 and cd starts row 6 at column 10, leaving
// the cursor at (3, 2). A case reads one row, so some texts appear twice to check two.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleWriteTest,
    ::testing::Values(
        WriteCase{"plain", {1, 1, 80, 25}, 3, 2, "abc", 2, 1, 6, "..abc.", 6, 2},
        // Past the right edge of a window: column 1 of the next row.
        WriteCase{"wraps", {10, 5, 14, 8}, 4, 1, "abcd", 6, 9, 15, ".cd....", 3, 2},
        WriteCase{"wrap fills the edge", {10, 5, 14, 8}, 4, 1, "abcd", 5, 9, 15, "....ab.", 3, 2},
        // Below the last row the window scrolls and the new row is cleared.
        WriteCase{"scrolls", {10, 5, 14, 6}, 1, 2, "abcde", 5, 9, 15, ".abcde.", 1, 2},
        WriteCase{"scroll clears bottom", {10, 5, 14, 6}, 1, 2, "abcde", 6, 9, 15, ".     .", 1, 2},
        WriteCase{"carriage return", {1, 1, 80, 25}, 5, 1, "ab\rX", 1, 1, 8, "X...ab..", 2, 1},
        WriteCase{"line feed keeps column", {1, 1, 80, 25}, 3, 1, "a\nb", 2, 1, 6, "...b..", 5, 2},
        WriteCase{"backspace", {1, 1, 80, 25}, 3, 1, "ab\bX", 1, 1, 6, "..aX..", 5, 1},
        WriteCase{"backspace at column 1 stays", {1, 1, 80, 25}, 1, 1, "\bX", 1, 1, 3, "X..", 2, 1},
        WriteCase{"other controls are glyphs", {1, 1, 80, 25}, 1, 1, "\x01\x1b", 1, 1, 3, "\x01\x1b.", 3, 1},
        WriteCase{"line feed at bottom scrolls", {1, 24, 80, 25}, 1, 2, "x\n", 24, 1, 2, "x.", 2, 2},
        WriteCase{"line feed at bottom clears", {1, 24, 80, 25}, 1, 2, "x\n", 25, 1, 2, "  ", 2, 2}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Test names may hold only letters, digits and underscores, so other characters are
      // replaced; the resulting names must still differ from each other.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(ConsoleTest, InvalidWindowsAreIgnored) {
  set_window({5, 5, 20, 10});
  go_to(3, 3);
  const TextWindow expected = current_window();
  // Each window breaks one rule: left 0, top 0, right 81, bottom 26, left past right, top past
  // bottom.
  for (auto w : {TextWindow{0, 1, 10, 10}, TextWindow{1, 0, 10, 10}, TextWindow{1, 1, 81, 10},
                 TextWindow{1, 1, 10, 26}, TextWindow{10, 1, 9, 10}, TextWindow{1, 10, 10, 9}}) {
    set_window(w);
    EXPECT_EQ(current_window().left, expected.left);
    EXPECT_EQ(current_window().bottom, expected.bottom);
    EXPECT_EQ(cursor_column(), 3);
    EXPECT_EQ(cursor_row(), 3);
  }
  set_window({2, 2, 2, 2});  // a one-cell window is valid and homes the cursor
  EXPECT_EQ(current_window().right, 2);
  EXPECT_EQ(cursor_column(), 1);
}

TEST_F(ConsoleTest, CursorMovesOutsideTheWindowAreIgnored) {
  set_window({10, 5, 19, 9});
  go_to(4, 2);
  // The window is 10 by 5, so these miss it by one cell on each side; (10, 5) below is its last
  // cell, screen (19, 9).
  for (auto [c, r] : {std::pair{0, 1}, {1, 0}, {11, 1}, {1, 6}}) {
    go_to(c, r);
    EXPECT_EQ(cursor_column(), 4);
    EXPECT_EQ(cursor_row(), 2);
  }
  go_to(10, 5);
  EXPECT_EQ(cursor_column(), 10);
  EXPECT_EQ(absolute_cursor_column(), 19);
  EXPECT_EQ(absolute_cursor_row(), 9);
}

TEST_F(ConsoleTest, ClearFillsTheWindowInTheCurrentAttribute) {
  set_window({3, 2, 6, 3});
  set_text_colour(14);
  set_text_background(1);
  go_to(2, 2);
  clear_window();
  EXPECT_EQ(cursor_column(), 1);
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(row_text(2, 1, 8), "..    ..");
  // Yellow 14 on blue 1 is (1 << 4) | 14 = 0x1E; column 7, just right of the window, keeps the
  // fill's 0x07.
  EXPECT_EQ(screen_memory().cell(3, 3).attribute, 0x1E);
  EXPECT_EQ(screen_memory().cell(7, 3).attribute, 0x07);
  EXPECT_EQ(row_text(4, 1, 8), "........");
}

TEST_F(ConsoleTest, ClearToEndOfLineStopsAtTheWindowEdge) {
  set_window({3, 2, 8, 3});
  go_to(3, 2);
  clear_to_end_of_line();
  // The window starts at column 3, so cursor column 3 is screen column 5, and the blanks run from
  // there to the right edge at 8.
  EXPECT_EQ(row_text(3, 1, 10), "....    ..");
  EXPECT_EQ(cursor_column(), 3);
}

TEST_F(ConsoleTest, ColoursAndBlinkFormTheAttribute) {
  set_text_background(9);  // masked to 1
  set_text_colour(14 + 128);
  EXPECT_EQ(text_attribute(), 0x9E);
  set_text_colour(2);
  EXPECT_EQ(text_attribute(), 0x12);
  write_text("x");
  EXPECT_EQ(screen_memory().cell(1, 1).attribute, 0x12);
}

// An attribute built from named colours is the one the console sets from them.
TEST_F(ConsoleTest, AttributesBuiltFromColoursMatchTheConsole) {
  struct Case {
    int text, background;
  };
  const Case cases[] = {{colour::white, colour::black},
                        {colour::light_green + colour::blink, colour::black},
                        {colour::black, colour::light_grey},
                        {colour::yellow + colour::blink, 9},
                        {colour::black, colour::black}};
  for (const Case& c : cases) {
    set_text_colour(c.text);
    set_text_background(c.background);
    // Between them the two setters replace the whole byte, so nothing of the previous case can
    // leak into this comparison.
    EXPECT_EQ(attribute_of(c.text, c.background), text_attribute()) << c.text << " on " << c.background;
    EXPECT_EQ(with_blink(without_blink(text_attribute())), text_attribute() | colour::blink);
    EXPECT_EQ(without_blink(text_attribute()) & colour::blink, 0);
    EXPECT_EQ(without_blink(text_attribute()) | (text_attribute() & colour::blink), text_attribute());
  }
}

TEST_F(ConsoleTest, EndLineIsCarriageReturnAndLineFeed) {
  go_to(5, 3);
  end_line();
  EXPECT_EQ(cursor_column(), 1);
  EXPECT_EQ(cursor_row(), 4);
}

}  // namespace
}  // namespace platform

/*
 * Checks the drawing decisions by comparing plain return values, so no terminal is opened and
 * curses.h serves just for its COLOR_ numbers. Most tests walk a table of inputs and expected
 * results, or sweep a whole range of codes or window sizes. ColourPairs and ScreenShadow remember
 * earlier calls, so the steps inside their tests depend on their order, while each test builds its
 * own objects and relies on no other test.
 */
#include "platform/terminal_render.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>

namespace platform {
namespace {

// The two orders differ by swapping the red and blue bits: DOS 6 (brown) is curses 3,
// COLOR_YELLOW. The bright bit is carried over unchanged, so DOS 14 becomes 3 + 8 = 11.
TEST(CursesColour, DosOrderBecomesCursesOrder) {
  const int expected[16] = {
      COLOR_BLACK, COLOR_BLUE,     COLOR_GREEN,     COLOR_CYAN,     COLOR_RED,     COLOR_MAGENTA,     COLOR_YELLOW,
      COLOR_WHITE, COLOR_BLACK + 8, COLOR_BLUE + 8, COLOR_GREEN + 8, COLOR_CYAN + 8, COLOR_RED + 8, COLOR_MAGENTA + 8,
      COLOR_YELLOW + 8, COLOR_WHITE + 8,
  };
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(curses_colour(dos), expected[dos]) << "DOS colour " << dos;
}

// The braces in the tables fill CellLook by position: glyph, foreground, background, bold, blink,
// reverse. Reordering its fields would silently change what the cases mean.
struct LookCase {
  std::uint8_t attribute;
  ColourDepth depth;
  CellLook look;  // glyph 'A' unless blanked
};

// Bits 0-3 of an attribute are the foreground, bits 4-6 the background and bit 7 blink, so 0xF0 is
// black on colour 7 and blinking, not on a bright background. In monochrome the lightness table
// decides: 0x71 has 170 behind 19 and is reversed, while 0x1F has 19 behind 255 and is bold
// instead. 0x77 is blanked, and reversed because 170 is above half of 170.
TEST(LookOf, AttributesAsTheTerminalShowsThem) {
  using D = ColourDepth;
  const LookCase cases[] = {
      // 16 colours: bright foregrounds are colours 8-15.
      {0x07, D::sixteen, {U'A', COLOR_WHITE, COLOR_BLACK, false, false, false}},
      {0x1E, D::sixteen, {U'A', COLOR_YELLOW + 8, COLOR_BLUE, false, false, false}},
      {0x4F, D::sixteen, {U'A', COLOR_WHITE + 8, COLOR_RED, false, false, false}},
      {0x3B, D::sixteen, {U'A', COLOR_CYAN + 8, COLOR_CYAN, false, false, false}},
      {0x8A, D::sixteen, {U'A', COLOR_GREEN + 8, COLOR_BLACK, false, true, false}},
      {0xF0, D::sixteen, {U'A', COLOR_BLACK, COLOR_WHITE, false, true, false}},
      // 8 colours: bright is bold of the base colour.
      {0x1E, D::eight, {U'A', COLOR_YELLOW, COLOR_BLUE, true, false, false}},
      {0x0C, D::eight, {U'A', COLOR_RED, COLOR_BLACK, true, false, false}},
      {0x61, D::eight, {U'A', COLOR_BLUE, COLOR_YELLOW, false, false, false}},
      {0x8F, D::eight, {U'A', COLOR_WHITE, COLOR_BLACK, true, true, false}},
      // Monochrome: light backgrounds in reverse, bright text bold,
      // text in its own background's colour not at all.
      {0x07, D::monochrome, {U'A', -1, -1, false, false, false}},
      {0x0F, D::monochrome, {U'A', -1, -1, true, false, false}},
      {0x1F, D::monochrome, {U'A', -1, -1, true, false, false}},
      {0x70, D::monochrome, {U'A', -1, -1, false, false, true}},
      {0x71, D::monochrome, {U'A', -1, -1, false, false, true}},
      {0xF0, D::monochrome, {U'A', -1, -1, false, true, true}},
      {0x8F, D::monochrome, {U'A', -1, -1, true, true, false}},
      {0x77, D::monochrome, {U' ', -1, -1, false, false, true}},
      {0x00, D::monochrome, {U' ', -1, -1, false, false, false}},
  };
  for (const LookCase& c : cases) {
    // CellLook's defaulted comparison covers every field, so an attribute that sets an unwanted
    // flag fails too.
    EXPECT_EQ(look_of(Cell{'A', c.attribute}, c.depth), c.look)
        << "attribute " << std::hex << int(c.attribute) << " depth " << int(c.depth);
  }
}

TEST(LookOf, GlyphsComeFromCodePage437OrAsciiStandIns) {
  EXPECT_EQ(look_of(Cell{205, 0x07}, ColourDepth::sixteen).glyph, U'═');
  EXPECT_EQ(look_of(Cell{1, 0x07}, ColourDepth::sixteen).glyph, U'☺');
  // Code 0 must come out as a space, not as a null character.
  EXPECT_EQ(look_of(Cell{0, 0x07}, ColourDepth::sixteen).glyph, U' ');
  EXPECT_EQ(look_of(Cell{205, 0x07}, ColourDepth::sixteen, false).glyph, U'=');
  EXPECT_EQ(look_of(Cell{130, 0x07}, ColourDepth::eight, false).glyph, U'e');
  EXPECT_EQ(look_of(Cell{219, 0x07}, ColourDepth::monochrome, false).glyph, U'#');
}

TEST(AsciiStandIn, EveryCodeIsPrintableAscii) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int code = 0; code < 256; ++code) {
    char c = ascii_stand_in(static_cast<std::uint8_t>(code));
    EXPECT_GE(c, 0x20) << "code " << code;
    EXPECT_LE(c, 0x7E) << "code " << code;
    // 127 is left out of the identity check because it is shown as '^'.
    if (code >= 32 && code < 127) {
      EXPECT_EQ(c, static_cast<char>(code));
    }
  }
  // A few that must read right: frames, shades, letters.
  EXPECT_EQ(ascii_stand_in(196), '-');
  // The static_asserts on the tables catch a wrong length but not misplaced entries; these samples
  // do. Code 179 is entry 51, the fourth character of the table's fourth row.
  EXPECT_EQ(ascii_stand_in(179), '|');
  EXPECT_EQ(ascii_stand_in(186), '|');
  EXPECT_EQ(ascii_stand_in(201), '+');
  EXPECT_EQ(ascii_stand_in(188), '+');
  EXPECT_EQ(ascii_stand_in(176), '#');
  EXPECT_EQ(ascii_stand_in(154), 'U');
  EXPECT_EQ(ascii_stand_in(164), 'n');
  EXPECT_EQ(ascii_stand_in(255), ' ');
}

// 256 pairs are more than the 1 + 8 * 16 = 129 the formula needs, so the numbers do not depend on
// the order of the calls.
TEST(ColourPairs, SixteenColoursUseTheFixedFormula) {
  ColourPairs pairs(ColourDepth::sixteen, 256);
  // Yellow (DOS 14) on blue (DOS 1): 1 + 1 * 16 + 14.
  ColourPairs::Pair first = pairs.pair_for(COLOR_YELLOW + 8, COLOR_BLUE);
  EXPECT_EQ(first.number, 31);
  EXPECT_TRUE(first.first_use);
  // The number is now remembered, so first_use is false and the caller defines the pair just once.
  ColourPairs::Pair again = pairs.pair_for(COLOR_YELLOW + 8, COLOR_BLUE);
  EXPECT_EQ(again.number, 31);
  EXPECT_FALSE(again.first_use);
  // Light grey on black is not pair 0 (the terminal's default).
  EXPECT_EQ(pairs.pair_for(COLOR_WHITE, COLOR_BLACK).number, 1 + 0 * 16 + 7);

  std::set<int> numbers;
  for (int dos_bg = 0; dos_bg < 8; ++dos_bg) {
    for (int dos_fg = 0; dos_fg < 16; ++dos_fg) {
      int number = pairs.pair_for(curses_colour(dos_fg), curses_colour(dos_bg)).number;
      EXPECT_EQ(number, 1 + dos_bg * 16 + dos_fg);
      numbers.insert(number);
    }
  }
  // 8 backgrounds times 16 foregrounds: a smaller set would mean that two combinations share a
  // pair.
  EXPECT_EQ(numbers.size(), 128u);
}

// Both depths hand pairs out in order here: eight colours always do, and sixteen do because 64
// pairs are fewer than 129.
TEST(ColourPairs, FewPairsAreHandedOutInOrderOfUse) {
  for (ColourDepth depth : {ColourDepth::eight, ColourDepth::sixteen}) {
    ColourPairs pairs(depth, 64);  // pairs 1 to 63 can be defined
    EXPECT_EQ(pairs.pair_for(COLOR_WHITE, COLOR_BLUE).number, 1);
    EXPECT_EQ(pairs.pair_for(COLOR_BLACK, COLOR_WHITE).number, 2);
    EXPECT_EQ(pairs.pair_for(COLOR_WHITE, COLOR_BLUE).number, 1);
    // 64 combinations of the 8 colours, two of them used already: 61 more
    // pairs, then none.
    std::set<int> numbers = {1, 2};
    // 62 combinations are new but only numbers 3 to 63 are left, so the last one asked for, 7 on
    // 7, gets 0.
    int refused = 0;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        ColourPairs::Pair pair = pairs.pair_for(fg, bg);
        if (pair.number == 0) {
          ++refused;
          continue;
        }
        EXPECT_GE(pair.number, 1);
        EXPECT_LE(pair.number, 63);
        // The two combinations used above return their old numbers with first_use false; inserting
        // those would wrongly count as duplicates.
        if (pair.first_use) {
          EXPECT_TRUE(numbers.insert(pair.number).second) << "pair " << pair.number << " twice";
        }
      }
    }
    EXPECT_EQ(numbers.size(), 63u);
    EXPECT_EQ(refused, 1);
  }
}

TEST(ScreenShadow, OnlyChangedCellsAreDrawnAgain) {
  ScreenMemory screen;
  ScreenShadow shadow;
  // A new shadow is not valid yet, so all 80 * 25 cells are reported, even those equal to its
  // initial contents.
  EXPECT_EQ(shadow.update(screen).size(), 2000u);
  EXPECT_TRUE(shadow.update(screen).empty());

  // The last cell is changed before the first, to show that changes come in row order and not in
  // order of writing.
  screen.set_character(80, 25, 'x');
  screen.set_attribute(1, 1, 0x1F);
  auto changes = shadow.update(screen);
  // Asserted, not just expected, because the lines below index both elements.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].column, 1);
  EXPECT_EQ(changes[0].row, 1);
  EXPECT_EQ(changes[0].cell, (Cell{' ', 0x1F}));
  EXPECT_EQ(changes[1].column, 80);
  EXPECT_EQ(changes[1].row, 25);
  EXPECT_EQ(changes[1].cell, (Cell{'x', 0x07}));
  EXPECT_TRUE(shadow.update(screen).empty());

  shadow.invalidate();
  EXPECT_EQ(shadow.update(screen).size(), 2000u);
}

// An odd spare line or column goes to the bottom or right: 30 lines leave 5, and 5 / 2 puts the
// top at 2. Where the screen does not fit, left and top stay 0, and the comparison checks that
// too.
TEST(PlaceScreen, CentredOnLargerTerminalsAndNotPlacedOnSmallerOnes) {
  struct Case {
    int lines, columns;
    Placement placement;
  };
  const Case cases[] = {
      {25, 80, {true, 0, 0}},  {26, 81, {true, 0, 0}},   {30, 100, {true, 10, 2}}, {50, 200, {true, 60, 12}},
      {24, 80, {false, 0, 0}}, {25, 79, {false, 0, 0}},  {20, 60, {false, 0, 0}},  {1, 1, {false, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(place_screen(c.lines, c.columns), c.placement) << c.lines << " x " << c.columns;
}

// Undoes the line breaks: the layout drops the space at a break, so one space between lines
// restores the message if no word was cut.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : " ") + line;
  return out;
}

// Columns come first here, as in the message text, while room_message takes lines first.
std::string size_text(int columns, int lines) { return std::to_string(columns) + " x " + std::to_string(lines); }

// The whole message or the short one, for the size it is shown on.
std::string full_message(int columns, int lines) {
  return "ZOLK needs a window of at least 80 x 25; this one is " + size_text(columns, lines) + ". Please enlarge it.";
}
std::string short_message(int columns, int lines) {
  return "Enlarge the window to 80 x 25 (now " + size_text(columns, lines) + ")";
}

bool within_one_line(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Every window from 10 x 5 up to one short of 80 x 25 shows a message that
// fits, whole, broken between words but never inside a size or "enlarge it.".
TEST(RoomMessage, FitsEveryWindowDownToTenByFiveWithNothingCut) {
  for (int columns = 10; columns <= 80; ++columns) {
    for (int lines = 5; lines <= 25; ++lines) {
      // At exactly 80 x 25 the screen itself fits, so no message is needed.
      if (columns == 80 && lines == 25) continue;
      SCOPED_TRACE(size_text(columns, lines));
      std::vector<std::string> shown = room_message(lines, columns);
      ASSERT_LE(shown.size(), static_cast<std::size_t>(lines));
      for (const std::string& line : shown) {
        EXPECT_LE(line.size(), static_cast<std::size_t>(columns));
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
      }
      const std::string text = joined(shown);
      const bool full = text == full_message(columns, lines);
      // Either wording is accepted, because which one fits depends on the window; the next test
      // pins the choice for a few sizes.
      EXPECT_TRUE(full || text == short_message(columns, lines)) << text;
      EXPECT_TRUE(within_one_line(shown, "80 x 25")) << text;
      EXPECT_TRUE(within_one_line(shown, size_text(columns, lines))) << text;
      if (full) {
        EXPECT_TRUE(within_one_line(shown, "enlarge it.")) << text;
      }
    }
  }
}

// At 20 columns "of at least 80 x 25;" fills its line exactly. At 10 the 11 characters of "enlarge
// it." would be cut, so the short message is taken, and "(now 10 x 5)", 12 long, breaks before the
// size.
TEST(RoomMessage, EachPhraseStartsALineWhereTheyFit) {
  struct Case {
    int columns, lines;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {79, 24, {"ZOLK needs a window of at least 80 x 25;", "this one is 79 x 24.", "Please enlarge it."}},
      {60, 20, {"ZOLK needs a window of at least 80 x 25;", "this one is 60 x 20.", "Please enlarge it."}},
      {20, 8, {"ZOLK needs a window", "of at least 80 x 25;", "this one is 20 x 8.", "Please enlarge it."}},
      {10, 5, {"Enlarge", "the window", "to 80 x 25", "(now", "10 x 5)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(room_message(c.lines, c.columns), c.shown) << size_text(c.columns, c.lines);
}

// Both messages are cut at 4 columns, so the short one, tried last, is returned even though it
// needs more than 3 lines. Only the width is checked for that reason.
TEST(RoomMessage, WordsLongerThanALineAreCutOnTheTiniestWindows) {
  std::vector<std::string> lines = room_message(3, 4);
  std::string all;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 4u);
    all += line;
  }
  // Spaces are dropped before comparing because those at a cut vanish: "80 x 25" becomes "80 x"
  // and "25". What remains proves that no other character is lost.
  std::string squeezed;
  for (char c : all) {
    if (c != ' ') squeezed += c;
  }
  EXPECT_EQ(squeezed, "Enlargethewindowto80x25(now4x3)");
}

// A zero and the code after it are read as one key. That is why '-', whose own code is 45 like the
// scan code of Alt-X, is not mistaken for it, and why a kept key keeps its zero.
TEST(KeysHeardWhileSmall, OnlyTheKeysThatEndTheProgram) {
  using Codes = std::vector<std::uint8_t>;
  struct Case {
    Codes typed, heard;
  };
  const Case cases[] = {
      {{'a', 13, 27, 0, 80, 0, 80}, {}},         // letters, Enter, Esc, Down twice
      {{0, 45}, {0, 45}},                         // Alt-X
      {{0, 64}, {0, 64}},                         // F6
      {{0, 80, 'q', 0, 45, 0, 60}, {0, 45}},      // Alt-X among others; F2 is not heard
      {{0, 59, 0, 68}, {}},                       // F1, F10
      {{'-', 0}, {}},                             // a lone zero, cut off from its scan code
  };
  for (const Case& c : cases) EXPECT_EQ(keys_heard_while_small(c.typed), c.heard);
}

}  // namespace
}  // namespace platform

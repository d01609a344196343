/*
 * Fills a local ScreenMemory and compares the text printed from it: the glyphs for all 256 codes,
 * the choice of rows, and the colour sequences. code_points() undoes the UTF-8 so that the glyph
 * test can judge whole characters.
 */
#include "platform/screen_print.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Decodes UTF-8 into code points; fails the test on a malformed sequence.
std::vector<char32_t> code_points(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    // Lead byte 0xE2 is below 0xF0, so two more bytes follow, and 0x3F >> 2 = 0x0F keeps its low
    // four bits.
    int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      EXPECT_LT(i + k, text.size());
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

TEST(ScreenPrint, EveryCodeOfScreenMemoryPrintsAsAGlyphNeverAControl) {
  ScreenMemory screen;
  // 64 codes to a row, so 256 fill rows 1 to 4; code 65 lands at column 2, row 2.
  for (int code = 0; code < 256; ++code)
    screen.set_character(1 + code % 64, 1 + code / 64, static_cast<std::uint8_t>(code));
  for (bool colour : {false, true}) {
    std::string printed = print_rows(screen, 1, 4, colour);
    for (char32_t c : code_points(printed)) {
      if (c == '\n' || (colour && c == 0x1B)) continue;
      EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0)) << "code point " << static_cast<unsigned>(c);
    }
  }
}

TEST(ScreenPrint, UsedRowsRunFromTheFirstNonBlankToTheLast) {
  ScreenMemory screen;
  EXPECT_EQ(print_used_rows(screen, false), "");
  screen.set_character(3, 4, 'a');
  screen.set_character(1, 7, 255);  // a blank glyph counts as blank
  screen.set_character(2, 9, 'b');
  // Rows 4 to 9 make six lines; row 7 holds only code 255 and comes out empty.
  EXPECT_EQ(print_used_rows(screen, false), "  a\n\n\n\n\n b\n");
}

TEST(ScreenPrint, ColoursAreAnsiInDosOrder) {
  ScreenMemory screen;
  screen.set_cell(1, 1, Cell{'r', 0x04});  // DOS red on black
  screen.set_cell(2, 1, Cell{'b', 0x9E});  // yellow on blue, blinking
  // The reset comes once at the row's end, not between the two colours.
  EXPECT_EQ(print_rows(screen, 1, 1, true), "\033[0;31;40mr\033[0;93;44;5mb\033[0m\n");
}

}  // namespace
}  // namespace platform

/*
 * Tests utf8_to_cp437 with tables of accepted and refused lines, then sends single codes through
 * cp437_to_utf8 and back.
 */
#include "tools/page_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zolk {
namespace {

TEST(Utf8ToCp437, ConvertsEveryGlyphTheScreenCanShow) {
  struct Case {
    const char* utf8;
    std::string codes;
  };
  const Case cases[] = {
      {"Route 1 | 6:00", "Route 1 | 6:00"},
      {"\u2502\u2500\u253C", "\xB3\xC4\xC5"},
      {"caf\u00E9", "caf\x82"},
      {"\u263A\u2302", "\x01\x7F"},
  };
  for (const Case& c : cases) {
    std::string codes;
    std::string problem;
    EXPECT_TRUE(utf8_to_cp437(c.utf8, codes, problem)) << c.utf8 << ": " << problem;
    EXPECT_EQ(codes, c.codes) << c.utf8;
  }
}

TEST(Utf8ToCp437, RefusesWhatCannotBeShownNamingTheColumn) {
  struct Case {
    std::string utf8;
    const char* problem;
  };
  // The malformed cases are a cut-off sequence, an overlong form, a surrogate and a byte that
  // cannot lead a sequence. The last case has two-byte letters before the fault, so a column
  // counted in bytes would fail it.
  const Case cases[] = {
      {"ab\tc", "column 3: a tab"},
      {"a\x07", "column 2: character U+0007"},
      {"\r", "column 1: character U+000D"},
      {"\u00A0", "column 1: character U+00A0"},
      {"x\xC3", "column 2: not valid UTF-8"},
      {"\xC0\xAF", "column 1: not valid UTF-8"},
      {"\xED\xA0\x80", "column 1: not valid UTF-8"},
      {"\xFF", "column 1: not valid UTF-8"},
      {"\u00E9\u00E9\xF0\x9F\x9A\x8C", "column 3: character U+1F68C"},
  };
  for (const Case& c : cases) {
    std::string codes;
    std::string problem;
    EXPECT_FALSE(utf8_to_cp437(c.utf8, codes, problem)) << c.problem;
    // Compares the start only, so the table can leave out the rest of each message.
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
  }
}

// This holds only while no two shown codes share a glyph: glyph_codes keeps the first code, and
// the second would come back changed.
TEST(Utf8ToCp437, EveryShownCodeComesBackThroughUtf8) {
  for (int code = 1; code <= 254; ++code) {
    if (code == 7 || code == 8 || code == 10 || code == 13) continue;
    std::string one(1, static_cast<char>(code));
    std::string codes;
    std::string problem;
    ASSERT_TRUE(utf8_to_cp437(cp437_to_utf8(one), codes, problem)) << code << ": " << problem;
    EXPECT_EQ(codes, one) << code;
  }
}

}  // namespace
}  // namespace zolk

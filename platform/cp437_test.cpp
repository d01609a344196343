/*
 * Checks the code page table over its 256 codes: each must map to a printable glyph below 0x10000,
 * the non-blank ones must be distinct, and chosen codes must match the glyphs listed here. The
 * UTF-8 output is then read back by a separate decoder and compared with the table, so an encoding
 * slip shows up apart from a table slip.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

// Includes 0x80 to 0x9F, since Unicode has a second block of control characters there.
bool is_control(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// Decodes one UTF-8 character, checking the encoding is the shortest one.
char32_t decode_utf8(const std::string& bytes) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() == 1 && b(0) < 0x80) return b(0);
  if (bytes.size() == 2 && (b(0) & 0xE0) == 0xC0 && (b(1) & 0xC0) == 0x80) {
    char32_t c = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    // 0xFFFFFFFF is no code point, so it cannot match a valid glyph: the bytes C1 81 would decode
    // to 0x41, which is below 0x80, and are refused.
    return c >= 0x80 ? c : 0xFFFFFFFF;
  }
  if (bytes.size() == 3 && (b(0) & 0xF0) == 0xE0 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) {
    char32_t c = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return c >= 0x800 ? c : 0xFFFFFFFF;
  }
  return 0xFFFFFFFF;
}

TEST(Cp437, EveryCodeIsAPrintableGlyph) {
  for (int code = 0; code < 256; ++code) {
    char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_FALSE(is_control(glyph)) << "code " << code;
    EXPECT_LT(glyph, 0x10000u) << "code " << code;
  }
}

TEST(Cp437, AsciiIsItselfAndTheBlanksAreBlank) {
  for (int code = 32; code < 127; ++code) EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(code)), char32_t(code));
  EXPECT_EQ(cp437_to_unicode(0), U' ');
  EXPECT_EQ(cp437_to_unicode(255), U' ');
}

TEST(Cp437, NoTwoCodesShareAGlyph) {
  // Apart from the blanks 0, 32 and 255, a repeated glyph means a slip in the table.
  std::set<char32_t> seen;
  for (int code = 1; code < 255; ++code) {
    EXPECT_TRUE(seen.insert(cp437_to_unicode(static_cast<std::uint8_t>(code))).second) << "code " << code;
  }
}

TEST(Cp437, GlyphsTheScreensDependOn) {
  struct Case {
    std::uint8_t code;
    char32_t glyph;
  };
  const Case cases[] = {
      {1, U'☺'},   {7, U'•'},   {16, U'►'},  {24, U'↑'},  {25, U'↓'},  {127, U'⌂'}, {130, U'é'}, {156, U'£'},
      {176, U'░'}, {177, U'▒'}, {178, U'▓'}, {179, U'│'}, {186, U'║'}, {187, U'╗'}, {188, U'╝'}, {196, U'─'},
      {200, U'╚'}, {201, U'╔'}, {205, U'═'}, {218, U'┌'}, {219, U'█'}, {223, U'▀'}, {225, U'ß'}, {227, U'π'},
      {248, U'°'}, {249, U'∙'}, {250, U'·'}, {254, U'■'},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437_to_unicode(c.code), c.glyph) << "code " << int(c.code);
}

TEST(Cp437, Utf8IsTheGlyphEncoded) {
  for (int code = 0; code < 256; ++code) {
    // The leading x shows that the glyph is appended and does not replace what the string held;
    // substr(1) then leaves only the glyph to decode.
    std::string out = "x";
    append_cp437_utf8(out, static_cast<std::uint8_t>(code));
    ASSERT_EQ(out[0], 'x');
    EXPECT_EQ(decode_utf8(out.substr(1)), cp437_to_unicode(static_cast<std::uint8_t>(code))) << "code " << code;
  }
}

}  // namespace
}  // namespace platform

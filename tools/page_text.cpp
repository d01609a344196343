/*
 * Converts timetable text between UTF-8 and code page 437. utf8_to_cp437 takes a line one code
 * point at a time from next_code_point, passes printable ASCII through and looks the rest up in
 * glyph_codes, the inverse of the platform's code table. cp437_to_utf8 goes the other way, byte by
 * byte.
 */
#include "tools/page_text.h"

#include <cstdint>
#include <cstdio>
#include <map>

#include "platform/cp437.h"

namespace zolk {

namespace {

bool acted_on_by_console(int code) { return code == 7 || code == 8 || code == 10 || code == 13; }

const std::map<char32_t, char>& glyph_codes() {
  static const std::map<char32_t, char> codes = [] {
    std::map<char32_t, char> map;
    // Code 255 is the no-break space in code page 437; leaving it out is what makes U+00A0 a
    // refused character.
    for (int code = 1; code <= 254; ++code) {
      if (acted_on_by_console(code)) continue;
      char32_t glyph = platform::cp437_to_unicode(static_cast<std::uint8_t>(code));
      map.emplace(glyph, static_cast<char>(code));  // the first code of a glyph wins
    }
    return map;
  }();
  return codes;
}

// Decodes one UTF-8 sequence at text[i]; returns false when malformed.
bool next_code_point(std::string_view text, std::size_t& i, char32_t& out) {
  // Unsigned, because a plain char may be negative and would then pass the ASCII test below.
  auto lead = static_cast<unsigned char>(text[i]);
  std::size_t extra = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    value = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return false;
  }
  // The lead byte counts among those left: in "x\xC3" at i = 1 one byte is left and extra is 1, so
  // the sequence is cut short.
  if (text.size() - i <= extra) return false;
  for (std::size_t k = 1; k <= extra; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return false;
    // Each following byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by extra, to refuse overlong forms: C0 AF decodes to 0x2F, below the 0x80 where
  // two-byte sequences begin.
  static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  i += extra + 1;
  out = value;
  return true;
}

}  // namespace

bool utf8_to_cp437(std::string_view text, std::string& codes, std::string& problem) {
  codes.clear();
  std::size_t i = 0;
  // The column counts characters, not bytes, so a two-byte letter moves it by one.
  for (int column = 1; i < text.size(); ++column) {
    char32_t glyph = 0;
    if (!next_code_point(text, i, glyph)) {
      problem = "column " + std::to_string(column) + ": not valid UTF-8";
      return false;
    }
    if (glyph >= 32 && glyph <= 126) {
      codes.push_back(static_cast<char>(glyph));
      continue;
    }
    // The control character test below would refuse a tab as well; this one gives a message that
    // says what to do.
    if (glyph == '\t') {
      problem = "column " + std::to_string(column) + ": a tab; use blanks";
      return false;
    }
    auto found = glyph < 32 ? glyph_codes().end() : glyph_codes().find(glyph);
    if (found == glyph_codes().end()) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(glyph));
      problem = "column " + std::to_string(column) + ": character " + hex + " has no glyph on the text screen";
      return false;
    }
    codes.push_back(found->second);
  }
  return true;
}

std::string cp437_to_utf8(std::string_view codes) {
  std::string out;
  for (char c : codes) platform::append_cp437_utf8(out, static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace zolk

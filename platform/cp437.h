// Code page 437: every one of the 256 character codes as a printable Unicode
// glyph (the IBM graphics for 1-31 and 127, blanks for 0 and 255), so no byte
// of screen memory can ever reach a terminal as a control.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The code page's graphic codes that the screens draw with.
namespace glyph {
inline constexpr std::uint8_t double_vertical = 186;       // ║
inline constexpr std::uint8_t double_top_right = 187;      // ╗
inline constexpr std::uint8_t double_bottom_right = 188;   // ╝
inline constexpr std::uint8_t double_bottom_left = 200;    // ╚
inline constexpr std::uint8_t double_top_left = 201;       // ╔
inline constexpr std::uint8_t double_tee_down = 203;       // ╦
inline constexpr std::uint8_t double_horizontal = 205;     // ═
inline constexpr std::uint8_t double_cross = 206;          // ╬
inline constexpr std::uint8_t single_horizontal = 196;     // ─
inline constexpr std::uint8_t full_block = 219;            // █
inline constexpr std::uint8_t bullet = 249;                // ∙
}  // namespace glyph

char32_t cp437_to_unicode(std::uint8_t code);
// Appends a code point (below 0x10000) as UTF-8.
void append_utf8(std::string& out, char32_t c);
// Appends the glyph of the code as UTF-8.
void append_cp437_utf8(std::string& out, std::uint8_t code);

}  // namespace platform

// The console: text windows over screen memory, a cursor relative to the
// window, the current text attribute, and the writing rules every screen layout
// relies on:
//  - a window that is invalid or off the screen is ignored; a valid one puts the
//    cursor at its (1, 1);
//  - a cursor move outside the window is ignored;
//  - each written byte lands at the cursor in the current attribute; past the
//    right edge the cursor goes to column 1 of the next row; below the last row
//    the window scrolls up one row and its new bottom row is cleared in the
//    current attribute;
//  - carriage return, line feed, backspace and bell are controls; every other
//    byte is a glyph;
//  - clearing fills with blanks in the current attribute and homes the cursor.
// Coordinates are 1-based; windows are in absolute screen coordinates.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// A rectangle of the screen, edges included: a text window, or a frame whose
// inside is a window.
struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;
  constexpr int width() const { return right - left + 1; }
  constexpr int height() const { return bottom - top + 1; }
  // The rectangle one cell in from each edge: what a frame encloses.
  constexpr TextWindow inside() const { return {left + 1, top + 1, right - 1, bottom - 1}; }
  friend constexpr bool operator==(const TextWindow&, const TextWindow&) = default;
};

void set_window(const TextWindow& window);
TextWindow current_window();

// Cursor, relative to the window.
void go_to(int column, int row);
int cursor_column();
int cursor_row();
// The cursor in screen coordinates, for backends that show it.
int absolute_cursor_column();
int absolute_cursor_row();

// The sixteen text colours in DOS order; the backgrounds are the first eight.
namespace colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int light_grey = 7;
inline constexpr int dark_grey = 8;
inline constexpr int light_blue = 9;
inline constexpr int light_green = 10;
inline constexpr int light_cyan = 11;
inline constexpr int light_red = 12;
inline constexpr int light_magenta = 13;
inline constexpr int yellow = 14;
inline constexpr int white = 15;
inline constexpr int blink = 128;  // added to a text colour
}  // namespace colour

// The attribute byte of a text colour (blink included) on a background 0-7.
constexpr std::uint8_t attribute_of(int text, int background) {
  return static_cast<std::uint8_t>(((background & 0x07) << 4) | (text & 0x8F));
}
constexpr std::uint8_t with_blink(std::uint8_t attribute) {
  return static_cast<std::uint8_t>(attribute | colour::blink);
}
constexpr std::uint8_t without_blink(std::uint8_t attribute) {
  return static_cast<std::uint8_t>(attribute & ~colour::blink);
}

// Text colour 0-15, plus 128 for blink; background 0-7 (higher values are masked).
void set_text_colour(int colour);
void set_text_background(int colour);
std::uint8_t text_attribute();
void set_text_attribute(std::uint8_t attribute);

void clear_window();
void clear_to_end_of_line();
void write_text(std::string_view text);
void write_char(char c);
// Carriage return plus line feed.
void end_line();

// Pauses; a scripted run takes no time.
void delay(int milliseconds);

// Cursor shape as the BIOS sets it: start scan line in the high byte, end in the
// low byte; 0x2000 hides the cursor.
void set_cursor_shape(std::uint16_t shape);
bool cursor_visible();

// The BIOS video mode byte: 7 on a monochrome adapter, 3 otherwise.
int video_mode();

// The window, the cursor in it and the text attribute, as a screen that draws
// over others keeps them and puts them back when it closes.
struct ConsoleSnapshot {
  TextWindow window;
  int column = 1, row = 1;
  std::uint8_t attribute = attribute_of(colour::light_grey, colour::black);
};
ConsoleSnapshot save_console();
void restore_console(const ConsoleSnapshot& saved);

// Back to the state of a freshly started machine (tests).
void reset_console();

}  // namespace platform

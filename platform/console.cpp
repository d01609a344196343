/*
 * Turns written bytes into cells of screen memory. The window, cursor and attribute live in one
 * shared state. Text goes through put_byte one byte at a time, which handles the controls or
 * stores a glyph and advances the cursor, handing the end of a row to line_feed and the end of the
 * window to scroll_window_up. Adding the window's corner to the relative cursor and subtracting 1
 * gives the screen cell. Pauses, the bell and the adapter type come from the backend.
 */
#include "platform/console.h"

#include "platform/backend.h"
#include "platform/screen_memory.h"

namespace platform {

namespace {

struct ConsoleState {
  TextWindow window;
  int column = 1;  // relative to the window
  int row = 1;
  std::uint8_t attribute = attribute_of(colour::light_grey, colour::black);
  std::uint16_t cursor_shape = 0x0607;
};

ConsoleState& state() {
  static ConsoleState console;
  return console;
}

void fill_row(int absolute_row, int from_column, int to_column, std::uint8_t attribute) {
  auto& screen = screen_memory();
  for (int c = from_column; c <= to_column; ++c) screen.set_cell(c, absolute_row, Cell{' ', attribute});
}

void scroll_window_up() {
  auto& s = state();
  auto& screen = screen_memory();
  const TextWindow& w = s.window;
  // Rows are copied from the top down so that a source row is read before it is overwritten; a
  // one-row window skips the loop and is just cleared.
  for (int r = w.top; r < w.bottom; ++r)
    for (int c = w.left; c <= w.right; ++c) screen.set_cell(c, r, screen.cell(c, r + 1));
  fill_row(w.bottom, w.left, w.right, s.attribute);
}

void line_feed() {
  auto& s = state();
  if (s.row < s.window.height()) {
    ++s.row;
  } else {
    scroll_window_up();
  }
}

void put_byte(std::uint8_t byte) {
  auto& s = state();
  switch (byte) {
    case '\r':
      s.column = 1;
      return;
    case '\n':
      line_feed();
      return;
    case '\b':
      if (s.column > 1) --s.column;
      return;
    case 7:
      backend().bell();
      return;
    default:
      break;
  }
  screen_memory().set_cell(s.window.left + s.column - 1, s.window.top + s.row - 1, Cell{byte, s.attribute});
  // Wrapping happens as soon as the last column is filled, not at the next byte, so filling the
  // bottom row scrolls at once even when no text follows.
  if (s.column < s.window.width()) {
    ++s.column;
  } else {
    s.column = 1;
    line_feed();
  }
}

}  // namespace

void set_window(const TextWindow& window) {
  if (window.left < 1 || window.top < 1 || window.right > screen_columns || window.bottom > screen_rows ||
      window.left > window.right || window.top > window.bottom)
    return;
  auto& s = state();
  s.window = window;
  s.column = 1;
  s.row = 1;
}

TextWindow current_window() { return state().window; }

void go_to(int column, int row) {
  auto& s = state();
  if (column < 1 || row < 1 || column > s.window.width() || row > s.window.height()) return;
  s.column = column;
  s.row = row;
}

int cursor_column() { return state().column; }
int cursor_row() { return state().row; }

void set_text_colour(int colour) {
  auto& s = state();
  // Keeps only the background bits and replaces colour and blink together: 142 on background 1
  // gives 0x10 | 0x8E = 0x9E, and a later plain 2 drops the blink, giving 0x12.
  s.attribute = static_cast<std::uint8_t>((s.attribute & 0x70) | (colour & 0x8F));
}

void set_text_background(int colour) {
  auto& s = state();
  s.attribute = static_cast<std::uint8_t>((s.attribute & 0x8F) | ((colour & 0x07) << 4));
}

std::uint8_t text_attribute() { return state().attribute; }
void set_text_attribute(std::uint8_t attribute) { state().attribute = attribute; }

void clear_window() {
  auto& s = state();
  for (int r = s.window.top; r <= s.window.bottom; ++r) fill_row(r, s.window.left, s.window.right, s.attribute);
  s.column = 1;
  s.row = 1;
}

void clear_to_end_of_line() {
  auto& s = state();
  fill_row(s.window.top + s.row - 1, s.window.left + s.column - 1, s.window.right, s.attribute);
}

void write_text(std::string_view text) {
  for (char c : text) put_byte(static_cast<std::uint8_t>(c));
}

void write_char(char c) { put_byte(static_cast<std::uint8_t>(c)); }

void end_line() {
  put_byte('\r');
  put_byte('\n');
}

void delay(int milliseconds) { backend().delay(milliseconds); }

void set_cursor_shape(std::uint16_t shape) { state().cursor_shape = shape; }
bool cursor_visible() { return (state().cursor_shape & 0x2000) == 0; }

int video_mode() { return backend().monochrome() ? 7 : 3; }

ConsoleSnapshot save_console() {
  const auto& s = state();
  // The cursor shape is not part of the snapshot, so a change to it outlives restore_console.
  return ConsoleSnapshot{s.window, s.column, s.row, s.attribute};
}

void restore_console(const ConsoleSnapshot& saved) {
  auto& s = state();
  // Assigned directly, with none of the range checks of set_window and go_to, so the values should
  // be ones that save_console returned.
  s.window = saved.window;
  s.column = saved.column;
  s.row = saved.row;
  s.attribute = saved.attribute;
}

void reset_console() { state() = ConsoleState{}; }

int absolute_cursor_column() { return state().window.left + state().column - 1; }
int absolute_cursor_row() { return state().window.top + state().row - 1; }

}  // namespace platform

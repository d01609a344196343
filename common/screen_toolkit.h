// The text-screen toolkit every program draws with: the double-line frame,
// whole-line output, the cursor switch, the notice box, the small subway map,
// and the saved copy of the itinerary area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/screen_memory.h"

namespace zolk {

// Set at start-up and by the bus information screen; cleared by
// draw_subway_map. While set, a single-ride itinerary leaves the itinerary area
// as it is.
extern bool keep_itinerary_area;

// The mark the commuter rail and bus search leaves in screen memory when it
// starts, telling the itinerary that the search's heading box may stand.
inline constexpr int search_mark_column = 53;
inline constexpr int search_mark_row = 2;

// A double-line frame in the colour; the inside is cleared when `clear`. Ends
// with the whole screen as window, the cursor at the frame's top left and the
// colour set.
void draw_box(int colour, const platform::TextWindow& frame, bool clear);

// The small subway map in a frame at columns 55 to 80, rows 2 to 17, with its
// junction cells; afterwards nothing in the map area blinks.
void draw_subway_map();

// Row 1 right of the itinerary area as the furniture draws it: the banner in
// yellow, blanks to the edge. A screen that takes over the top rows puts it
// back first, since a long itinerary heading runs past the frame into it.
void put_banner_back();

// The text from (column, row) of the current window.
void write_at(int column, int row, std::string_view text);

// A text for a row of the current window.
struct RowText {
  int row;
  std::string text;
};
// Writes each text from `column` of its row, as a screen lays out a few lines
// of explanation.
void write_rows(int column, std::initializer_list<RowText> rows);

// Cursor on or off, in the shape of the adapter.
void set_cursor(bool visible);

void write_line(std::string_view text);
void new_line();
// The text in blinking white at the cursor; white (not blinking) afterwards.
void write_blinking(std::string_view text);

// Writes the text from the cursor on, breaking rows at blanks (a word wider
// than the window is cut), and stops at the window's last row rather than
// scroll it.
void write_wrapped(std::string_view text);

// The rows write_wrapped would write for a window `width` wide, the first
// row having `first_room` columns left: broken at blanks, a word wider than a
// row cut; a first row too short for the first word stays empty.
std::vector<std::string> wrapped_rows(std::string_view text, std::size_t width, std::size_t first_room);
inline std::vector<std::string> wrapped_rows(std::string_view text, std::size_t width) {
  return wrapped_rows(text, width, width);
}

// Whether an extended key's scan code ends the program wherever a key is
// read: Alt-X and F6.
bool is_exit_key(std::uint8_t scan_code);
// Reads one key whole (both bytes of an extended key), for screens that wait
// for any key; Alt-X and F6 end the program.
void read_whole_key();

// The cells of a region of screen memory, kept so that what draws over them
// can put them back.
struct SavedCells {
  platform::TextWindow region;
  std::vector<platform::Cell> cells;
};
SavedCells save_cells(const platform::TextWindow& region);
// Nothing, for cells that were never saved.
void put_back(const SavedCells& saved);

// A box over rows 9 to 15 that waits for Enter (or a left click when there is a
// mouse), then puts back exactly what it covered.
void show_notice(std::string_view message);

// Rows 1 to 23 to and from the saved copy.
void save_screen();
void restore_screen();

}  // namespace zolk

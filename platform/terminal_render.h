// What the terminal backend draws for screen memory, decided without a
// terminal: each cell's glyph and look (colours in curses order, bold, blink,
// reverse), the colour pairs that show them, the cells that changed since the
// last time, where the 80 x 25 screen stands on a larger terminal, and the
// message asking for more room on a smaller one and the keys heard meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_memory.h"

namespace platform {

enum class ColourDepth {
  monochrome,  // no colours (or NO_COLOR): the terminal's own two, bold and reverse
  eight,       // bright foregrounds become bold of the base colour
  sixteen,     // 16 colours or more: bright ones are colours 8-15
};

// A DOS colour 0-15 as a curses colour number (DOS 1 is blue, curses 1 red).
int curses_colour(int dos_colour);

struct CellLook {
  char32_t glyph = U' ';
  int foreground = -1, background = -1;  // curses colours; -1 in monochrome
  bool bold = false, blink = false, reverse = false;
  bool operator==(const CellLook&) const = default;
};

// unicode: the locale can show code page 437 glyphs; otherwise each code is
// shown as the nearest ASCII character.
CellLook look_of(Cell cell, ColourDepth depth, bool unicode = true);

// The ASCII stand-in for a code (always 32-126).
char ascii_stand_in(std::uint8_t code);

// Colour pair numbers for (foreground, background) in curses colours. When the
// terminal has pairs enough for every combination of the 16 foregrounds and 8
// backgrounds, pair = 1 + background * 16 + foreground (in DOS numbers);
// otherwise pairs are handed out in order of first use. Pair 0, the terminal's
// default colours, is never used for a cell. Number 0 comes back only when
// the pairs have run out.
class ColourPairs {
 public:
  ColourPairs(ColourDepth depth, int available_pairs);

  struct Pair {
    int number = 0;
    bool first_use = false;  // init_pair it before drawing
  };
  Pair pair_for(int foreground, int background);

 private:
  static int dos_of(int curses);
  bool fixed_ = false;
  int available_ = 0;
  int next_ = 1;
  std::array<int, 256> numbers_{};  // by foreground * 16 + background, in curses colours
};

// The screen as last drawn, to draw only what changed.
class ScreenShadow {
 public:
  struct Change {
    int column = 0, row = 0;  // 1-based
    Cell cell;
  };
  // The cells of now that differ from the shadow (all of them after
  // invalidate), in row order; the shadow then equals now.
  std::vector<Change> update(const ScreenMemory& now);
  void invalidate() { valid_ = false; }

 private:
  bool valid_ = false;
  std::array<Cell, screen_columns * screen_rows> cells_{};
};

// Where the screen stands on a terminal of lines x columns: centred; fits is
// false when the terminal is smaller than 80 x 25.
struct Placement {
  bool fits = false;
  int left = 0, top = 0;  // terminal cell of column 1, row 1 (0-based)
  bool operator==(const Placement&) const = default;
};
Placement place_screen(int lines, int columns);

// The request for more room, in lines of at most columns characters: the
// full message, broken between phrases and words but never inside a size,
// or, where it does not fit in lines x columns, a shorter one, which fits
// down to 10 x 5 (smaller still, its words are cut).
std::vector<std::string> room_message(int lines, int columns);

// Of the DOS codes typed while the window is too small, the ones the program
// still hears: Alt-X and F6, which end it.
std::vector<std::uint8_t> keys_heard_while_small(const std::vector<std::uint8_t>& codes);

}  // namespace platform

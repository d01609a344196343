#include "platform/terminal_render.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {

namespace {

// How light each DOS colour looks (the usual luma of the CGA palette), to
// choose reverse video on a monochrome terminal.
constexpr int lightness[16] = {0, 19, 100, 119, 51, 70, 101, 170, 85, 104, 185, 198, 135, 154, 235, 255};

// Codes 0-31, then 128-255; 32-127 are themselves (127, the house, is '^').
constexpr char low_stand_ins[] = " oo****o#o#o+dd*><|!PS-|^v><L-^v";
constexpr char high_stand_ins[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?\?!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
static_assert(sizeof(low_stand_ins) == 32 + 1);
static_assert(sizeof(high_stand_ins) == 128 + 1);

}  // namespace

int curses_colour(int dos_colour) {
  // DOS: black, blue, green, cyan, red, magenta, brown, light grey.
  static constexpr int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  dos_colour &= 15;
  return base[dos_colour & 7] + (dos_colour & 8);
}

char ascii_stand_in(std::uint8_t code) {
  if (code < 32) return low_stand_ins[code];
  if (code == 127) return '^';
  if (code < 127) return static_cast<char>(code);
  return high_stand_ins[code - 128];
}

CellLook look_of(Cell cell, ColourDepth depth, bool unicode) {
  const int foreground = cell.attribute & 15;
  const int background = (cell.attribute >> 4) & 7;
  CellLook look;
  look.glyph = unicode ? cp437_to_unicode(cell.character) : static_cast<char32_t>(ascii_stand_in(cell.character));
  look.blink = (cell.attribute & 0x80) != 0;
  switch (depth) {
    case ColourDepth::monochrome:
      // Two shades only: text on a background lighter than itself is shown
      // in reverse video, bright text in bold, and text in the colour of its
      // background not at all.
      if (foreground == background) {
        look.glyph = U' ';
        look.reverse = lightness[background] > lightness[7] / 2;
      } else {
        look.reverse = lightness[background] > lightness[foreground];
        look.bold = !look.reverse && foreground >= 8;
      }
      break;
    case ColourDepth::eight:
      look.foreground = curses_colour(foreground & 7);
      look.background = curses_colour(background);
      look.bold = foreground >= 8;
      break;
    case ColourDepth::sixteen:
      look.foreground = curses_colour(foreground);
      look.background = curses_colour(background);
      break;
  }
  return look;
}

ColourPairs::ColourPairs(ColourDepth depth, int available_pairs)
    : fixed_(depth == ColourDepth::sixteen && available_pairs >= 1 + 8 * 16), available_(available_pairs) {}

int ColourPairs::dos_of(int curses) { return curses_colour(curses); }  // the mapping is its own inverse

ColourPairs::Pair ColourPairs::pair_for(int foreground, int background) {
  foreground &= 15;
  background &= 7;
  int& number = numbers_[foreground * 16 + background];
  if (number != 0) return {number, false};
  if (fixed_) {
    number = 1 + dos_of(background) * 16 + dos_of(foreground);
  } else {
    if (next_ >= available_) return {0, false};
    number = next_++;
  }
  return {number, true};
}

std::vector<ScreenShadow::Change> ScreenShadow::update(const ScreenMemory& now) {
  std::vector<Change> changes;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      Cell cell = now.cell(column, row);
      Cell& drawn = cells_[(row - 1) * screen_columns + (column - 1)];
      if (valid_ && drawn == cell) continue;
      drawn = cell;
      changes.push_back({column, row, cell});
    }
  }
  valid_ = true;
  return changes;
}

Placement place_screen(int lines, int columns) {
  if (lines < screen_rows || columns < screen_columns) return {};
  return {true, (columns - screen_columns) / 2, (lines - screen_rows) / 2};
}

std::vector<std::string> room_message(int lines, int columns) {
  // Broken between words, never inside a size.
  const std::vector<std::string> words = {
      "ZOLK", "needs", "a", "window", "of", "at", "least", "80 x 25;", "this", "one", "is",
      std::to_string(columns) + " x " + std::to_string(lines) + ".", "Please", "enlarge", "it.",
  };
  const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::string> out;
  std::string line;
  for (std::string word : words) {
    // A word longer than a whole line is cut into pieces.
    while (word.size() > width) {
      if (!line.empty()) {
        out.push_back(line);
        line.clear();
      }
      std::size_t cut = width;
      while (cut > 1 && word[cut - 1] == ' ') --cut;
      out.push_back(word.substr(0, cut));
      word.erase(0, cut);
      while (!word.empty() && word.front() == ' ') word.erase(0, 1);
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
    } else {
      out.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace platform

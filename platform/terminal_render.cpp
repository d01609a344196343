#include "platform/terminal_render.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/keyboard.h"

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

namespace {

// A message in phrases, each starting a line; '_' joins words that must stay
// on one line (a size, "enlarge it.").
using Phrases = std::vector<std::string>;

// The phrases laid out in `width` columns; `cut` tells whether a piece longer
// than a whole line had to be cut.
std::vector<std::string> lay_out(const Phrases& phrases, std::size_t width, bool& cut) {
  std::vector<std::string> out;
  cut = false;
  for (const std::string& phrase : phrases) {
    std::string line;
    std::size_t start = 0;
    while (start < phrase.size()) {
      std::size_t end = phrase.find(' ', start);
      if (end == std::string::npos) end = phrase.size();
      std::string piece = phrase.substr(start, end - start);
      start = end + 1;
      std::replace(piece.begin(), piece.end(), '_', ' ');
      while (piece.size() > width) {
        cut = true;
        if (!line.empty()) out.push_back(line);
        line.clear();
        std::size_t at = width;
        while (at > 1 && piece[at - 1] == ' ') --at;
        out.push_back(piece.substr(0, at));
        piece.erase(0, at);
        while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
      }
      if (piece.empty()) continue;
      if (line.empty()) {
        line = piece;
      } else if (line.size() + 1 + piece.size() <= width) {
        line += ' ' + piece;
      } else {
        out.push_back(line);
        line = piece;
      }
    }
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

}  // namespace

std::vector<std::string> room_message(int lines, int columns) {
  const std::string size = std::to_string(columns) + "_x_" + std::to_string(lines);
  // The full message, and a shorter one for windows too small to hold it.
  const Phrases variants[] = {
      {"ZOLK needs a window of at least 80_x_25;", "this one is " + size + ".", "Please enlarge_it."},
      {"Enlarge the window", "to 80_x_25", "(now " + size + ")"},
  };
  const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::string> out;
  for (const Phrases& phrases : variants) {
    bool cut = false;
    out = lay_out(phrases, width, cut);
    if (!cut && out.size() <= static_cast<std::size_t>(std::max(lines, 1))) break;
  }
  return out;
}

std::vector<std::uint8_t> keys_heard_while_small(const std::vector<std::uint8_t>& codes) {
  std::vector<std::uint8_t> kept;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != 0 || i + 1 >= codes.size()) continue;
    const std::uint8_t scan_code = codes[++i];
    if (scan_code == scan::alt_x || scan_code == scan::f6) {
      kept.push_back(0);
      kept.push_back(scan_code);
    }
  }
  return kept;
}

}  // namespace platform

/*
 * Turns screen cells into lines of text. print_used_rows() finds the first and last rows that hold
 * something and passes them to print_rows(), which cuts each row at its last non-blank cell and
 * writes a colour sequence only where the attribute changes.
 */
#include "platform/screen_print.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/cp437.h"

namespace platform {

namespace {

bool blank(std::uint8_t character) { return character == ' ' || character == 0 || character == 255; }

int used_length(const ScreenMemory& screen, int row) {
  // Attributes are not looked at, so coloured blanks at the end of a row are dropped too.
  int length = screen_columns;
  while (length > 0 && blank(screen.cell(length, row).character)) --length;
  return length;
}

// DOS colour order (blue is 1, red 4) to ANSI order (red is 1, blue 4).
constexpr int ansi_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string sgr(std::uint8_t attribute) {
  int fg = attribute & 0x0F;
  int bg = (attribute >> 4) & 0x07;
  // The leading 0 clears blink left by the cell before. Attribute 0x1C has foreground 12, so 90 +
  // ansi_order[4] = 91, and background 1, so 44: "0;91;44".
  std::string s = "\033[0;";
  s += std::to_string(fg < 8 ? 30 + ansi_order[fg] : 90 + ansi_order[fg - 8]);
  s += ";" + std::to_string(40 + ansi_order[bg]);
  if (attribute & 0x80) s += ";5";
  s += "m";
  return s;
}

}  // namespace

std::string print_rows(const ScreenMemory& screen, int first_row, int last_row, bool colour) {
  std::string out;
  for (int row = first_row; row <= last_row; ++row) {
    int length = used_length(screen, row);
    // No attribute byte equals -1, so each non-empty row opens with its own sequence.
    int current = -1;
    for (int column = 1; column <= length; ++column) {
      Cell cell = screen.cell(column, row);
      if (colour && cell.attribute != current) {
        out += sgr(cell.attribute);
        current = cell.attribute;
      }
      append_cp437_utf8(out, cell.character);
    }
    if (colour && current != -1) out += "\033[0m";
    out += '\n';
  }
  return out;
}

std::string print_used_rows(const ScreenMemory& screen, bool colour) {
  int first = 1;
  while (first <= screen_rows && used_length(screen, first) == 0) ++first;
  if (first > screen_rows) return {};
  // Needs no lower bound: row `first` is known to hold something and stops the loop.
  int last = screen_rows;
  while (used_length(screen, last) == 0) --last;
  return print_rows(screen, first, last, colour);
}

bool stdout_wants_colour() {
  // An empty NO_COLOR counts as unset.
  const char* no_colour = std::getenv("NO_COLOR");
  return isatty(STDOUT_FILENO) && (no_colour == nullptr || *no_colour == '\0');
}

}  // namespace platform

// Text screen memory: 80 x 25 cells of (character, attribute) bytes, the way the
// programs address the display. The cell at column c, row r (both 1-based) starts
// at byte (r - 1) * 160 + (c - 1) * 2: its character byte, then its attribute byte.
// Attribute: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;
inline constexpr int screen_bytes = screen_columns * screen_rows * 2;  // 4000
inline constexpr int row_bytes = screen_columns * 2;                   // 160

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

class ScreenMemory {
 public:
  ScreenMemory() { fill({' ', 0x07}); }

  // Byte-wise access, as the far pointer `screen` reads it. Offsets outside
  // 0..3999 read as 0 and are not written.
  std::uint8_t byte(int offset) const;
  void set_byte(int offset, std::uint8_t value);

  // Cell-wise access by (column, row), 1-based. Cells off the screen read as a
  // blank and are not written.
  Cell cell(int column, int row) const;
  void set_cell(int column, int row, Cell value);
  void set_character(int column, int row, std::uint8_t character);
  void set_attribute(int column, int row, std::uint8_t attribute);

  void fill(Cell value);

  // The raw 4000 bytes, for whole-row copies (screen saves).
  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }

 private:
  static bool on_screen(int column, int row) {
    return column >= 1 && column <= screen_columns && row >= 1 && row <= screen_rows;
  }
  static int offset_of(int column, int row) { return (row - 1) * row_bytes + (column - 1) * 2; }
  std::array<std::uint8_t, screen_bytes> bytes_{};
};

// The one display of the program.
ScreenMemory& screen_memory();

}  // namespace platform

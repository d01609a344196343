/*
 * Bounds-checked reads and writes over one flat array in which character and attribute bytes
 * alternate. Cell access turns a column and row into a byte offset while byte access takes the
 * offset as given, so a write through either is seen by the other.
 */
#include "platform/screen_memory.h"

namespace platform {

std::uint8_t ScreenMemory::byte(int offset) const {
  if (offset < 0 || offset >= screen_bytes) return 0;
  return bytes_[offset];
}

void ScreenMemory::set_byte(int offset, std::uint8_t value) {
  if (offset < 0 || offset >= screen_bytes) return;
  bytes_[offset] = value;
}

Cell ScreenMemory::cell(int column, int row) const {
  if (!on_screen(column, row)) return Cell{' ', 0x07};
  // Column 3, row 2 gives 1 * 160 + 2 * 2 = 164: the character is byte 164, its attribute byte
  // 165.
  int at = offset_of(column, row);
  return Cell{bytes_[at], bytes_[at + 1]};
}

void ScreenMemory::set_cell(int column, int row, Cell value) {
  if (!on_screen(column, row)) return;
  int at = offset_of(column, row);
  bytes_[at] = value.character;
  bytes_[at + 1] = value.attribute;
}

void ScreenMemory::set_character(int column, int row, std::uint8_t character) {
  if (on_screen(column, row)) bytes_[offset_of(column, row)] = character;
}

void ScreenMemory::set_attribute(int column, int row, std::uint8_t attribute) {
  if (on_screen(column, row)) bytes_[offset_of(column, row) + 1] = attribute;
}

void ScreenMemory::fill(Cell value) {
  for (int at = 0; at < screen_bytes; at += 2) {
    bytes_[at] = value.character;
    bytes_[at + 1] = value.attribute;
  }
}

ScreenMemory& screen_memory() {
  static ScreenMemory memory;
  return memory;
}

}  // namespace platform

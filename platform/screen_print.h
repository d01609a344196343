// Screen memory as text: rows as UTF-8 (code page 437 glyphs) with trailing
// blanks removed, and, when asked, colours as ANSI sequences.
#pragma once

#include <string>

#include "platform/screen_memory.h"

namespace platform {

// Rows first_row..last_row, each ended by a newline.
std::string print_rows(const ScreenMemory& screen, int first_row, int last_row, bool colour);
// The rows from the first non-blank one to the last non-blank one; empty when
// the whole screen is blank.
std::string print_used_rows(const ScreenMemory& screen, bool colour);
// Colours are used when stdout is a terminal and NO_COLOR is unset.
bool stdout_wants_colour();

}  // namespace platform

// The terminal backend, on ncursesw: draws screen memory with code page 437
// glyphs and the 16 DOS colours, decodes keys and mouse reports into DOS codes
// and driver counts, asks for room when the terminal is smaller than 80 x 25,
// and restores the terminal at every end of the program.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform {

// Takes over the terminal; null (with the reason in why) when stdin or stdout
// is not a terminal or curses cannot start.
std::unique_ptr<Backend> make_terminal_backend(std::string& why);

}  // namespace platform

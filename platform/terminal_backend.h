// The terminal backend, on ncursesw: draws screen memory with code page 437
// glyphs and the 16 DOS colours, decodes keys and mouse reports into DOS codes
// and driver counts, asks for room when the terminal is smaller than 80 x 25,
// and restores the terminal at every end of the program.
//
// Waiting blocks in poll() on the terminal and on a pipe that the signal
// handlers write to, so an idle program uses no CPU. SIGTERM, SIGHUP, SIGINT,
// SIGQUIT and every other signal whose default ends a process interrupt the
// call they arrive in and end the program through the exit chain (status 128
// + the signal, then the signal itself) at its next wait or poll, or at its
// end; a second one while it ends, or a crash, resets the terminal from the
// handler itself and ends the process at once.
//
// While the terminal is too small the program is held: keys and clicks are
// dropped (Alt-X and F6 still reach it, to end it, and answer the one key wait
// that may follow on the way out) and pauses do not run out, until the
// terminal is large enough again and the screen is drawn as it was.
// Mouse reports are switched on only when the program resets the mouse driver.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform {

// Takes over the terminal; null (with the reason in why) when stdin or stdout
// is not a terminal or curses cannot start.
std::unique_ptr<Backend> make_terminal_backend(std::string& why);

// Where a terminal backend runs. The default is the process's own terminal;
// tests run one on a pseudo-terminal with a TERM of their choice. One terminal
// backend exists at a time.
struct TerminalSetup {
  int input_fd = 0;
  int output_fd = 1;
  const char* term = nullptr;  // null: $TERM
};
std::unique_ptr<Backend> make_terminal_backend(const TerminalSetup& setup, std::string& why);

}  // namespace platform

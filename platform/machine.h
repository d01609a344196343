// Choosing the backend when a program starts: a key script in ZOLK_KEYS (or
// "@FILE" naming a file that holds one) selects the scripted backend; a
// command-line trip with no script runs on screen memory alone and prints its
// result; everything else runs on the terminal.
#pragma once

#include <string>

namespace platform {

struct MachineOptions {
  bool command_line_trip = false;
};

// Installs the backend. Returns 0, or an exit status after writing to stderr
// why the program cannot start (a faulty key script, no terminal).
int start_machine(const MachineOptions& options);

// Whether the terminal counts as a monochrome adapter: NO_COLOR is set.
bool no_colour_requested();

}  // namespace platform

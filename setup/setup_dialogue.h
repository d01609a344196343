// The setup dialogue: four questions on the text screen (colour monitor,
// mouse, the place called "here", mouse sensitivity), a confirmation that
// starts everything again unless answered Y, and "tdir.cfg" written with the
// answers. Every run starts from the defaults; an existing file is never read.
#pragma once

#include <cstdint>

#include "common/fixed_string.h"

namespace zolk {

// The four values the dialogue keeps, at their defaults.
struct SetupChoices {
  bool colour = false;
  bool mouse = false;
  Name here_place = "here";
  char sensitivity = '4';
};

// Runs the program from its start: the exit handler, the dialogue until
// confirmed, and the file. Never returns: a written file ends with status 0;
// a file that cannot be written leaves its message on the screen until a key
// is pressed and ends with status 1, the old file untouched. An unexpected key
// at the first two questions, and Alt-X or F6 wherever a key is read, end with
// status 0 and write nothing.
[[noreturn]] void run_setup();

// A key answer: one key, where an extended key counts as "n" except Alt-X and
// F6, which end the program at once.
char read_answer_key();

}  // namespace zolk

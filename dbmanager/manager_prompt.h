// A prompt of the manager: the field editor at the cursor on an empty text of
// the given capacity (insert or overwrite as the run has it), then
// trim_and_lower. An empty answer means the maintainer gave up the step.
// Alt-X and F6 end the program (through the closing screen).
#pragma once

#include <string>

namespace zolk {

std::string prompt_answer(int capacity);

}  // namespace zolk

// A prompt of the manager: the field editor at the cursor on an empty text of
// the given capacity (insert or overwrite as the run has it), then
// trim_and_lower. An empty answer means the maintainer gave up the step.
// Alt-X and F6 end the program (through the closing screen).
#pragma once

#include <string>
#include <string_view>

namespace zolk {

std::string prompt_answer(int capacity);
// The same on a pre-filled text (all of it counted as entered), which comes
// back whole when confirmed before any edit.
std::string prompt_answer(std::string_view text, int capacity);

}  // namespace zolk

// Reading one key answer: an extended key (0 and its scan code) is read whole,
// from the keyboard alone or from the mouse as keys as well.
#pragma once

#include <cstdint>

namespace zolk {

struct KeyAnswer {
  std::uint8_t code = 0;  // 0 for an extended key
  std::uint8_t scan = 0;  // its scan code
  bool from_mouse = false;
  bool extended() const { return code == 0; }
};

// Any key, the exit keys included: for a wait that must run to its end
// whatever is pressed (the last key of a closing screen).
KeyAnswer read_key_answer();

// The answer to a one-key question or a "press any key" wait: Alt-X and F6
// end the program there, as they do in every field.
KeyAnswer read_question_key();

// The next key, or Enter, Esc, Up or Down from the mouse (as poll_mouse_keys
// gives them); Alt-X and F6 end the program.
KeyAnswer read_key_or_mouse();

}  // namespace zolk

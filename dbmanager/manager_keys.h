// Reading one key answer: an extended key (0 and its scan code) is read whole.
#pragma once

#include <cstdint>

namespace zolk {

struct KeyAnswer {
  std::uint8_t code = 0;  // 0 for an extended key
  std::uint8_t scan = 0;  // its scan code
  bool extended() const { return code == 0; }
};

KeyAnswer read_key_answer();

}  // namespace zolk

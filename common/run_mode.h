// How the program was started: whether it plans one trip from its command line
// and then ends, and the text attribute in force at start, which every end of
// the program restores.
#pragma once

#include <cstdint>

namespace zolk {

struct RunMode {
  bool command_line_mode = false;
  std::uint8_t saved_text_attr = 0x07;
};

inline RunMode run_mode;

}  // namespace zolk

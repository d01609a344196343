// How the program was started: whether it plans one trip from its command line
// and then ends, and the text attribute in force at start, which every end of
// the program restores.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace zolk {

struct RunMode {
  bool command_line_mode = false;
  std::uint8_t saved_text_attr = platform::attribute_of(platform::colour::light_grey, platform::colour::black);
};

inline RunMode run_mode;

}  // namespace zolk

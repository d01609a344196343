// The display and configuration of the run: what "tdir.cfg" asked for, what the
// machine has (monochrome adapter, mouse), the colour palette, and the saved
// copy of screen rows 1 to 23 that menus and information screens restore.
#pragma once

#include <array>
#include <cstdint>

#include "common/fixed_string.h"
#include "platform/console.h"

namespace zolk {

inline constexpr int screen_save_bytes = 23 * 160;  // rows 1 to 23

struct Display {
  bool colour_wanted = false;
  bool mouse_wanted = false;
  bool mouse_present = false;
  Name here_place = "here";
  std::int16_t mouse_step = 1;  // 5 minus the sensitivity (1 to 4)
  bool mono_display = false;
  std::uint8_t progress_dot_colour = platform::colour::blink;
  std::uint8_t green_colour = platform::colour::white, red_colour = platform::colour::white,
               orange_colour = platform::colour::white, blue_colour = platform::colour::white,
               rail_colour = platform::colour::white;
  std::array<std::uint8_t, screen_save_bytes> screen_save{};
  // The text at the top of the small map.
  FixedString<60> banner;
  // Insert or overwrite, shared by every line editor of the program.
  bool insert_mode = false;
};

extern Display display;

}  // namespace zolk

// terminal_probe: a small program on the terminal backend for the tmux tests.
// It shows every code page 437 code, and what reaches the machine layer: the
// DOS codes of the keys (row 7) and the mouse driver's counts (row 8), with
// the cursor shown at column 10, row 12. 'r' clears rows 7 and 8, 'q' quits,
// 'a' aborts (a crash), 'm' draws in every colour.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "platform/terminal_backend.h"

namespace {

using namespace platform;

struct Seen {
  std::string keys;
  int left = 0, right = 0;
  int left_x = -1, left_y = -1, right_x = -1, right_y = -1;
  int vertical = 0;
};

void write_row(int row, const std::string& text) {
  for (int column = 1; column <= screen_columns; ++column) {
    std::size_t i = static_cast<std::size_t>(column - 1);
    screen_memory().set_cell(column, row, Cell{static_cast<std::uint8_t>(i < text.size() ? text[i] : ' '), 0x07});
  }
}

void show(const Seen& seen) {
  write_row(7, "keys:" + seen.keys);
  write_row(8, "mouse: left " + std::to_string(seen.left) + " " + std::to_string(seen.left_x) + "," +
                   std::to_string(seen.left_y) + " right " + std::to_string(seen.right) + " " +
                   std::to_string(seen.right_x) + "," + std::to_string(seen.right_y) + " vertical " +
                   std::to_string(seen.vertical));
  set_window({1, 1, 80, 25});
  go_to(10, 12);
}

void probe() {
  screen_memory().fill(Cell{' ', 0x07});
  write_row(1, "terminal probe");
  for (int code = 0; code < 256; ++code) {
    screen_memory().set_cell(1 + code % 64, 2 + code / 64, Cell{static_cast<std::uint8_t>(code), 0x07});
  }
  mouse_driver_reset();
  set_cursor_shape(0x0607);
  Seen seen;
  for (;;) {
    show(seen);
    wait_for_input();
    while (key_pressed()) {
      std::uint8_t code = read_key();
      if (code == 'q') exit_program(0);
      if (code == 'a') std::abort();
      if (code == 'r') {
        seen = Seen{};
        continue;
      }
      if (code == 'm') {
        for (int attribute = 0; attribute < 256; ++attribute) {
          screen_memory().set_cell(1 + attribute % 64, 14 + attribute / 64,
                                   Cell{'#', static_cast<std::uint8_t>(attribute)});
        }
      }
      seen.keys += " " + std::to_string(code);
    }
    for (int button = 0; button < 2; ++button) {
      MousePressInfo info = mouse_driver_press_info(button);
      if (info.count == 0) continue;
      (button == 0 ? seen.left : seen.right) += info.count;
      (button == 0 ? seen.left_x : seen.right_x) = info.x;
      (button == 0 ? seen.left_y : seen.right_y) = info.y;
    }
    seen.vertical += mouse_driver_motion().vertical;
  }
}

}  // namespace

int main(int argc, char** argv) {
  set_program_name(argc > 0 ? argv[0] : "terminal_probe");
  std::string why;
  auto terminal = make_terminal_backend(why);
  if (!terminal) {
    std::fprintf(stderr, "terminal_probe: %s\n", why.c_str());
    return 2;
  }
  install_backend(std::move(terminal));
  return run_program(probe);
}

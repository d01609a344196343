#include "common/mouse_keys.h"

#include "common/display.h"
#include "common/mouse_services.h"
#include "platform/keyboard.h"

namespace zolk {

std::uint8_t mouse_scan_code = 0;
ClickCell mouse_click_cell;

namespace {

bool mouse_in_use() { return display.mouse_wanted && display.mouse_present; }

// The cell of a press in the driver's coordinates (8 to a cell, from 0).
ClickCell cell_of(const MousePressRecord& press) {
  if (press.column < 0 || press.row < 0) return {};
  return ClickCell{press.column / 8 + 1, press.row / 8 + 1};
}

// A click's key, or 0 without a press; a click also sets mouse_click_cell.
std::uint8_t click_key() {
  std::uint8_t code = mouse_code::nothing;
  bool pressed = false;
  MousePressRecord press;
  poll_mouse_click(code, pressed, press);
  if (!pressed) return 0;
  mouse_click_cell = cell_of(press);
  return code == mouse_code::left ? platform::key::enter : platform::key::esc;
}

// -1 for a movement up, 1 for one down, 0 for less than a step.
int vertical_step() {
  int horizontal = 0, vertical = 0;
  mouse_motion(horizontal, vertical);
  if (vertical <= -display.mouse_step) return -1;
  if (vertical >= display.mouse_step) return 1;
  return 0;
}

}  // namespace

int clicked_item(int left, int top, int width, int count) {
  const ClickCell cell = mouse_click_cell;
  if (cell.column == 0 || cell.column < left || cell.column >= left + width) return 0;
  const int item = cell.row - top + 1;
  return item >= 1 && item <= count ? item : 0;
}

void poll_mouse_keys(std::uint8_t& key, bool& event) {
  event = false;
  if (!display.mouse_wanted) return;
  if (platform::key_pressed() || !display.mouse_present) return;
  int step = 0;
  for (;;) {
    if (std::uint8_t click = click_key(); click != 0) {
      key = click;
      event = true;
      return;
    }
    step = vertical_step();
    if (step != 0 || platform::key_pressed()) break;
    platform::wait_for_input();
    if (platform::key_pressed()) break;
  }
  if (platform::key_pressed()) return;
  key = 0;
  mouse_scan_code = step < 0 ? 72 : 80;
  event = true;
}

void poll_mouse_any(std::uint8_t& key, bool& event) {
  key = 32;
  event = false;
  if (!mouse_in_use() || platform::key_pressed()) return;
  if (std::uint8_t click = click_key(); click != 0) {
    key = click;
    event = true;
    return;
  }
  vertical_step();  // motion alone is no event, but it is consumed
}

}  // namespace zolk

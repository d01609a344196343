/*
 * Wraps the mouse driver's calls for the screens and turns presses and steps into mouse codes.
 * Presses are read through mouse_button_press, whose query also uses up the driver's count, so a
 * second query does not see them again.
 */
#include "common/mouse_services.h"

#include "platform/mouse_driver.h"

namespace zolk {

void mouse_reset(bool& present, int& buttons) {
  platform::MouseResetResult result = platform::mouse_driver_reset();
  present = result.present;
  buttons = result.buttons;
}

void mouse_button_press(int button, MousePressRecord& record) {
  platform::MousePressInfo info = platform::mouse_driver_press_info(button);
  record = MousePressRecord{info.status, info.count, info.x, info.y};
}

void mouse_motion(int& horizontal, int& vertical) {
  platform::MouseMotion motion = platform::mouse_driver_motion();
  horizontal = motion.horizontal;
  vertical = motion.vertical;
}

void poll_mouse_click(std::uint8_t& code, bool& event) {
  MousePressRecord press;
  poll_mouse_click(code, event, press);
}

// The early return leaves the left button unasked, so a left press made meanwhile stays counted
// for the next poll. Without any press, `press` ends up as the left button's record with count 0.
void poll_mouse_click(std::uint8_t& code, bool& event, MousePressRecord& press) {
  event = false;
  mouse_button_press(1, press);
  if (press.count > 0) {
    code = mouse_code::right;
    event = true;
    return;
  }
  mouse_button_press(0, press);
  if (press.count > 0) {
    code = mouse_code::left;
    event = true;
  }
}

void mouse_up_step(std::uint8_t& code, bool& event) {
  code = mouse_code::up;
  event = true;
}

void mouse_down_step(std::uint8_t& code, bool& event) {
  code = code == mouse_code::left ? mouse_code::down_with_left : mouse_code::down;
  event = true;
}

}  // namespace zolk

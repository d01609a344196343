// The mouse as the screens use it: the three driver services, and the small
// polls that turn presses and motion into the codes the key translation reads.
#pragma once

#include <cstdint>

namespace zolk {

// Mouse codes shared with the key translation of the field editor.
namespace mouse_code {
inline constexpr std::uint8_t nothing = 0, left = 1, right = 2, up = 5, down = 6, down_with_left = 9;
}

struct MousePressRecord {
  int status = 0;  // buttons held now
  int count = 0;   // presses since the last query
  int column = 0;  // where the last press was, in the driver's coordinates
  int row = 0;
};

// Driver service 0: present when the driver answered; its button count.
void mouse_reset(bool& present, int& buttons);
// Driver service 5 for button 0 (left) or 1 (right).
void mouse_button_press(int button, MousePressRecord& record);
// Driver service 11: motion counts since the last call, negative for left and up.
void mouse_motion(int& horizontal, int& vertical);

// Reads the presses, right button first: code 2 for a right press, else 1 for a
// left one (event true); without a press the code is left as it was.
void poll_mouse_click(std::uint8_t& code, bool& event);
// The same, with the record of the button that was pressed.
void poll_mouse_click(std::uint8_t& code, bool& event, MousePressRecord& press);
void mouse_up_step(std::uint8_t& code, bool& event);
// Code 9 when the left button was reported in the same poll (code 1), else 6.
void mouse_down_step(std::uint8_t& code, bool& event);

}  // namespace zolk

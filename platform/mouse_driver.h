// The mouse driver, with the three services the programs use: reset, button
// press information and motion counters. Counts accumulate from the backend's
// events until the program asks for them.
#pragma once

namespace platform {

struct MouseResetResult {
  bool present = false;  // the driver's status answer was not 0
  int buttons = 0;
};
MouseResetResult mouse_driver_reset();

// Service 5 for button 0 (left) or 1 (right): the buttons held now, the presses
// since the last query (then zeroed), and where the last press was, in the
// driver's virtual coordinates (8 per text cell, from 0), or no_press_position
// for both when that press was made nowhere on the screen (a scripted click).
struct MousePressInfo {
  int status = 0;
  int count = 0;
  int x = 0;
  int y = 0;
};
MousePressInfo mouse_driver_press_info(int button);
inline constexpr int no_press_position = -1;

// Service 11: motion counts since the last query (negative for left and up).
struct MouseMotion {
  int horizontal = 0;
  int vertical = 0;
};
MouseMotion mouse_driver_motion();

// Any press or motion not yet asked for.
bool mouse_event_pending();

// For backends. Column and row are 1-based screen cells.
void mouse_record_press(int button, int column, int row);
// A press that carries no position.
void mouse_record_press(int button);
void mouse_record_motion(int horizontal, int vertical);
void mouse_record_buttons_held(int status);

}  // namespace platform

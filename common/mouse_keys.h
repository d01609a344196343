// The mouse as keys: the polls the screens ask before reading the keyboard. A
// left click stands for Enter, a right click for Esc, and moving the mouse up
// or down (or turning the wheel) for the Up or Down arrow key.
#pragma once

#include <cstdint>

namespace zolk {

// The scan code an upward (72) or downward (80) mouse movement stands for,
// set by poll_mouse_keys when it answers with key 0.
extern std::uint8_t mouse_scan_code;

// Waits until the mouse or the keyboard has something. Event true: the key came
// from the mouse, 13 (left click), 27 (right click), or 0 with mouse_scan_code
// 72 or 80. Event false: the caller reads the keyboard (key is left as it was).
// Asks nothing of the mouse unless the configuration wants it and the driver
// is present; a key waiting, or arriving while the mouse is watched, wins over
// motion and is left for the caller.
void poll_mouse_keys(std::uint8_t& key, bool& event);

// One look at the mouse: event true only for a click (key 13 or 27);
// otherwise key is 32 and event false.
void poll_mouse_any(std::uint8_t& key, bool& event);

}  // namespace zolk

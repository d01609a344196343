// The mouse as keys: the polls the screens ask before reading the keyboard. A
// left click stands for Enter, a right click for Esc, and moving the mouse up
// or down (or turning the wheel) for the Up or Down arrow key.
#pragma once

#include <cstdint>

namespace zolk {

// The scan code an upward (72) or downward (80) mouse movement stands for,
// set by poll_mouse_keys when it answers with key 0.
extern std::uint8_t mouse_scan_code;

// Where the click that poll_mouse_keys or poll_mouse_any last answered with
// was made, in screen cells from 1; both 0 for a click that carries no
// position (a scripted {Click}).
struct ClickCell {
  int column = 0;
  int row = 0;
};
extern ClickCell mouse_click_cell;

// The item that click was made on, of `count` items standing one a row from
// (left, top), each `width` cells wide: 1..count, or 0 for none of them. A
// screen picks that item instead of the highlighted one.
int clicked_item(int left, int top, int width, int count);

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

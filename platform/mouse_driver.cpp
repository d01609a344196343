/*
 * Keeps press and motion counts in one shared state: the record functions add to it, and the
 * queries poll the backend first, then read and zero what they report. Until a reset finds a
 * mouse, presses and motion are dropped.
 */
#include "platform/mouse_driver.h"

#include "platform/backend.h"

namespace platform {

namespace {
struct DriverState {
  int presses[2] = {0, 0};
  int last_x[2] = {0, 0};
  int last_y[2] = {0, 0};
  int held = 0;
  int horizontal = 0;
  int vertical = 0;
};

// Events count only once a reset found the driver: a program that never asks
// for the mouse is never woken by it.
bool driver_active = false;

DriverState& driver() {
  static DriverState state;
  return state;
}

void record_press(int button, int x, int y) {
  if (!driver_active || button < 0 || button > 1) return;
  auto& d = driver();
  ++d.presses[button];
  d.last_x[button] = x;
  d.last_y[button] = y;
}
}  // namespace

MouseResetResult mouse_driver_reset() {
  // Old counts, positions and held buttons are cleared even when no mouse is then found.
  driver() = DriverState{};
  driver_active = backend().mouse_installed();
  if (!driver_active) return {};
  return MouseResetResult{true, 2};
}

MousePressInfo mouse_driver_press_info(int button) {
  backend().poll_input();
  auto& d = driver();
  if (button < 0 || button > 1) return MousePressInfo{d.held, 0, 0, 0};
  MousePressInfo info{d.held, d.presses[button], d.last_x[button], d.last_y[button]};
  // Only the count is zeroed; the position stays, so a later query with count 0 still gives the
  // last press.
  d.presses[button] = 0;
  return info;
}

MouseMotion mouse_driver_motion() {
  backend().poll_input();
  auto& d = driver();
  MouseMotion motion{d.horizontal, d.vertical};
  d.horizontal = 0;
  d.vertical = 0;
  return motion;
}

bool mouse_event_pending() {
  const auto& d = driver();
  return d.presses[0] != 0 || d.presses[1] != 0 || d.horizontal != 0 || d.vertical != 0;
}

// Cells become coordinates of 8 units counted from 0: column 80, row 25 is stored as 632, 192.
void mouse_record_press(int button, int column, int row) { record_press(button, (column - 1) * 8, (row - 1) * 8); }

void mouse_record_press(int button) { record_press(button, no_press_position, no_press_position); }

void mouse_record_motion(int horizontal, int vertical) {
  if (!driver_active) return;
  driver().horizontal += horizontal;
  driver().vertical += vertical;
}

// Unlike presses and motion, this is stored even while the driver is inactive.
void mouse_record_buttons_held(int status) { driver().held = status; }

}  // namespace platform

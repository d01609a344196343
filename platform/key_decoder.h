// Turning what ncurses delivers into what the programs read: DOS key codes
// (one byte, or 0 and a scan code) and mouse-driver events. Pure: the terminal
// backend feeds it the results of wget_wch and getmouse; tests feed tables.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Key numbers the backend gives to sequences with define_key: Esc followed by
// the character c (how terminals send Alt-c) reads as alt_key_base + c, and
// Ctrl-Left/Right where terminfo has no name for them as the private codes.
inline constexpr int alt_key_base = 0x1000;
inline constexpr int private_ctrl_left = 0x1100;
inline constexpr int private_ctrl_right = 0x1101;

// Key numbers that depend on TERM, looked up when the terminal starts
// (0: the terminal has no such key).
struct TerminalKeyCodes {
  int ctrl_left = 0, ctrl_right = 0;
  int ctrl_home = 0, ctrl_end = 0, ctrl_page_up = 0, ctrl_page_down = 0;
};

// One result of wget_wch: a key number (KEY_CODE_YES) or a character.
struct TerminalInput {
  bool function_key = false;
  int value = 0;
};

// What one key gives the program: nothing, one byte, or 0 and a scan code.
struct DosKey {
  int length = 0;
  std::uint8_t codes[2] = {0, 0};

  static DosKey none() { return {}; }
  static DosKey byte(std::uint8_t code) { return {1, {code, 0}}; }
  static DosKey extended(std::uint8_t scan_code) { return {2, {0, scan_code}}; }
  bool operator==(const DosKey&) const = default;
};

// A key nobody handles (KEY_MOUSE and KEY_RESIZE included) gives nothing.
// Characters beyond ASCII give their code page 437 code where it has one.
DosKey decode_key(TerminalInput input, const TerminalKeyCodes& codes);

// Sorts out Esc. ncurses hands over Esc on its own both for a lone Esc and for
// the first byte of a sequence terminfo does not know (Shift-Up on a TERM
// without it, say), with the rest of that sequence right behind it. Fed the
// inputs of one burst (everything readable at once), it drops such unknown
// sequences whole and passes everything else through decode_key.
class KeySequencer {
 public:
  // Appends to out what this input gives.
  void take(TerminalInput input, const TerminalKeyCodes& codes, std::vector<std::uint8_t>& out);
  // Nothing more is readable: an Esc still held was pressed on its own.
  void end_of_burst(std::vector<std::uint8_t>& out);

 private:
  enum class State { idle, after_escape, control_sequence, single_shift };
  State state_ = State::idle;
};

// A mouse report as ncurses decoded it, in terminal cells from 0. A click is
// reported as both pressed and released.
struct MouseReport {
  int x = 0, y = 0;
  bool left_pressed = false, left_released = false;
  bool right_pressed = false, right_released = false;
  bool wheel_up = false, wheel_down = false;
  bool moved = false;
};

// Where column 1, row 1 of the 80 x 25 screen stands on the terminal (0-based).
struct ScreenOrigin {
  int left = 0, top = 0;
};

// What one report means to the mouse driver.
struct MouseEffect {
  int press_button = -1;  // 0 left, 1 right, -1 no press
  int column = 0, row = 0;  // the press, in screen cells from 1
  int horizontal = 0, vertical = 0;  // motion counts
  int held = 0;  // buttons held after the report: bit 0 left, bit 1 right
};

// A wheel notch is this many vertical counts: one step at any sensitivity.
inline constexpr int wheel_notch_counts = 4;

// Pointer movement counts one per cell moved (negative for left and up) while
// a button is held, so a lower sensitivity needs a faster drag; a pointer that
// merely passes over the screen counts nothing. Presses off the 80 x 25 screen
// count for nothing.
class MouseDecoder {
 public:
  MouseEffect take(const MouseReport& report, ScreenOrigin origin);

 private:
  bool position_known_ = false;
  int last_x_ = 0, last_y_ = 0;
  int held_ = 0;
};

}  // namespace platform

#include "platform/key_decoder.h"

#include <curses.h>

#include <array>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen_memory.h"

namespace platform {

namespace {

// The code page 437 code of a character typed beyond ASCII; 0 when it has none.
// Only 128-254 count: the graphics for 1-31 would read as control keys.
std::uint8_t cp437_code_of(int character) {
  static const std::array<char32_t, 128> glyphs = [] {
    std::array<char32_t, 128> table{};
    for (int code = 128; code < 255; ++code) table[code - 128] = cp437_to_unicode(static_cast<std::uint8_t>(code));
    return table;
  }();
  for (int code = 128; code < 255; ++code) {
    if (glyphs[code - 128] == static_cast<char32_t>(character)) return static_cast<std::uint8_t>(code);
  }
  return 0;
}

DosKey decode_character(int c) {
  switch (c) {
    case '\r':
    case '\n':
      return DosKey::byte(key::enter);
    case 127:
    case key::backspace:
      return DosKey::byte(key::backspace);
    case 0:
      return DosKey::none();
    default:
      break;
  }
  if (c < 127) return DosKey::byte(static_cast<std::uint8_t>(c));
  std::uint8_t code = cp437_code_of(c);
  return code != 0 ? DosKey::byte(code) : DosKey::none();
}

DosKey decode_key_number(int key, const TerminalKeyCodes& codes) {
  // The TERM-dependent numbers first: they are above KEY_MAX, where nothing
  // else is fixed.
  const std::pair<int, std::uint8_t> looked_up[] = {
      {codes.ctrl_left, scan::ctrl_left}, {codes.ctrl_right, scan::ctrl_right}, {codes.ctrl_home, 119},
      {codes.ctrl_end, 117},             {codes.ctrl_page_up, 132},            {codes.ctrl_page_down, 118},
  };
  for (auto [number, scan_code] : looked_up) {
    if (number != 0 && key == number) return DosKey::extended(scan_code);
  }
  if (key == private_ctrl_left) return DosKey::extended(scan::ctrl_left);
  if (key == private_ctrl_right) return DosKey::extended(scan::ctrl_right);
  if (key > alt_key_base && key < alt_key_base + 128) {
    std::uint8_t scan_code = scan::alt_letter(static_cast<char>(key - alt_key_base));
    return scan_code != 0 ? DosKey::extended(scan_code) : DosKey::none();
  }
  if (key >= KEY_F(1) && key <= KEY_F(10)) return DosKey::extended(static_cast<std::uint8_t>(scan::f1 + key - KEY_F(1)));
  switch (key) {
    case KEY_F(11): return DosKey::extended(133);
    case KEY_F(12): return DosKey::extended(134);
    case KEY_UP:
    case KEY_SR: return DosKey::extended(scan::up);
    case KEY_DOWN:
    case KEY_SF: return DosKey::extended(scan::down);
    case KEY_LEFT:
    case KEY_SLEFT: return DosKey::extended(scan::left);
    case KEY_RIGHT:
    case KEY_SRIGHT: return DosKey::extended(scan::right);
    // Home and End go by several names: the keypad corners, and the Find and
    // Select of the VT220 keypad that some TERMs send for them.
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_A1:
    case KEY_FIND: return DosKey::extended(scan::home);
    case KEY_END:
    case KEY_SEND:
    case KEY_C1:
    case KEY_LL:
    case KEY_SELECT: return DosKey::extended(scan::end);
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
    case KEY_A3: return DosKey::extended(scan::page_up);
    case KEY_NPAGE:
    case KEY_SNEXT:
    case KEY_C3: return DosKey::extended(scan::page_down);
    case KEY_IC:
    case KEY_SIC: return DosKey::extended(scan::insert);
    case KEY_DC:
    case KEY_SDC: return DosKey::extended(scan::del);
    case KEY_BTAB: return DosKey::extended(15);
    case KEY_ENTER: return DosKey::byte(key::enter);
    case KEY_BACKSPACE: return DosKey::byte(key::backspace);
    default: return DosKey::none();
  }
}

void append(std::vector<std::uint8_t>& out, DosKey key) {
  for (int i = 0; i < key.length; ++i) out.push_back(key.codes[i]);
}

}  // namespace

DosKey decode_key(TerminalInput input, const TerminalKeyCodes& codes) {
  return input.function_key ? decode_key_number(input.value, codes) : decode_character(input.value);
}

// Every Esc plus a character is a defined key (the Alt keys), so ncurses hands
// over Esc and then a character only when they were typed apart, or when the
// character opens a control sequence ('[') or a single shift ('O'): those are
// the two prefixes that could not be defined, since real keys start with them.
void KeySequencer::take(TerminalInput input, const TerminalKeyCodes& codes, std::vector<std::uint8_t>& out) {
  const bool character = !input.function_key;
  const int c = input.value;
  switch (state_) {
    case State::idle:
      break;
    case State::after_escape:
      if (character && c == '[') {
        state_ = State::control_sequence;
        return;
      }
      if (character && c == 'O') {
        state_ = State::single_shift;
        return;
      }
      out.push_back(key::esc);
      state_ = State::idle;
      break;
    case State::control_sequence:
      // Parameter and intermediate bytes go on; a final byte ends it.
      if (character && c >= 0x20 && c <= 0x3F) return;
      if (character && c >= 0x40 && c <= 0x7E) {
        state_ = State::idle;
        return;
      }
      state_ = State::idle;
      break;
    case State::single_shift:
      state_ = State::idle;
      if (character && c >= 0x20 && c <= 0x7E) return;
      break;
  }
  if (character && c == key::esc) {
    state_ = State::after_escape;
    return;
  }
  append(out, decode_key(input, codes));
}

void KeySequencer::end_of_burst(std::vector<std::uint8_t>& out) {
  switch (state_) {
    case State::after_escape:
      out.push_back(key::esc);
      break;
    case State::single_shift:
      // Esc and 'O' alone: Alt with a capital O (Caps Lock on), which cannot
      // be a defined key.
      append(out, DosKey::extended(scan::alt_letter('O')));
      break;
    case State::idle:
    case State::control_sequence:
      break;
  }
  state_ = State::idle;
}

MouseEffect MouseDecoder::take(const MouseReport& report, ScreenOrigin origin) {
  MouseEffect effect;
  if (report.moved && position_known_ && held_ != 0) {
    effect.horizontal = report.x - last_x_;
    effect.vertical = report.y - last_y_;
  }
  position_known_ = true;
  last_x_ = report.x;
  last_y_ = report.y;

  if (report.wheel_up) effect.vertical -= wheel_notch_counts;
  if (report.wheel_down) effect.vertical += wheel_notch_counts;

  const int column = report.x - origin.left + 1;
  const int row = report.y - origin.top + 1;
  const bool on_screen = column >= 1 && column <= screen_columns && row >= 1 && row <= screen_rows;
  // A click (press and release in one report) leaves the button up.
  if (report.left_pressed) held_ |= 1;
  if (report.right_pressed) held_ |= 2;
  if ((report.left_pressed || report.right_pressed) && on_screen) {
    effect.press_button = report.left_pressed ? 0 : 1;
    effect.column = column;
    effect.row = row;
  }
  if (report.left_released) held_ &= ~1;
  if (report.right_released) held_ &= ~2;
  effect.held = held_;
  return effect;
}

}  // namespace platform

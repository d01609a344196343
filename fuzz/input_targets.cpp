// The input decoders: key scripts, and what curses delivers from a terminal.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "platform/key_decoder.h"
#include "platform/key_script.h"

namespace zolk::fuzz {

// Refusing a script is a normal result as long as a reason comes with it; an accepted script is
// checked item by item.
int key_script(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = platform::parse_key_script(text, error);
  if (!script) {
    if (error.empty()) broken("a refused script without a reason");
    return 0;
  }
  for (const platform::ScriptItem& item : script->items) {
    // The printable ASCII characters, space to tilde.
    bool plain = item.code >= 32 && item.code <= 126;
    // Backspace, tab, carriage return and escape, the only control codes a plain key may carry.
    bool named = item.code == 8 || item.code == 9 || item.code == 13 || item.code == 27;
    if (item.kind == platform::ScriptItem::Kind::key && !plain && !named) broken("a script key that no name gives");
    if (item.kind == platform::ScriptItem::Kind::extended_key && item.code == 0) broken("an extended key without a code");
  }
  return 0;
}

// Each step takes 3 bytes: what comes (a character, a key number, the end of a
// burst, a mouse report) and a 16-bit value.
int key_decoder(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  platform::TerminalKeyCodes codes;
  codes.ctrl_left = 545;
  codes.ctrl_right = 560;
  codes.ctrl_home = 535;
  codes.ctrl_end = 530;
  // The sequencer and the mouse decoder live through the whole input, so what one step leaves in
  // them meets the next step.
  platform::KeySequencer sequencer;
  platform::MouseDecoder mouse;
  std::vector<std::uint8_t> out;
  while (!in.empty()) {
    std::uint8_t what = in.byte();
    int value = in.byte() | (in.byte() << 8);
    switch (what % 4) {
      case 0:
      case 1: {
        // Only a key number (case 1) is cut to below 0x1200; a character keeps all 16 bits.
        platform::TerminalInput input{what % 4 == 1, what % 4 == 1 ? value % 0x1200 : value};
        // Decoded once on its own to check the shape of the key, then given to the sequencer,
        // which gets the same input.
        platform::DosKey key = platform::decode_key(input, codes);
        if (key.length < 0 || key.length > 2) broken("a key of more than two codes");
        if (key.length == 2 && key.codes[0] != 0) broken("an extended key not led by 0");
        sequencer.take(input, codes, out);
        break;
      }
      case 2:
        sequencer.end_of_burst(out);
        break;
      default: {
        platform::MouseReport report;
        // Bits 0 to 6 give x from -8 to 119 and bits 7 to 12 give y from -8 to 55, so reports fall
        // off the 80 by 25 screen on all sides. Bit 13 is the movement flag and the top two bits
        // set the origin.
        report.x = (value & 0x7F) - 8;
        report.y = ((value >> 7) & 0x3F) - 8;
        // The low two bits of what chose this case, which leaves its upper six for the buttons and
        // the wheel.
        report.left_pressed = what & 0x04;
        report.left_released = what & 0x08;
        report.right_pressed = what & 0x10;
        report.right_released = what & 0x20;
        report.wheel_up = what & 0x40;
        report.wheel_down = what & 0x80;
        report.moved = value & 0x2000;
        platform::ScreenOrigin origin{(value >> 14) & 1, (value >> 15) & 1};
        platform::MouseEffect effect = mouse.take(report, origin);
        if (effect.press_button < -1 || effect.press_button > 1) broken("a press of an unknown button");
        // A press_button of -1 means no press, and then the position is not checked.
        if (effect.press_button >= 0 &&
            (effect.column < 1 || effect.column > 80 || effect.row < 1 || effect.row > 25))
          broken("a press off the screen");
        if (effect.held < 0 || effect.held > 3) broken("buttons held that do not exist");
        break;
      }
    }
  }
  // Closes a burst that the input left open, so every run also goes through the end of one.
  sequencer.end_of_burst(out);
  return 0;
}

}  // namespace zolk::fuzz

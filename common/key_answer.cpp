#include "common/key_answer.h"

#include "common/mouse_keys.h"
#include "platform/keyboard.h"

namespace zolk {

KeyAnswer read_key_answer() {
  KeyAnswer answer;
  answer.code = platform::read_key();
  if (answer.code == 0) answer.scan = platform::read_key();
  return answer;
}

KeyAnswer read_key_or_mouse() {
  std::uint8_t code = 0;
  bool event = false;
  poll_mouse_keys(code, event);
  if (!event) return read_key_answer();
  KeyAnswer answer;
  answer.code = code;
  answer.from_mouse = true;
  if (code == 0) answer.scan = mouse_scan_code;
  return answer;
}

}  // namespace zolk

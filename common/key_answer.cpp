/*
 * Turns raw key codes or a mouse event into one KeyAnswer, with the exit keys handled on the
 * keyboard path of the two question readers.
 */
#include "common/key_answer.h"

#include "common/mouse_keys.h"
#include "common/screen_toolkit.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace zolk {

KeyAnswer read_key_answer() {
  KeyAnswer answer;
  answer.code = platform::read_key();
  // Left unread, the scan code would be taken for the next key.
  if (answer.code == 0) answer.scan = platform::read_key();
  return answer;
}

KeyAnswer read_question_key() {
  KeyAnswer answer = read_key_answer();
  if (answer.extended() && is_exit_key(answer.scan)) platform::exit_program(0);
  return answer;
}

KeyAnswer read_key_or_mouse() {
  std::uint8_t code = 0;
  bool event = false;
  poll_mouse_keys(code, event);
  if (!event) return read_question_key();
  KeyAnswer answer;
  answer.code = code;
  answer.from_mouse = true;
  if (code == 0) answer.scan = mouse_scan_code;
  return answer;
}

}  // namespace zolk

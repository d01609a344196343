/*
 * Reads a second byte only after a 0, so no scan code is left behind to pass for the next key.
 */
#include "dbmanager/manager_keys.h"

#include "platform/keyboard.h"

namespace zolk {

KeyAnswer read_key_answer() {
  KeyAnswer answer;
  answer.code = platform::read_key();
  if (answer.code == 0) answer.scan = platform::read_key();
  return answer;
}

}  // namespace zolk

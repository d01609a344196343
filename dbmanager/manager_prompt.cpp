#include "dbmanager/manager_prompt.h"

#include "common/fixed_string.h"
#include "common/text.h"
#include "dbmanager/manager_keys.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace zolk {

// A plain line prompt until the shared field editor is merged: printable keys,
// Backspace, Enter and Esc end it, Alt-X and F6 end the program.
std::string prompt_answer(int capacity) {
  std::string text;
  for (;;) {
    KeyAnswer key = read_key_answer();
    if (key.extended()) {
      if (key.scan == platform::scan::alt_x || key.scan == platform::scan::f6) platform::exit_program(0);
      continue;
    }
    if (key.code == 13 || key.code == 27) break;
    if (key.code == 8 && !text.empty()) text.pop_back();
    if (key.code >= 32 && key.code <= 126 && static_cast<int>(text.size()) < capacity) {
      text.push_back(static_cast<char>(key.code));
      platform::write_char(static_cast<char>(key.code));
    }
  }
  platform::end_line();
  return trim_and_lower_text(text);
}

}  // namespace zolk

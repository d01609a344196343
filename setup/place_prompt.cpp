/*
 * Edits a name in place at the cursor, changing the caller's text key by key and redrawing from
 * the remembered starting column, so there is no earlier text to go back to on Esc.
 */
#include "setup/place_prompt.h"

#include "common/screen_toolkit.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace zolk {

// Interim editor: printable keys, Backspace, Enter and Esc.
void edit_place(Name& place) {
  int column = platform::cursor_column();
  int row = platform::cursor_row();
  platform::write_text(place.view());
  platform::go_to(column, row);
  set_cursor(true);
  bool replace_on_type = true;
  for (;;) {
    std::uint8_t key = platform::read_key();
    if (key == 13 || key == 27) break;
    // A 0 announces an extended key; its scan code must be read too, or it would be taken for a
    // typed character.
    if (key == 0) {
      std::uint8_t scan = platform::read_key();
      if (scan == platform::scan::alt_x || scan == platform::scan::f6) platform::exit_program(0);
      continue;
    }
    // Backspace leaves replace_on_type set: after "here" becomes "her", typing "x" gives "x", not
    // "herx".
    if (key == 8 && !place.empty()) {
      place.set_length(place.size() - 1);
      platform::go_to(column + static_cast<int>(place.size()), row);
      platform::write_char(' ');
      platform::go_to(column + static_cast<int>(place.size()), row);
    } else if (key >= 32 && key <= 126) {
      if (replace_on_type) {
        platform::go_to(column, row);
        // Blanks are counted from the old length, so this must precede clear().
        for (std::size_t i = 0; i < place.size(); ++i) platform::write_char(' ');
        platform::go_to(column, row);
        place.clear();
        replace_on_type = false;
      }
      if (place.size() < 30) {
        place.append(static_cast<char>(key));
        platform::write_char(static_cast<char>(key));
      }
    }
  }
  platform::go_to(1, row);
  platform::end_line();
  set_cursor(false);
}

}  // namespace zolk

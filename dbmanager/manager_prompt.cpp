#include "dbmanager/manager_prompt.h"

#include "common/display.h"
#include "common/field_editor.h"
#include "common/text.h"

namespace zolk {

std::string prompt_answer(int capacity) {
  Text255 text;
  edit_field(text, 0, capacity, display.insert_mode, plain_field_options());
  return trim_and_lower_text(text.view());
}

}  // namespace zolk

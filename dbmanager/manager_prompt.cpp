#include "dbmanager/manager_prompt.h"

#include "common/display.h"
#include "common/field_editor.h"
#include "common/text.h"

namespace zolk {

std::string prompt_answer(int capacity) { return prompt_answer("", capacity); }

std::string prompt_answer(std::string_view text, int capacity) {
  Text255 field = text;
  edit_field(field, static_cast<int>(field.size()), capacity, display.insert_mode, plain_field_options());
  return trim_and_lower_text(field.view());
}

}  // namespace zolk

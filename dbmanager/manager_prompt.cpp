#include "dbmanager/manager_prompt.h"

#include <charconv>

#include "common/display.h"
#include "common/field_editor.h"
#include "common/screen_toolkit.h"
#include "common/text.h"
#include "platform/console.h"

namespace zolk {

std::string prompt_answer(int capacity, std::string_view initial) {
  Text255 text = initial;
  edit_field(text, 0, capacity, display.insert_mode, plain_field_options());
  return trim_and_lower_text(text.view());
}

std::optional<int> prompt_number(int capacity, int low, int high, std::string_view complaint,
                                 std::string_view initial, std::optional<int> when_empty) {
  const int column = platform::cursor_column();
  const int row = platform::cursor_row();
  for (;;) {
    std::string answer = prompt_answer(capacity, initial);
    if (answer.empty()) return when_empty;
    if (std::optional<int> value = number_answer(answer, low, high)) return value;
    show_notice(complaint);
    platform::go_to(column, row);
    platform::write_text(std::string(static_cast<std::size_t>(capacity), ' '));
    platform::go_to(column, row);
    initial = {};
  }
}

std::optional<int> number_answer(std::string_view answer, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), value);
  if (answer.empty() || answer[0] == '-' || error != std::errc() || end != answer.data() + answer.size() ||
      value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace zolk

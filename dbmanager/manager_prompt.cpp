#include "dbmanager/manager_prompt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "common/display.h"
#include "common/field_editor.h"
#include "common/screen_toolkit.h"
#include "common/text.h"
#include "platform/console.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

// A question as it stands before its field is edited: the screen, the
// window, the cursor at the field and the colour. Ending a field can scroll
// its window, so the screen is kept whole rather than the field alone.
class AskedQuestion {
 public:
  AskedQuestion() : console_(platform::save_console()) {
    std::memcpy(cells_.data(), platform::screen_memory().data(), cells_.size());
  }
  void put_back() const {
    std::memcpy(platform::screen_memory().data(), cells_.data(), cells_.size());
    platform::restore_console(console_);
  }

 private:
  platform::ConsoleSnapshot console_;
  std::array<std::uint8_t, platform::screen_bytes> cells_;
};

}  // namespace

Notice Notice::numbered(int number) const {
  Notice shown = *this;
  shown.number_ = std::clamp(number, 0, std::max(largest_, 0));
  return shown;
}

std::string Notice::text() const {
  std::string shown(text_);
  if (largest_ >= 0 && number_ >= 0) shown += std::to_string(number_);
  return shown;
}

void show_manager_notice(const Notice& notice) {
  // The planner's notice leaves the whole screen as window; a question of the
  // manager goes on in its own.
  const platform::ConsoleSnapshot asked = platform::save_console();
  show_notice(notice.text());
  platform::restore_console(asked);
}

std::string prompt_answer(int capacity, std::string_view initial) {
  Text255 text = initial;
  // The text stands in the field as used, so that Right, Delete and the word
  // moves edit it; the first letter typed still replaces it whole.
  edit_field(text, static_cast<int>(text.size()), capacity, display.insert_mode, plain_field_options());
  return trim_and_lower_text(text.view());
}

std::string prompt_checked(int capacity, const AnswerCheck& check, std::string_view initial) {
  const AskedQuestion asked;
  for (;;) {
    std::string answer = prompt_answer(capacity, initial);
    if (answer.empty()) return answer;
    std::optional<Notice> refusal = check(answer);
    if (!refusal) return answer;
    show_manager_notice(*refusal);
    asked.put_back();
    initial = {};
  }
}

std::optional<int> prompt_number(int capacity, int low, int high, const Notice& complaint,
                                 std::string_view initial, std::optional<int> when_empty) {
  std::string answer = prompt_checked(
      capacity,
      [&](const std::string& typed) -> std::optional<Notice> {
        if (number_answer(typed, low, high)) return std::nullopt;
        return complaint;
      },
      initial);
  if (answer.empty()) return when_empty;
  return number_answer(answer, low, high);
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

// The prompts and notices of the manager. A prompt is the field editor at the
// cursor (insert or overwrite as the run has it), then trim_and_lower; an
// empty answer means the maintainer gave up the step. Alt-X and F6 end the
// program (through the closing screen), in a field and at every one-key
// question. A notice leaves the question it interrupts as it stood, so that
// what is typed next lands in the field.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zolk {

// A notice's text, made to fit the notice box: its text area is 28 columns
// wide, and a longer text would overwrite the box's right frame. A text given
// here is measured when the program is compiled; one that ends in a number
// is measured with the largest number it may show.
class Notice {
 public:
  static constexpr std::size_t width = 28;

  consteval Notice(const char* text) : Notice(text, -1) {}
  // The text followed by a number from 0 to `largest` (numbered() gives it).
  consteval Notice(const char* text, int largest) : text_(text), largest_(largest) {
    if (text_.size() + digits(largest) > width) throw "a notice wider than its box";
  }

  // The notice with its number; a number above the largest shows as the largest.
  Notice numbered(int number) const;
  std::string text() const;

 private:
  static constexpr std::size_t digits(int number) {
    if (number < 0) return 0;
    std::size_t count = 1;
    for (; number >= 10; number /= 10) ++count;
    return count;
  }

  std::string_view text_;
  int largest_ = -1;  // -1: no number
  int number_ = -1;
};

// The notice box over whatever is asked; afterwards the window, the cursor
// and the colour are as they were. Every notice of the manager goes through
// here, never straight to show_notice.
void show_manager_notice(const Notice& notice);

// `initial` stands in the field and comes back whole when Enter is pressed at once.
std::string prompt_answer(int capacity, std::string_view initial = {});

// What refuses an answer (it is never empty), or nothing.
using AnswerCheck = std::function<std::optional<Notice>(const std::string& answer)>;

// An answer that `check` takes, or an empty one: a refused answer is named in
// a notice, and the question is put back as it was asked (its window, its
// text, the field empty, the cursor at the field's start) and asked again.
std::string prompt_checked(int capacity, const AnswerCheck& check, std::string_view initial = {});

// A number within [low, high], asked as prompt_checked asks, the complaint
// naming a wrong answer. An empty answer is `when_empty` where the prompt gives
// one (the area, the city and the place of a new stop count it as 1), else
// nothing: the maintainer gave up.
std::optional<int> prompt_number(int capacity, int low, int high, const Notice& complaint,
                                 std::string_view initial = {}, std::optional<int> when_empty = std::nullopt);

// The value of an answer within [low, high]; nothing for anything else (not
// a number, a sign, out of range).
std::optional<int> number_answer(std::string_view answer, int low, int high);

}  // namespace zolk

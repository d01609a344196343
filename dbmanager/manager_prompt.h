// The prompts of the manager: the field editor at the cursor (insert or
// overwrite as the run has it), then trim_and_lower. An empty answer means the
// maintainer gave up the step. Alt-X and F6 end the program (through the
// closing screen).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zolk {

// `initial` stands in the field and comes back whole when Enter is pressed at once.
std::string prompt_answer(int capacity, std::string_view initial = {});

// A number within [low, high]: a wrong answer is named in a notice (the
// complaint) and the field asked again where it stood. An empty answer is
// `when_empty` where the prompt gives one (the area, the city and the place of
// a new stop count it as 1), else nothing: the maintainer gave up.
std::optional<int> prompt_number(int capacity, int low, int high, std::string_view complaint,
                                 std::string_view initial = {}, std::optional<int> when_empty = std::nullopt);

// The value of an answer within [low, high]; nothing for anything else (not
// a number, a sign, out of range).
std::optional<int> number_answer(std::string_view answer, int low, int high);

}  // namespace zolk

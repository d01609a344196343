/*
 * Reads landmark lines into lists by program and finds which of a program's texts a screen
 * contains. The indexes count within that program's list, so they fit only the Landmarks they came
 * from.
 */
#include "monkey/landmarks.h"

#include "monkey/text_lines.h"

namespace zolk::monkey {

Landmarks read_landmarks(std::string_view text, std::string& error) {
  Landmarks landmarks;
  error.clear();
  int number = 0;
  for (std::string_view line : lines_of(text)) {
    ++number;
    if (line.empty() || line.front() == '#') continue;
    std::size_t colon = line.find(": ");
    auto program = colon == std::string_view::npos ? std::nullopt : program_named(line.substr(0, colon));
    // A text must follow the colon and blank: "setup: " has its colon at 5 and size 7, so 5 + 2 >=
    // 7 refuses it.
    if (!program || colon + 2 >= line.size()) {
      error = "line " + std::to_string(number) + ": not \"program: text\"";
      return {};
    }
    landmarks[*program].emplace_back(line.substr(colon + 2));
  }
  return landmarks;
}

std::vector<std::size_t> landmarks_shown(const Landmarks& landmarks, Program program, std::string_view screen) {
  std::vector<std::size_t> shown;
  auto it = landmarks.find(program);
  if (it == landmarks.end()) return shown;
  for (std::size_t i = 0; i < it->second.size(); ++i)
    if (screen.find(it->second[i]) != std::string_view::npos) shown.push_back(i);
  return shown;
}

}  // namespace zolk::monkey

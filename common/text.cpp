/*
 * Returns changed copies of a text and leaves the argument as it was.
 */
#include "common/text.h"

namespace zolk {

std::string lower_text(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    auto code = static_cast<unsigned char>(c);
    if (code >= 65 && code <= 95) c = static_cast<char>(code + 32);
  }
  return out;
}

std::string upper_text(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_letter(c);
  return out;
}

std::string trim_and_lower_text(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // Without this exit a text of blanks would go on to substr with npos as its start, which throws.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  std::string out(text.substr(first, last - first + 1));
  for (char& c : out) c = lower_letter(c);
  return out;
}

}  // namespace zolk

// Text helpers shared by the programs.
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_string.h"

namespace zolk {

// A copy in which every character with code 65 to 95 has 32 added: A-Z become
// a-z, and [ \ ] ^ _ become { | } ~ and code 127. Nothing else changes.
std::string lower_text(std::string_view text);

// a-z to A-Z and A-Z to a-z, plain ASCII whatever the locale; every other
// byte stays as it is.
constexpr char upper_letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char lower_letter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A copy in which a-z become A-Z; nothing else changes.
std::string upper_text(std::string_view text);

// In place: a text of blanks only becomes empty; otherwise leading and trailing
// blanks go and A-Z become a-z. Blanks inside stay as they are.
std::string trim_and_lower_text(std::string_view text);
template <std::size_t N>
void trim_and_lower(FixedString<N>& name) {
  if (name.empty()) return;
  name = trim_and_lower_text(name.view());
}

}  // namespace zolk

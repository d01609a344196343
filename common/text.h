// Text helpers shared by the programs.
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_string.h"
#include "platform/ascii.h"

namespace zolk {

// A copy in which every character with code 65 to 95 has 32 added: A-Z become
// a-z, and [ \ ] ^ _ become { | } ~ and code 127. Nothing else changes.
std::string lower_text(std::string_view text);

using platform::lower_letter;
using platform::upper_letter;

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

// Letter case in plain ASCII, whatever the locale says: the programs' texts are
// code page 437 bytes, whose letters beyond ASCII keep their case.
#pragma once

namespace platform {

// a-z to A-Z and A-Z to a-z; every other byte stays as it is.
constexpr char upper_letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char lower_letter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace platform

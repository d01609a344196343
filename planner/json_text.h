// Strings for JSON answers. The system's texts are bytes of code page 437:
// every byte above 127 is written as the UTF-8 of its code page 437
// character, as the screen print shows it; control characters, quotes and
// backslashes are escaped.
#pragma once

#include <string>
#include <string_view>

namespace zolk {

// A text of the system (a name from the data or from the command line) as a
// quoted JSON string.
std::string json_string(std::string_view bytes);

// Text already in UTF-8 (a printed screen row) as a quoted JSON string.
std::string json_string_of_utf8(std::string_view text);

}  // namespace zolk

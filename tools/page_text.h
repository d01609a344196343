// Timetable page text: the sources are UTF-8, the pages hold code page 437
// character codes, drawn as they are on the text screen.
#pragma once

#include <string>
#include <string_view>

namespace zolk {

// Converts one line of UTF-8 into code page 437 codes. Every character must
// have a glyph there; the codes the console acts on (bell, backspace, line
// feed, carriage return) and tab are refused, as is malformed UTF-8. On a
// refusal returns false and sets problem, naming the 1-based column.
bool utf8_to_cp437(std::string_view text, std::string& codes, std::string& problem);

// The codes back as UTF-8 (for showing a page in a terminal).
std::string cp437_to_utf8(std::string_view codes);

}  // namespace zolk

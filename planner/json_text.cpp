/*
 * Builds quoted JSON strings in two steps: json_string turns code page bytes into UTF-8 and hands
 * the result to json_string_of_utf8, which escapes it. Text that is already UTF-8 must go straight
 * to the second step, or its high bytes would be converted again.
 */
#include "planner/json_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace zolk {

std::string json_string_of_utf8(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", byte);
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string json_string(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      platform::append_cp437_utf8(text, byte);
    }
  }
  return json_string_of_utf8(text);
}

}  // namespace zolk

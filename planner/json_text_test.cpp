#include "planner/json_text.h"

#include <gtest/gtest.h>

namespace zolk {
namespace {

TEST(JsonText, EscapesWhatJsonRequiresAndWritesHighBytesByTheCodePage) {
  struct Case {
    const char* bytes;
    const char* json;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"park street", "\"park street\""},
      {"\"\\/", "\"\\\"\\\\/\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
      {"\x80\xe9\xc4", "\"\u00c7\u0398\u2500\""},  // C-cedilla, Theta, a line
  };
  for (const Case& c : cases) EXPECT_EQ(json_string(c.bytes), c.json) << c.bytes;
  // Text already in UTF-8 keeps its characters.
  EXPECT_EQ(json_string_of_utf8("\u2554\u2550 \"x\"\n"), "\"\u2554\u2550 \\\"x\\\"\\n\"");
}

}  // namespace
}  // namespace zolk

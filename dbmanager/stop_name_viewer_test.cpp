// The stop-name viewer's type-ahead, as its screen shows it: the page of the
// entry found, the entry marked in yellow, the highlight left on its page row.
#include "dbmanager/stop_name_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen_memory.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

constexpr std::uint8_t plain = 0x0F, marked = 0x0E, highlight = 0x70;

struct Row {
  std::string text;
  std::uint8_t attribute;
};

// Rows 1 to 10 of the list frame as the viewer left them.
std::vector<Row> list_rows() {
  const auto& screen = platform::screen_memory();
  std::vector<Row> rows;
  for (int row = 11; row <= 20; ++row) {
    std::string text;
    for (int column = 21; column <= 51; ++column) text += static_cast<char>(screen.cell(column, row).character);
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) rows.push_back(Row{text, screen.cell(21, row).attribute});
  }
  return rows;
}

TEST(StopNameViewer, TypeAheadMarksTheEntryFoundOnItsPage) {
  testing::LoadedNetwork network;
  ASSERT_TRUE(network.load({{"routes/57.txt", "oak square | Allston Brighton\nwatertown yard | Watertown\n"}}));
  struct Case {
    const char* keys;
    const char* marked;  // "" for none
    int highlight;       // the page row
  };
  const std::vector<Case> cases = {
      {"wat", "watertown yard", 1},
      {"{Down}OA", "oak square", 2},
      {"wat{PgUp}", "", 1},  // a page turn redraws the rows plain
      {"x", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    platform::reset_console();
    platform::clear_keyboard();
    testing::use_key_script(std::string(c.keys) + "{Esc}");
    stop_name_viewer();
    const std::vector<Row> rows = list_rows();
    ASSERT_GE(rows.size(), 3u);
    int marks = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const bool page_row = i < 2;
      const std::uint8_t wanted = page_row ? (static_cast<int>(i) + 1 == c.highlight ? highlight : plain)
                                           : rows[i].text == c.marked ? marked : plain;
      EXPECT_EQ(rows[i].attribute, wanted) << rows[i].text;
      marks += rows[i].attribute == marked;
    }
    EXPECT_EQ(marks, *c.marked == '\0' ? 0 : 1);
  }
}

}  // namespace
}  // namespace zolk

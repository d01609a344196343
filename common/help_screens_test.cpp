#include "common/help_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/display.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/screen_memory.h"

namespace zolk {
namespace {

using platform::Cell;

std::string text_at(int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c)
    text += static_cast<char>(platform::screen_memory().cell(c, row).character);
  return text;
}

std::string row_text(int row) { return text_at(1, row, 80); }

class HelpScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_backend(nullptr);
    platform::reset_console();
    platform::screen_memory().fill(Cell{'.', 0x07});
    display = Display{};
    // As the trip request line leaves them when it opens the menu.
    platform::set_window({6, 24, 52, 25});
    platform::set_text_attribute(0xF0);
    platform::go_to(20, 2);
  }
  // The attribute, window and cursor are those from before the call, and
  // rows 1 to 23 are the saved result screen.
  void expect_left_as_found() {
    EXPECT_EQ(platform::text_attribute(), 0xF0);
    platform::TextWindow window = platform::current_window();
    EXPECT_EQ(window.left, 6);
    EXPECT_EQ(window.top, 24);
    EXPECT_EQ(window.right, 52);
    EXPECT_EQ(window.bottom, 25);
    EXPECT_EQ(platform::cursor_column(), 20);
    EXPECT_EQ(platform::cursor_row(), 2);
    EXPECT_EQ(std::memcmp(display.screen_save.data(), platform::screen_memory().data(), screen_save_bytes), 0);
    // Nothing outside the itinerary area was touched.
    EXPECT_EQ(text_at(55, 10, 26), std::string(26, '.'));
    EXPECT_EQ(row_text(24), std::string(80, '.'));
  }
};

TEST_F(HelpScreens, PhoneNumbersFillTheTextWindowExactly) {
  for (bool mono : {false, true}) {
    display.mono_display = mono;
    show_phone_numbers();
    auto& screen = platform::screen_memory();
    EXPECT_EQ(screen.cell(1, 1), (Cell{201, 0x0E}));
    EXPECT_EQ(screen.cell(54, 23), (Cell{188, 0x0E}));
    EXPECT_EQ(text_at(10, 1, 27), "  Phone Numbers for help:  ");
    EXPECT_EQ(screen.cell(10, 1).attribute, 0x70);
    EXPECT_EQ(text_at(2, 2, 41), " Customer Service/Travel Info.  722-3200 ");
    EXPECT_EQ(text_at(3, 3, 39), "   Hearing Impared         TDD-722-5146");
    EXPECT_EQ(text_at(3, 14, 8), "ACCESS  ");
    EXPECT_EQ(text_at(3, 21, 20), "ZOLK Police 722-5151");
    // The last line stands on the window's last row: nothing scrolled away.
    EXPECT_EQ(text_at(3, 22, 39), "Lost-Found  North 722-3600 So. 345-7456");
    EXPECT_EQ(screen.cell(3, 2).attribute, mono ? 0x0F : 0x1F);
    EXPECT_EQ(screen.cell(53, 22).attribute, mono ? 0x0F : 0x1F);  // cleared in the panel's colours
    expect_left_as_found();
  }
}

TEST_F(HelpScreens, AboutNamesTheSystemItsDataAndWhomToTell) {
  for (bool mono : {false, true}) {
    display.mono_display = mono;
    show_about();
    auto& screen = platform::screen_memory();
    EXPECT_EQ(screen.cell(1, 1), (Cell{201, 0x0E}));
    EXPECT_EQ(text_at(2, 3, 21), " About this software ");
    EXPECT_EQ(text_at(3, 4, 11), "ZOLK v 1-12");
    EXPECT_EQ(screen.cell(3, 3).attribute, mono ? 0x0E : 0x1E);
    std::string credits;
    for (int row = 5; row <= 22; ++row) credits += text_at(3, row, 51) + "\n";
    EXPECT_NE(credits.find("version 12.5"), std::string::npos) << credits;
    EXPECT_NE(credits.find("spring 1995"), std::string::npos) << credits;
    EXPECT_NE(credits.find("dbmanager"), std::string::npos) << credits;
    EXPECT_EQ(text_at(3, 2, 51), std::string(51, ' '));  // the text starts on the second row
    expect_left_as_found();
  }
}

}  // namespace
}  // namespace zolk

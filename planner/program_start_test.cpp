#include "planner/program_start.h"

#include <gtest/gtest.h>

#include "common/display.h"
#include "platform/console.h"
#include "platform/screen_memory.h"

namespace zolk {
namespace {

std::uint8_t attribute_at(int column, int row) { return platform::screen_memory().cell(column, row).attribute; }

TEST(ScreenFurniture, StandsInItsColours) {
  platform::reset_console();
  platform::screen_memory().fill(platform::Cell{' ', 0x07});
  display.banner = "        ...ZOLK The Bus";
  display.mouse_present = true;
  platform::set_text_colour(15);
  platform::set_text_background(0);
  draw_screen_furniture();
  // The yellow frame, and the banner written in the frame's colour.
  for (auto [column, row] : {std::pair{56, 18}, {67, 18}, {56, 23}, {67, 23}, {60, 18}, {56, 20}})
    EXPECT_EQ(attribute_at(column, row), 14) << column << "," << row;
  EXPECT_EQ(attribute_at(63, 1), 14);
  EXPECT_EQ(attribute_at(71, 20), 10);   // F2 Place
  EXPECT_EQ(attribute_at(70, 23), 14);   // Alt M  Menu
  EXPECT_EQ(attribute_at(69, 24), 14);   // (Left Click)
  EXPECT_EQ(attribute_at(56, 25), 15);   // Alt P Print ...
  EXPECT_EQ(attribute_at(1, 23), 15);
  EXPECT_EQ(attribute_at(53, 23), 15);
  EXPECT_EQ(platform::screen_memory().cell(53, 23).character, 205);
  EXPECT_EQ(platform::screen_memory().cell(54, 23).character, ' ');
  // Inside the frame nothing is cleared or written.
  EXPECT_EQ(attribute_at(60, 20), 0x07);
}

TEST(ScreenFurniture, LeavesOutTheClickHintWithoutAMouse) {
  platform::reset_console();
  platform::screen_memory().fill(platform::Cell{' ', 0x07});
  display.mouse_present = false;
  draw_screen_furniture();
  EXPECT_EQ(platform::screen_memory().cell(69, 24).character, ' ');
}

}  // namespace
}  // namespace zolk

/*
 * Checks the mouse services against presses and motion recorded beforehand through the platform
 * layer: the button order, the counts that a query uses up and the codes for steps. The fixture
 * resets the mouse before each test and expects two buttons.
 */
#include "common/mouse_services.h"

#include <gtest/gtest.h>

#include "platform/mouse_driver.h"
#include "platform/scripted_backend.h"

namespace zolk {
namespace {

class MouseServices : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_backend(nullptr);
    bool present = false;
    int buttons = 0;
    mouse_reset(present, buttons);
    ASSERT_TRUE(present);
    EXPECT_EQ(buttons, 2);
  }
};

TEST_F(MouseServices, ClicksAreReadRightButtonFirst) {
  std::uint8_t code = 7;
  bool event = true;
  poll_mouse_click(code, event);
  EXPECT_FALSE(event);
  EXPECT_EQ(code, 7);  // no press: the code stays as it was

  // The left press is recorded first, yet the right one must be answered first; the left one waits
  // for the second poll, and the third finds nothing.
  platform::mouse_record_press(0, 30, 12);
  platform::mouse_record_press(1, 5, 5);
  poll_mouse_click(code, event);
  EXPECT_TRUE(event);
  EXPECT_EQ(code, mouse_code::right);
  poll_mouse_click(code, event);
  EXPECT_TRUE(event);
  EXPECT_EQ(code, mouse_code::left);
  poll_mouse_click(code, event);
  EXPECT_FALSE(event);
}

TEST_F(MouseServices, PressRecordsCountAndPlaceThePresses) {
  platform::mouse_record_press(0, 30, 12);
  platform::mouse_record_press(0, 31, 13);
  MousePressRecord record;
  mouse_button_press(0, record);
  EXPECT_EQ(record.count, 2);
  EXPECT_EQ(record.column, 30 * 8);  // driver coordinates of column 31
  EXPECT_EQ(record.row, 12 * 8);
  mouse_button_press(0, record);
  EXPECT_EQ(record.count, 0);
}

TEST_F(MouseServices, MotionAndSteps) {
  platform::mouse_record_motion(3, -5);
  int horizontal = 0, vertical = 0;
  mouse_motion(horizontal, vertical);
  EXPECT_EQ(horizontal, 3);
  EXPECT_EQ(vertical, -5);
  mouse_motion(horizontal, vertical);
  EXPECT_EQ(vertical, 0);

  // The down step reads the code it is given: 1 becomes 9, and 0 becomes 6. The up step overwrites
  // it with 5 whatever it was.
  std::uint8_t code = mouse_code::left;
  bool event = false;
  mouse_down_step(code, event);
  EXPECT_EQ(code, mouse_code::down_with_left);
  EXPECT_TRUE(event);
  code = mouse_code::nothing;
  mouse_down_step(code, event);
  EXPECT_EQ(code, mouse_code::down);
  mouse_up_step(code, event);
  EXPECT_EQ(code, mouse_code::up);
}

}  // namespace
}  // namespace zolk

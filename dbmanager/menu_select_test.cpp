#include "dbmanager/menu_select.h"

#include <gtest/gtest.h>

#include <array>

#include "common/display.h"
#include "common/mouse_services.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

constexpr std::array<std::string_view, 6> items = {
    " Edit   Route       ", " Time   Edit        ", " Points Info        ",
    " Delete Point       ", " View   Stopnames   ", " HALT               ",
};
constexpr std::uint8_t white = 0x0F, light_green = 0x0A, highlight = 0x70;

// Runs the menu on a key script; returns the choice, or 0 when the script ran
// out first (the screen then stands as the menu left it). With a click cell,
// the mouse is in use and a left press made there waits as the menu opens.
int run_menu(const std::string& keys, std::span<const std::string_view> menu = items, int choice = 1,
             std::pair<int, int> click = {0, 0}) {
  platform::reset_console();
  platform::clear_keyboard();
  platform::screen_memory().fill({' ', 0x07});
  testing::use_key_script(keys);
  display.mouse_wanted = click.first != 0;
  display.mouse_present = false;
  if (click.first != 0) {
    int buttons = 0;
    mouse_reset(display.mouse_present, buttons);
    if (click.first > 0) platform::mouse_record_press(0, click.first, click.second);
  }
  try {
    menu_select(15, 55, 12, menu, choice);
  } catch (const platform::ProgramEnd&) {
    return 0;
  }
  return choice;
}

std::uint8_t item_attribute(int item) {
  const auto& screen = platform::screen_memory();
  std::uint8_t attribute = screen.cell(55, 11 + item).attribute;
  for (int column = 55; column < 55 + 20; ++column)
    if (screen.cell(column, 11 + item).attribute != attribute) return 0xFF;  // mixed
  return attribute;
}

TEST(MenuSelect, DrawsTheThirdFromLastInLightGreenAndTheChoiceHighlighted) {
  EXPECT_EQ(run_menu(""), 0);
  const std::uint8_t expected[] = {highlight, white, white, light_green, white, white};
  for (int item = 1; item <= 6; ++item) {
    EXPECT_EQ(item_attribute(item), expected[item - 1]) << item;
    EXPECT_EQ(platform::screen_memory().cell(56, 11 + item).character, static_cast<std::uint8_t>(items[item - 1][1]));
  }
}

TEST(MenuSelect, MovingUpRepaintsTheItemLeftInItsOwnColour) {
  struct Case {
    const char* keys;
    int left, left_colour, highlighted;
  };
  const Case cases[] = {
      {"{Down}{Down}{Down}{Up}", 4, light_green, 3},      // from count - 2
      {"{Down}{Down}{Down}{Down}{Up}", 5, white, 4},      // from count - 1
      {"{Down}{Up}", 2, white, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_menu(c.keys), 0);
    EXPECT_EQ(item_attribute(c.left), c.left_colour) << c.keys;
    EXPECT_EQ(item_attribute(c.highlighted), highlight) << c.keys;
    for (int item = 1; item <= 6; ++item)
      if (item != c.left && item != c.highlighted) {
        EXPECT_EQ(item_attribute(item), item == 4 ? light_green : white) << c.keys << " item " << item;
      }
  }
}

TEST(MenuSelect, ChoosesByHotKeyEnterAndEsc) {
  struct Case {
    const char* keys;
    int choice;
  };
  const Case cases[] = {
      {"t", 2}, {"T", 2}, {"v", 5}, {"{Down}{Down}{Enter}", 3}, {"{Esc}", 6},
      {"{Up}{Enter}", 1},                        // Up at the first item stays
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", 6},  // Down at the last stays
      {"x1{F1}{PgUp}{Down}{Enter}", 2},          // other keys are ignored
      {"{Alt-H}{Enter}", 1},                      // an extended key is read whole
  };
  for (const Case& c : cases) EXPECT_EQ(run_menu(c.keys), c.choice) << c.keys;
}

// The items stand in columns 55 to 74 from row 12 on. A click with no cell
// ({-1, -1}) waits for the script's mouse events alone.
TEST(MenuSelect, AClickOnAnItemPicksItAndTheMouseElsewhereActsAsKeys) {
  struct Case {
    std::pair<int, int> click;
    const char* keys;
    int choice;
  };
  const Case cases[] = {
      {{60, 14}, "", 3},                    // on Points Info
      {{55, 17}, "", 6},                    // on HALT, its first column
      {{74, 13}, "", 2},                    // on Time Edit, its last column
      {{75, 14}, "", 1},                    // beside the items: Enter
      {{60, 18}, "", 1},                    // below them: Enter
      {{-1, -1}, "{Click}", 1},             // a click that carries no position
      {{-1, -1}, "{MouseDown}{MouseDown}{Click}", 3},
      {{-1, -1}, "{Down}{MouseUp}{Enter}", 1},
      {{-1, -1}, "{RightClick}", 6},        // Esc
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_menu(c.keys, items, 1, c.click), c.choice) << c.click.first << "," << c.click.second << " " << c.keys;
  }
  display.mouse_wanted = false;
}

TEST(MenuSelect, AnUnmatchedLowerCaseEEndsWithTheHighlightedItem) {
  constexpr std::array<std::string_view, 3> no_e = {" Add    Stop        ", " Change Stop        ", " Quit               "};
  EXPECT_EQ(run_menu("{Down}e", no_e), 2);
  EXPECT_EQ(run_menu("{Down}E{Enter}", no_e), 2);  // only the lower-case e
  EXPECT_EQ(run_menu("e", items), 1);                // "Edit" matches first
}

}  // namespace
}  // namespace zolk

// The mouse on a real terminal, as riders and the maintainer use it: a click
// on an item picks that item, a click elsewhere is Enter (left) or Esc
// (right), the wheel is Up and Down, and a pointer that only moves changes
// nothing. tmux types the reports in the format the pane's TERM selects.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/program_run.h"
#include "tests/tmux_pane.h"

namespace {

using namespace zolk::tmux;

// A mouse action at a cell: a left or right click (press and release), a
// wheel notch, or the pointer moved there with no button held.
enum class Action { click, right_click, wheel_up, wheel_down, hover };
struct Step {
  Action action;
  int column, row;
};

std::string report_of(const std::string& term, const Step& step) {
  switch (step.action) {
    case Action::click:
      return mouse_report(term, 0, step.column, step.row) + mouse_report(term, 0, step.column, step.row, false);
    case Action::right_click:
      return mouse_report(term, 2, step.column, step.row) + mouse_report(term, 2, step.column, step.row, false);
    case Action::wheel_up:
      return mouse_report(term, 64, step.column, step.row);
    case Action::wheel_down:
      return mouse_report(term, 65, step.column, step.row);
    case Action::hover:
      break;
  }
  return mouse_report(term, 35, step.column, step.row);
}

using Check = std::function<bool(const Screen&)>;

// A screen answers a report within milliseconds: a short limit keeps a test
// whose cases fail well inside its own time limit, so that it ends, and
// stops its tmux servers, by itself.
constexpr std::chrono::seconds answer_limit{5};

// The text `text` stands at (column, row).
Check shows(int column, int row, std::string text) {
  return [=](const Screen& s) { return s.at(column, row, decode(text).size()) == text; };
}

Check contains(std::string text) {
  return [=](const Screen& s) { return s.contains(text); };
}

struct Case {
  const char* name;
  const char* program;               // "planner" or "dbmanager"
  std::vector<const char*> opening;  // keys sent first (send-keys names), each awaited
  std::vector<Step> steps;           // each must change the screen
  Check done;                        // what the screen then shows
};

Check program_ready(const std::string& program) {
  if (program == "planner") return shows(56, 25, "Alt P Print   Alt X Quit");
  return shows(55, 10, "ZOLK BASE MAIN MENU");
}

class MouseTerminalTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
    for (const char* program : {"planner", "dbmanager"}) {
      const std::string path = zolk::testing::program_path(program);
      ASSERT_TRUE(fs::is_regular_file(path)) << path << " is not built";
    }
  }

  // Starts the program in an empty folder (no data files; no tdir.cfg, so the
  // mouse is wanted), waits for its first screen and sends the opening keys.
  void start(Pane& pane, const Case& c) {
    pane.start(zolk::testing::program_path(c.program), 80, 25, GetParam());
    Screen shown = pane.wait_for(program_ready(c.program));
    ASSERT_TRUE(program_ready(c.program)(shown)) << shown.text();
    for (const char* key : c.opening) send(pane, std::string("send-keys ") + key);
  }
  // Sends something that changes the screen and waits until it has.
  void send(Pane& pane, const std::string& command) {
    const std::string before = pane.coloured();
    pane.tmux(command);
    ASSERT_TRUE(pane.wait_for_change(before, answer_limit)) << command << "\n" << pane.screen().text();
  }
  void act(Pane& pane, const Step& step) { send(pane, "send-keys -l " + quoted(report_of(GetParam(), step))); }

  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Pane pane;
      ASSERT_NO_FATAL_FAILURE(start(pane, c));
      for (const Step& step : c.steps) ASSERT_NO_FATAL_FAILURE(act(pane, step));
      Screen shown = pane.wait_for(c.done, answer_limit);
      EXPECT_TRUE(c.done(shown)) << shown.text();
      pane.tmux("send-keys M-x");
      if (std::string(c.program) == "dbmanager") {
        // The closing screen waits for a key.
        pane.wait_for([](const Screen& s) { return s.contains("Press any key to finish now...."); }, answer_limit);
        pane.tmux("send-keys Enter");
      }
      EXPECT_EQ(pane.exit_status(answer_limit), 0);
      EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
    }
  }
};

// The bar stands in (1, 1)-(14, 13) with its items from row 2, Metro's
// submenu in (7, 7)-(23, 17) from row 8, an area's in (17, 9)-(37, 19) from
// row 10, and the Subway submenu and every list in (20, 10)-(52, 21) from row
// 11. dbmanager's main menu items stand in columns 55 to 74 from row 12.
TEST_P(MouseTerminalTest, AClickOnAnItemPicksItAndOneElsewhereActsAsTheKeys) {
  const Step metro{Action::click, 3, 2}, subway{Action::click, 5, 9}, blue{Action::click, 30, 18};
  run({
      {"a bar item", "planner", {"M-m"}, {subway}, shows(21, 18, " BLUE ")},
      {"a submenu item", "planner", {"M-m"}, {metro, {Action::click, 10, 11}}, shows(18, 10, " Belmont ")},
      {"an area item",
       "planner",
       {"M-m"},
       {metro, {Action::click, 10, 8}, {Action::click, 30, 16}},
       shows(23, 10, "[  ROXBURY ")},
      {"a list's page row", "planner", {"M-m"}, {subway, blue, {Action::click, 40, 11}}, shows(21, 13, "Aquarium ")},
      {"a list entry",
       "planner",
       {"M-m"},
       {subway, blue, {Action::click, 25, 14}},
       shows(6, 24, "WHERE STARTING: revere beach ")},
      {"an entry of a later page",
       "planner",
       {"M-m"},
       {metro, {Action::click, 10, 13}, {Action::click, 30, 11}, {Action::click, 30, 13}},
       shows(6, 24, "WHERE STARTING: brookline hills ")},
      {"a left click elsewhere is Enter", "planner", {"M-m"}, {{Action::click, 40, 22}}, shows(8, 8, " Boston ")},
      {"a right click on an item is Esc",
       "planner",
       {"M-m"},
       {metro, {Action::right_click, 10, 11}},
       [](const Screen& s) { return s.at(2, 2, 10) == " Metro    " && s.at(8, 8, 8) != " Boston "; }},
      {"a main menu item", "dbmanager", {}, {{Action::click, 60, 16}}, shows(30, 3, "ZOLK ALL STOPNAMES")},
      {"a main menu item, at its last column", "dbmanager", {}, {{Action::click, 74, 13}}, contains("Bus Time Edit")},
      {"the viewer's page row",
       "dbmanager",
       {},
       {{Action::click, 60, 16}, {Action::click, 45, 11}},
       shows(21, 13, "brookline hills ")},
      {"a click beside the main menu is Enter",
       "dbmanager",
       {},
       {{Action::click, 10, 5}},
       contains("Route No. to Edit?")},
  });
}

TEST_P(MouseTerminalTest, TheWheelIsUpAndDown) {
  const Step down{Action::wheel_down, 40, 20}, up{Action::wheel_up, 40, 20}, enter{Action::click, 40, 22};
  run({
      {"down in a submenu", "planner", {"M-m", "Enter"}, {down, down, enter}, shows(18, 10, " West Roxbury ")},
      {"up, round to the last", "planner", {"M-m", "Enter"}, {up, enter}, shows(21, 13, "airport ")},
      // The Blue line's first page, from its down row round to the last entry.
      {"in a list", "planner", {"M-m", "s"}, {{Action::click, 30, 18}, up, enter},
       shows(6, 24, "WHERE STARTING: maverick ")},
      {"in dbmanager's menu", "dbmanager", {}, {down, down, down, up, enter}, contains("Enter Point of Interest")},
  });
}

// A pointer passing over the screen moves no highlight; what the rider then
// types still does exactly what it would have done.
TEST_P(MouseTerminalTest, APointerThatOnlyMovesChangesNothing) {
  const Case c{"the Metro submenu", "planner", {"M-m", "Enter"}, {}, {}};
  Pane pane;
  ASSERT_NO_FATAL_FAILURE(start(pane, c));
  // Reports of movement while a button is held, never of mere movement.
  EXPECT_EQ(pane.format("#{mouse_button_flag}#{mouse_all_flag}"), "10");
  const std::string before = pane.coloured();
  for (int row = 9; row <= 16; ++row) {
    pane.tmux("send-keys -l " + quoted(report_of(GetParam(), Step{Action::hover, 10, row})));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(pane.coloured(), before);
  // One Down: North, not a row further.
  send(pane, "send-keys Down");
  send(pane, "send-keys Enter");
  Screen shown = pane.wait_for(shows(18, 10, " Cambridge "), answer_limit);
  EXPECT_TRUE(shows(18, 10, " Cambridge ")(shown)) << shown.text();
  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
  EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
}

INSTANTIATE_TEST_SUITE_P(Terms, MouseTerminalTest, ::testing::Values("xterm-256color", "screen"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace

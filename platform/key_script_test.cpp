#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "platform/screen_memory.h"

namespace platform {
namespace {

using K = ScriptItem::Kind;

struct SyntaxCase {
  const char* text;
  std::vector<ScriptItem> items;
};

class KeyScriptSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(KeyScriptSyntax, Parses) {
  std::string error;
  auto script = parse_key_script(GetParam().text, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->items, GetParam().items) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyScriptSyntax,
    ::testing::Values(
        SyntaxCase{"a Z~", {{K::key, 'a'}, {K::key, ' '}, {K::key, 'Z'}, {K::key, '~'}}},
        SyntaxCase{"{{}", {{K::key, '{'}, {K::key, '}'}}},
        SyntaxCase{"{Enter}{Esc}{Bksp}{Tab}", {{K::key, 13}, {K::key, 27}, {K::key, 8}, {K::key, 9}}},
        SyntaxCase{"{Up}{Down}{Left}{Right}",
                   {{K::extended_key, 72}, {K::extended_key, 80}, {K::extended_key, 75}, {K::extended_key, 77}}},
        SyntaxCase{"{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
                   {{K::extended_key, 71},
                    {K::extended_key, 79},
                    {K::extended_key, 73},
                    {K::extended_key, 81},
                    {K::extended_key, 82},
                    {K::extended_key, 83}}},
        SyntaxCase{"{Ctrl-Left}{Ctrl-Right}", {{K::extended_key, 115}, {K::extended_key, 116}}},
        SyntaxCase{"{F1}{F9}{F10}", {{K::extended_key, 59}, {K::extended_key, 67}, {K::extended_key, 68}}},
        SyntaxCase{"{Alt-X}{Alt-M}{Alt-P}{Alt-A}{Alt-Z}",
                   {{K::extended_key, 45},
                    {K::extended_key, 50},
                    {K::extended_key, 25},
                    {K::extended_key, 30},
                    {K::extended_key, 44}}},
        SyntaxCase{"{Click}{RightClick}{MouseUp}{MouseDown}{Screen}",
                   {{K::click}, {K::right_click}, {K::mouse_up}, {K::mouse_down}, {K::screen}}},
        SyntaxCase{"a{Pause}b", {{K::key, 'a'}, {K::pause}, {K::key, 'b'}}},
        SyntaxCase{"a{Typeahead}{F2}b", {{K::key, 'a'}, {K::extended_key, 60, true}, {K::key, 'b'}}},
        SyntaxCase{"a\nb\r\n", {{K::key, 'a'}, {K::key, 'b'}}},
        SyntaxCase{"", {}}));

TEST(KeyScriptSyntax, NamesWhatIsWrong) {
  for (auto [text, message] : {std::pair{"{Entr}", "unknown key {Entr} at position 1"},
                               {"ab{F11}", "unknown key {F11} at position 3"},
                               {"{Alt-1}", "unknown key {Alt-1}"},
                               {"{enter}", "unknown key {enter}"},
                               {"x{Enter", "unclosed '{' at position 2"},
                               {"a\tb", "not printable"},
                               {"a{Typeahead}", "no item"}}) {
    std::string error;
    EXPECT_FALSE(parse_key_script(text, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
  }
}

// Delivery: items reach the program only when it waits.
class ScriptDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_keyboard();
    reset_console();
    screen_memory().fill(Cell{' ', 0x07});
    sink_ = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(sink_);
    install_backend(nullptr);
  }
  void use(const char* text) {
    std::string error;
    auto script = parse_key_script(text, error);
    ASSERT_TRUE(script) << error;
    ScriptedBackend::Options options;
    options.out = sink_;
    install_backend(std::make_unique<ScriptedBackend>(*script, options));
  }
  std::string printed() {
    std::fflush(sink_);
    std::rewind(sink_);
    std::string all;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, sink_)) > 0) all.append(buffer, got);
    return all;
  }
  std::FILE* sink_ = nullptr;
};

TEST_F(ScriptDelivery, KeysArriveOneAtEachWait) {
  use("ab{F2}");
  EXPECT_FALSE(key_pressed());
  EXPECT_EQ(read_key(), 'a');
  EXPECT_FALSE(key_pressed());
  EXPECT_EQ(read_key(), 'b');
  EXPECT_EQ(read_key(), 0);
  EXPECT_TRUE(key_pressed());  // the scan code came with it
  EXPECT_EQ(read_key(), 60);
}

TEST_F(ScriptDelivery, TypeaheadIsWaitingAtOnce) {
  use("{Typeahead}x{Enter}{Typeahead}{F2}{Typeahead}q");
  EXPECT_TRUE(key_pressed());
  EXPECT_EQ(read_key(), 'x');
  EXPECT_FALSE(key_pressed());
  EXPECT_EQ(read_key(), 13);
  // F2 and q came together with Enter: a search polling now sees them.
  EXPECT_TRUE(key_pressed());
  EXPECT_EQ(read_key(), 0);
  EXPECT_EQ(read_key(), 60);
  EXPECT_EQ(read_key(), 'q');
}

TEST_F(ScriptDelivery, DelaysDeliverKeysButLeaveScreensForTheNextWait) {
  use("{Screen}k{Screen}");
  delay(300);
  EXPECT_FALSE(key_pressed());  // {Screen} is next: a delay does not print it
  EXPECT_EQ(printed(), "");
  write_text("hello");
  EXPECT_EQ(read_key(), 'k');  // printed the screen, then delivered k
  std::string first = printed();
  EXPECT_EQ(first.substr(0, 6), "hello\n");
  EXPECT_EQ(first.substr(first.size() - 2), "\f\n");
  use("z");
  delay(10);
  EXPECT_TRUE(key_pressed());
}

// The clock of the rider's pauses stands still in a scripted run but for
// {Pause}, which the next wait takes before the item after it, and which a
// delay leaves for that wait.
TEST_F(ScriptDelivery, PausesMoveTheScriptClockAtTheNextWait) {
  use("a{Pause}{Pause}b{Pause}c");
  const std::int64_t start = elapsed_milliseconds();
  EXPECT_EQ(read_key(), 'a');
  delay(5000);
  EXPECT_FALSE(key_pressed());
  EXPECT_EQ(elapsed_milliseconds(), start);
  EXPECT_EQ(read_key(), 'b');
  EXPECT_EQ(elapsed_milliseconds(), start + 2 * script_pause_milliseconds);
  EXPECT_EQ(read_key(), 'c');
  EXPECT_EQ(elapsed_milliseconds(), start + 3 * script_pause_milliseconds);
  // Once no scripted backend is left, the clock is real time again.
  install_backend(nullptr);
  EXPECT_NE(elapsed_milliseconds(), start + 3 * script_pause_milliseconds);
}

// A program that pauses again and again without reading a key polls for one
// (a panel that scrolls until a key): in time a pause counts as a wait, so the
// script goes on, and a script that has run out ends the program.
TEST_F(ScriptDelivery, PausingOverAndOverCountsAsWaiting) {
  use("{Screen}{Esc}");
  int pauses = 0;
  while (!key_pressed() && pauses < 1000) {
    delay(700);
    ++pauses;
  }
  EXPECT_EQ(pauses, pauses_that_wait);
  EXPECT_EQ(read_key(), 27);
  EXPECT_NE(printed(), "");
  use("");
  try {
    for (int i = 0; i < 1000 && !key_pressed(); ++i) delay(700);
    FAIL() << "polling went on after the script ran out";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 3);
  }
}

TEST_F(ScriptDelivery, ScreensPrintAllRowsWithTrailingBlanksRemoved) {
  use("{Screen}x");
  go_to(3, 2);
  write_text("ab  ");
  screen_memory().set_cell(80, 25, Cell{205, 0x0E});
  read_key();
  std::string expected = "\n  ab\n" + std::string(22, '\n') + std::string(79, ' ') + "═\n\f\n";
  EXPECT_EQ(printed(), expected);
}

TEST_F(ScriptDelivery, RunningOutWhileWaitingEndsWithStatusThree) {
  use("a");
  EXPECT_EQ(read_key(), 'a');
  try {
    read_key();
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 3);
    EXPECT_NE(end.report.find("ran out"), std::string::npos);
  }
  // A poll never ends the program.
  use("");
  EXPECT_FALSE(key_pressed());
  delay(5);
}

TEST_F(ScriptDelivery, MouseEventsReachTheDriverOnceReset) {
  use("{Click}{RightClick}{MouseUp}{MouseDown}x");
  // Before a reset the driver counts nothing, and the wait moves on.
  wait_for_input();
  EXPECT_EQ(mouse_driver_press_info(0).count, 0);
  ASSERT_TRUE(mouse_driver_reset().present);
  wait_for_input();
  MousePressInfo right = mouse_driver_press_info(1);
  EXPECT_EQ(right.count, 1);
  // A scripted click is made nowhere in particular.
  EXPECT_EQ(right.x, no_press_position);
  EXPECT_EQ(right.y, no_press_position);
  wait_for_input();
  EXPECT_EQ(mouse_driver_motion().vertical, -scripted_mouse_step_counts);
  wait_for_input();
  EXPECT_EQ(mouse_driver_motion().vertical, scripted_mouse_step_counts);
  EXPECT_EQ(read_key(), 'x');
}

TEST(ExitChain, RunsNewestFirstAndEachOnce) {
  static std::string order;
  static ExitHandler before_a = nullptr;
  static ExitHandler before_b = nullptr;
  order.clear();
  before_a = install_exit_handler([] {
    order += "a";
    install_exit_handler(before_a);
  });
  before_b = install_exit_handler([] {
    order += "b";
    install_exit_handler(before_b);
  });
  run_exit_chain();
  EXPECT_EQ(order, "ba");
  run_exit_chain();
  EXPECT_EQ(order, "ba");
}

TEST(ExitChain, RunProgramReportsRunTimeErrorsAfterTheHandlers) {
  static bool ran = false;
  ran = false;
  install_backend(nullptr);
  std::FILE* sink = std::tmpfile();
  ScriptedBackend::Options options;
  options.out = sink;
  install_backend(std::make_unique<ScriptedBackend>(KeyScript{}, options));
  install_exit_handler([] { ran = true; });
  int status = run_program([] { run_time_error(100, "disk read error"); });
  // The code is in the report; the status is the one the manual pages list.
  EXPECT_EQ(status, run_time_error_status);
  EXPECT_TRUE(ran);
  EXPECT_EQ(run_program([] { exit_program(0); }), 0);
  EXPECT_EQ(run_program([] {}), 0);
  std::fclose(sink);
  install_backend(nullptr);
}

}  // namespace
}  // namespace platform

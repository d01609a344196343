// The interactive planner on a real terminal: tmux runs it in a pane, types
// at it and reads the pane back.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <set>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "tests/program_run.h"
#include "tests/tmux_pane.h"

namespace {

using namespace zolk::tmux;

// Takes the folder from ZOLK_BIN and falls back to the current directory, so the tests can also be
// run by hand from where the programs are built.
std::string planner() {
  const char* bin = std::getenv("ZOLK_BIN");
  return std::string(bin != nullptr ? bin : ".") + "/planner";
}

// The planner's furniture, where it stands on every screen.
bool furniture_shown(const Screen& s) {
  // Serves as the predicate for wait_for and as the start-up signal in most tests: keys are sent
  // only once both labels stand. The positions hold for an uncentred 80 x 25 screen; the second
  // label fills columns 70 to 80, up to the right edge.
  return s.at(56, 25, 24) == "Alt P Print   Alt X Quit" && s.at(70, 23, 11) == "Alt M  Menu";
}

// Makes the checks of furniture_shown again as separate expectations, so that a failure names the
// label that is wrong. It also wants the version frame and two empty prompts, so call it on the
// start-up screen, not after a trip has been typed.
void expect_furniture(const Screen& s) {
  EXPECT_EQ(s.at(56, 25, 24), "Alt P Print   Alt X Quit") << s.text();
  EXPECT_EQ(s.at(70, 23, 11), "Alt M  Menu") << s.text();
  // The rule character takes three bytes in UTF-8, so the string is built by appending and not
  // with a count and a char. It ends up 159 bytes long, while the width given to at() counts 53
  // cells.
  std::string rule;
  for (int i = 0; i < 53; ++i) rule += "═";
  EXPECT_EQ(s.at(1, 23, 53), rule) << s.text();
  // The start-up screen's version frame, columns 4 to 35, rows 4 to 8, and
  // the prompt lines waiting for a trip.
  EXPECT_EQ(s.at(4, 4, 1), "╔");
  EXPECT_EQ(s.at(35, 4, 1), "╗");
  EXPECT_EQ(s.at(4, 8, 1), "╚");
  EXPECT_EQ(s.at(35, 8, 1), "╝");
  EXPECT_EQ(s.at(5, 5, 19), " ZOLK  Version 12.5");
  EXPECT_EQ(s.at(6, 24, 16), "WHERE STARTING: ");
  EXPECT_EQ(s.at(6, 25, 16), "   WHERE GOING: ");
}

// The terminal is given back clean: out of the alternate screen, nothing of
// the program left on it, no mouse reports.
void expect_terminal_clean(Pane& pane) {
  // These flags are tmux's own record of the pane's modes, so they show what the program really
  // sent. Call this after exit_status(): while the program runs, the alternate screen and the
  // mouse reports are rightly on.
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.format("#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}"), "000");
  EXPECT_EQ(pane.format("#{keypad_cursor_flag}#{keypad_flag}"), "00");
  Screen after = pane.screen();
  EXPECT_TRUE(after.blank()) << after.text();
}

// The parameter is the TERM name the pane is started with, so each TEST_P below runs once for
// every name in the Terms list.
class TerminalTest : public ::testing::TestWithParam<const char*> {
 protected:
  // GTEST_SKIP and ASSERT_TRUE both return from here, and googletest then leaves the test body
  // out. A missing tmux is a skip, but a missing planner is a failure.
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::is_regular_file(planner())) << planner() << " is not built";
  }
};

TEST_P(TerminalTest, ThePlannerShowsItsScreenAndAltXEndsIt) {
  Pane pane;
  pane.start(planner(), 80, 25, GetParam());
  Screen shown = pane.wait_for(furniture_shown);
  expect_furniture(shown);
  // The program asked for the mouse: movement reports are on while it runs.
  EXPECT_EQ(pane.format("#{mouse_any_flag}"), "1");

  // M-x is tmux's name for Alt X. The exit status is asked for first, so that the error output and
  // the pane's state are read when the program has finished with both.
  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
  EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
  expect_terminal_clean(pane);
}

TEST_P(TerminalTest, ARiderTypesATripAndReadsTheItinerary) {
  Pane pane;
  pane.start(planner(), 80, 25, GetParam());
  ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
  // With -l tmux sends the text as typed characters and does not look it up as the name of a key,
  // as it does with Enter below.
  pane.tmux("send-keys -l harvard");
  pane.tmux("send-keys Enter");
  // The quotes keep the space: as two arguments, tmux would send the words joined, as parkstreet.
  pane.tmux("send-keys -l " + quoted("park street"));
  pane.tmux("send-keys Enter");
  auto planned = [](const Screen& s) { return s.at(2, 11, 22) == "4 stops to Park Street"; };
  Screen shown = pane.wait_for(planned);
  // The predicate is applied again to the screen that came back, so a wait that ran out fails here
  // and prints what the pane held.
  ASSERT_TRUE(planned(shown)) << shown.text();
  EXPECT_EQ(shown.at(1, 6, 26), "╔═ HARVARD to PARK STREET ");
  EXPECT_EQ(shown.at(2, 8, 20), "Go to Harvard T STOP");
  EXPECT_EQ(shown.at(6, 24, 23), "WHERE STARTING: harvard");
  EXPECT_TRUE(furniture_shown(shown));

  // The next request: the wheel turned down moves to the destination line,
  // and a right click empties it, as Esc does; the start keeps its name.
  const std::string term = GetParam();
  // Taken before the wheel report is sent. A capture made afterwards might already hold the
  // change, and wait_for_change would then wait for a second one. The coloured form is used
  // because a move may alter only the styling.
  std::string before = pane.coloured();
  // In xterm's mouse encoding 64 marks a wheel event, so 64 is a turn up and 65 a turn down.
  // Buttons 0 and 2 are left and right.
  pane.tmux("send-keys -l " + quoted(mouse_report(term, 65, 30, 24)));
  ASSERT_TRUE(pane.wait_for_change(before));
  pane.tmux("send-keys -l " + quoted(mouse_report(term, 2, 30, 24) + mouse_report(term, 2, 30, 24, false)));
  // The 27 cells are the 16 of the prompt and the 11 that "park street" took, so one letter left
  // over would fail the match.
  auto emptied = [](const Screen& s) { return s.at(6, 25, 27) == "   WHERE GOING:            "; };
  shown = pane.wait_for(emptied);
  EXPECT_TRUE(emptied(shown)) << shown.text();
  EXPECT_EQ(shown.at(6, 24, 23), "WHERE STARTING: harvard");
  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
  EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
}

TEST_P(TerminalTest, AClickOpensTheMenuAndTheMouseFindsItsWayThrough) {
  Pane pane;
  pane.start(planner(), 80, 25, GetParam());
  ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
  const std::string term = GetParam();
  // The clicks all land on column 30, row 24, far from the menu. They act on the highlighted entry
  // and not on the cell under the pointer, which is why the wheel is used below to choose another
  // one. Press and release go out in one string.
  auto click = [&](int button) {
    pane.tmux("send-keys -l " + quoted(mouse_report(term, button, 30, 24) + mouse_report(term, button, 30, 24, false)));
  };

  // A left click in the request line opens the bar; one on Metro its submenu.
  click(0);
  auto bar = [](const Screen& s) { return s.at(1, 1, 14) == "╔════════════╗" && s.at(2, 2, 10) == " Metro    "; };
  Screen shown = pane.wait_for(bar);
  ASSERT_TRUE(bar(shown)) << shown.text();
  EXPECT_EQ(shown.at(2, 12, 10), " Quit     ");
  click(0);
  auto metro = [](const Screen& s) { return s.at(8, 8, 11) == " Boston    "; };
  ASSERT_TRUE(metro(pane.wait_for(metro)));

  // The wheel turned down moves to North, and a click opens its neighbourhoods.
  std::string before = pane.coloured();
  pane.tmux("send-keys -l " + quoted(mouse_report(term, 65, 30, 24)));
  ASSERT_TRUE(pane.wait_for_change(before));
  click(0);
  auto north = [](const Screen& s) { return s.at(18, 10, 18) == " Cambridge        "; };
  shown = pane.wait_for(north);
  ASSERT_TRUE(north(shown)) << shown.text();

  // Right clicks close one level each, down to the request line as it was.
  click(2);
  // The neighbourhood list must be gone as well. The Metro list can still be on screen while the
  // deeper one is open, so metro(s) alone might hold before the click has been handled. bar_only
  // follows the same rule one level up.
  auto metro_only = [&](const Screen& s) { return metro(s) && s.at(18, 10, 18) != " Cambridge        "; };
  shown = pane.wait_for(metro_only);
  ASSERT_TRUE(metro_only(shown)) << shown.text();
  click(2);
  auto bar_only = [&](const Screen& s) { return bar(s) && s.at(8, 8, 11) != " Boston    "; };
  shown = pane.wait_for(bar_only);
  EXPECT_TRUE(bar_only(shown)) << shown.text();
  click(2);
  // This waits just for the bar's frame to disappear; expect_furniture then checks that the
  // start-up screen beneath it has been drawn again in full.
  shown = pane.wait_for([](const Screen& s) { return s.at(1, 1, 14) != "╔════════════╗"; });
  expect_furniture(shown);
  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
  EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
}

TEST_P(TerminalTest, F6EndsIt) {
  Pane pane;
  pane.start(planner(), 80, 25, GetParam());
  ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
  pane.tmux("send-keys F6");
  EXPECT_EQ(pane.exit_status(), 0);
  EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
  expect_terminal_clean(pane);
}

TEST_P(TerminalTest, EscTypedOnItsOwnIsNotAlt) {
  // Esc, then x well after the escape delay: two keys, neither of which
  // ends the program.
  Pane pane;
  pane.start(planner(), 80, 25, GetParam());
  ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
  pane.tmux("send-keys Escape");
  // The pause has to outlast the time the program waits for the rest of an escape sequence. With a
  // shorter one the x could join the Esc and be read as Alt X.
  std::this_thread::sleep_for(300ms);
  pane.tmux("send-keys x");
  // That nothing happens cannot be waited for, so the program is given half a second in which it
  // could have ended before pane_dead is read.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(pane.format("#{pane_dead}"), "0");
  // The same two bytes sent together are Alt X and do end the program, which shows that the gap
  // above made the difference.
  pane.tmux("send-keys -l " + quoted("\033x"));
  EXPECT_EQ(pane.exit_status(), 0);
}

TEST_P(TerminalTest, ASmallWindowAsksForRoomUntilItIsEnlarged) {
  Pane pane;
  pane.start(planner(), 60, 20, GetParam());
  Screen small = pane.wait_for([](const Screen& s) { return s.contains("Please enlarge it."); });
  EXPECT_TRUE(small.contains("ZOLK needs a window of at least 80 x 25;")) << small.text();
  EXPECT_TRUE(small.contains("this one is 60 x 20.")) << small.text();
  EXPECT_FALSE(small.contains("Alt X Quit"));

  // The program has to notice the new size by itself: no key is sent between the resize and the
  // wait for the full screen.
  pane.tmux("resize-window -x 80 -y 25");
  Screen big = pane.wait_for(furniture_shown);
  expect_furniture(big);
  EXPECT_FALSE(big.contains("enlarge"));

  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
}

// What the pane shows, cell by cell: each character with the background and
// reverse video it is drawn in (a highlight), whatever the foreground of a
// blank, which a redraw may send differently.
std::vector<std::u32string> drawn_cells(const std::string& styled) {
  // Every character becomes three units: the character, the background number and 'r' or '-'. An A
  // on the default background is 'A', 49, '-'. Rows can then be compared as plain strings. There
  // is at least one row, even for empty input.
  std::vector<std::u32string> rows(1);
  // 49 is the SGR code for the default background. Background and reverse are kept across line
  // ends, so a row that opens without a sequence takes the styling in force at the end of the row
  // before.
  int background = 49;
  bool reverse = false;
  std::u32string text = decode(styled);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\033' && i + 1 < text.size() && text[i + 1] == U'[') {
      std::size_t end = i + 2;
      while (end < text.size() && (std::isdigit(static_cast<int>(text[end])) || text[end] == U';')) ++end;
      std::vector<int> numbers;
      std::string number;
      // The loop runs up to and including end, so that the final letter closes the last number
      // just as a semicolon closes the others. An empty number counts as 0: ESC[m gives the list
      // {0}, a reset.
      for (std::size_t k = i + 2; k <= end; ++k) {
        if (k < end && text[k] != U';') {
          number += static_cast<char>(text[k]);
          continue;
        }
        numbers.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      }
      for (std::size_t k = 0; k < numbers.size(); ++k) {
        int n = numbers[k];
        if (n == 0) background = 49, reverse = false;
        if (n == 7) reverse = true;
        if (n == 27) reverse = false;
        // The plain and the bright backgrounds are stored under their own numbers, 40 to 47 and
        // 100 to 107, so blue and bright blue, 44 and 104, count as different highlights.
        if ((n >= 40 && n <= 47) || n == 49 || (n >= 100 && n <= 107)) background = n;
        // A palette colour is stored with 1000 added, which keeps 48;5;44 (1044) apart from the
        // plain code 44. Moving k on by two stops the 5 and the index from being read as codes of
        // their own.
        if (n == 48 && k + 2 < numbers.size() && numbers[k + 1] == 5) background = 1000 + numbers[k + 2], k += 2;
        // For a foreground such as 38;2;0;0;0 the four arguments are passed over; read as codes,
        // the zeros would reset the background and the reverse video.
        if ((n == 38 || n == 48) && k + 1 < numbers.size() && numbers[k + 1] == 2) k += 4;
        // The foreground is not recorded, yet its arguments must still be skipped: in 38;5;7 the 7
        // would otherwise switch reverse video on.
        if (n == 38 && k + 1 < numbers.size() && numbers[k + 1] == 5) k += 2;
      }
      // The loop's own ++i then steps over the final letter, so no part of the sequence is stored
      // as a cell.
      i = end;
      continue;
    }
    if (c == U'\n') {
      rows.emplace_back();
      continue;
    }
    rows.back() += c;
    rows.back() += static_cast<char32_t>(background);
    rows.back() += reverse ? U'r' : U'-';
  }
  return rows;
}

// The rows (by number) whose characters or highlights differ.
std::string rows_drawn_otherwise(const std::vector<std::u32string>& before, const std::vector<std::u32string>& after) {
  // Gives the differing rows counted from 1, such as "row 3, 5" when indexes 2 and 4 differ, and
  // an empty string when the captures agree. A row that just one of them has counts as different.
  // Comparing the result with "" makes a failed expectation print the rows.
  std::string rows;
  for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
    if (i < before.size() && i < after.size() && before[i] == after[i]) continue;
    rows += (rows.empty() ? "row " : ", ") + std::to_string(i + 1);
  }
  return rows;
}

// While the window is too small nothing typed or clicked is acted on; back at
// 80 x 25 the screen is as it was. In the menu, Down would move the highlight
// and Enter open a list.
TEST_P(TerminalTest, ASmallWindowHoldsTheProgramUntilItIsEnlarged) {
  const std::string term = GetParam();
  Pane pane;
  pane.start(planner(), 80, 25, term);
  ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
  pane.tmux("send-keys M-m");
  auto bar = [](const Screen& s) { return s.at(2, 2, 10) == " Metro    "; };
  ASSERT_TRUE(bar(pane.wait_for(bar)));
  pane.tmux("send-keys m");
  auto metro = [](const Screen& s) { return s.at(8, 8, 11) == " Boston    "; };
  ASSERT_TRUE(metro(pane.wait_for(metro)));
  // Lets the drawing settle, so that the text and the styled capture taken next are of the same
  // finished picture. Both serve as the reference for all the cases below.
  std::this_thread::sleep_for(300ms);
  const Screen menu = pane.screen();
  const std::vector<std::u32string> before = drawn_cells(pane.coloured());

  struct Typed {
    const char* what;
    std::vector<std::string> sends;  // send-keys arguments, one call each
  };
  // The cases share one pane and follow one another, so each one starts from the screen the last
  // one gave back. The mouse reports use column 30, row 10, which lies inside the 60 x 20 window
  // too.
  const Typed cases[] = {
      {"Down twice", {"Down", "Down"}},
      {"Enter", {"Enter"}},
      {"letters and Esc", {"-l sq", "Escape"}},
      {"a click and the wheel",
       {"-l " + quoted(mouse_report(term, 0, 30, 10) + mouse_report(term, 0, 30, 10, false)),
        "-l " + quoted(mouse_report(term, 65, 30, 10))}},
  };
  for (const Typed& typed : cases) {
    SCOPED_TRACE(typed.what);
    pane.tmux("resize-window -x 60 -y 20");
    Screen small = pane.wait_for([](const Screen& s) { return s.contains("Please enlarge it."); });
    EXPECT_TRUE(small.contains("ZOLK needs a window of at least 80 x 25;")) << small.text();
    EXPECT_TRUE(small.contains("this one is 60 x 20.")) << small.text();
    EXPECT_FALSE(small.contains("Boston"));
    for (const std::string& keys : typed.sends) {
      pane.tmux("send-keys " + keys);
      std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(300ms);  // read, and dropped, while the message stands
    pane.tmux("resize-window -x 80 -y 25");
    // Waiting for the text to match shows that the redraw has come. It would not reveal a
    // highlight moved by Down, since the letters stay the same; the comparison of drawn cells
    // below is there for that.
    Screen big = pane.wait_for([&](const Screen& s) { return s.text() == menu.text(); });
    EXPECT_EQ(big.text(), menu.text());
    EXPECT_EQ(rows_drawn_otherwise(before, drawn_cells(pane.coloured())), "");
  }
  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
  EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
}

// The keys that end a program still end it while the window is too small,
// dbmanager's closing screen and its key wait included.
TEST(TerminalRoom, AltXAndF6EndTheProgramInASmallWindow) {
  // Plain TEST cases do not go through the SetUp of TerminalTest, so they have to look for tmux
  // themselves.
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  const std::string bin = std::getenv("ZOLK_BIN") != nullptr ? std::getenv("ZOLK_BIN") : ".";
  struct Case {
    std::string program;
    const char* key;
  };
  const Case cases[] = {
      {planner(), "M-x"}, {planner(), "F6"}, {bin + "/dbmanager", "M-x"}, {bin + "/setup", "F6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + c.key);
    Pane pane;
    pane.start(c.program, 60, 20, "xterm-256color");
    // The size is looked for in the screen that wait_for returned, so one assertion covers both a
    // wait that ran out and a message with the wrong size.
    ASSERT_TRUE(pane.wait_for([](const Screen& s) { return s.contains("Please enlarge it."); }).contains("60 x 20"));
    pane.tmux(std::string("send-keys ") + c.key);
    EXPECT_EQ(pane.exit_status(), 0);
    EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
    expect_terminal_clean(pane);
  }
}

// The request for room fits, whole, down to 10 x 5.
TEST(TerminalRoom, TheRequestForRoomIsReadableInATinyWindow) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  Pane pane;
  pane.start(planner(), 10, 5, "xterm-256color");
  Screen tiny = pane.wait_for([](const Screen& s) { return s.contains("10 x 5)"); });
  // The rows are trimmed and joined with single spaces, so the check depends on the words and
  // their order and not on where the lines break or how they are centred. The request has 42
  // characters, for a window of 50 cells.
  std::string words;
  for (const auto& row : tiny.rows) {
    std::string line = encode(row);
    // A blank row needs no case of its own: find_first_not_of gives npos, which erases the whole
    // line, and in the next statement npos + 1 wraps round to 0, a valid position in an empty
    // string.
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) words += (words.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(words, "Enlarge the window to 80 x 25 (now 10 x 5)") << tiny.text();
  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
}

TEST_P(TerminalTest, ALargerWindowShowsTheScreenCentred) {
  Pane pane;
  pane.start(planner(), 100, 31, GetParam());
  // 10 columns and 3 rows to the left and above.
  Screen shown = pane.wait_for([](const Screen& s) { return s.at(66, 28, 24) == "Alt P Print   Alt X Quit"; });
  // The margins are (100 - 80) / 2 = 10 columns and (31 - 25) / 2 = 3 rows, so what stands at
  // 56,25 is found at 66,28, and the frame's corner moves from 4,4 to 14,7.
  EXPECT_EQ(shown.at(66, 28, 24), "Alt P Print   Alt X Quit") << shown.text();
  EXPECT_EQ(shown.at(80, 26, 11), "Alt M  Menu");
  EXPECT_EQ(shown.at(14, 7, 1), "╔");
  // Rows 4 to 28 hold the screen; the three above and the three below must be blank over the full
  // width. An empty string passes as well, because find_first_not_of gives npos for it.
  for (int row : {1, 2, 3, 29, 30, 31}) EXPECT_EQ(shown.at(1, row, 100).find_first_not_of(' '), std::string::npos);
  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
}

TEST_P(TerminalTest, SigtermRestoresTheTerminal) {
  Pane pane;
  pane.start(planner(), 80, 25, GetParam());
  ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
  pid_t pid = pane.program_pid();
  // The check must come before kill: a pid of 0 would signal the test's own process group, and -1
  // every process it may signal.
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // A status of 128 plus the signal number is the shell's way of reporting a program ended by a
  // signal, here 128 + 15 = 143. A program that caught SIGTERM and left with 0 would fail.
  EXPECT_EQ(pane.exit_status(), 128 + SIGTERM);
  expect_terminal_clean(pane);
}

// Every signal whose default ends a program gives the terminal back first, and
// the program then ends as that signal ends it.
TEST(TerminalSignals, EverySignalThatEndsTheProgramRestoresTheTerminal) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  // SIGRTMIN stands for the real-time signals; it can be a function call and not a constant, so
  // its number is worked out at run time. Every signal gets a new pane, since it ends the program.
  for (int signo : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGXCPU, SIGRTMIN + 2}) {
    SCOPED_TRACE(signo);
    Pane pane;
    pane.start(planner(), 80, 25, "xterm-256color");
    ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
    pid_t pid = pane.program_pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signo), 0);
    EXPECT_EQ(pane.exit_status(), 128 + signo);
    expect_terminal_clean(pane);
  }
}

// The Linux console: its terminal library loads the console mouse library,
// whose leak the sanitizers are told of; nothing else may be reported.
TEST(TerminalLinuxConsole, ThePlannerStartsAndEndsCleanly) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  Pane pane;
  pane.start(planner(), 80, 25, "linux");
  Screen shown = pane.wait_for(furniture_shown);
  expect_furniture(shown);
  pane.tmux("send-keys M-x");
  EXPECT_EQ(pane.exit_status(), 0);
  // Sanitizer reports go to the error output, so an unexpected one makes this comparison fail even
  // if the screen looked right.
  EXPECT_EQ(zolk::testing::without_place_notes(pane.errors()), "");
  expect_terminal_clean(pane);
}

// Printers that never answer promptly: the note comes at once, the next key is
// answered at once, and SIGTERM ends the program with the terminal restored.
TEST(TerminalPrinting, APrinterThatNeverAnswersHoldsNothingUp) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* name;
    std::string printer;  // in the pane's folder
    const char* note;
  };
  const Case cases[] = {
      {"a command that never reads the page nor ends", "|yes >/dev/null", "Page printed"},
      {"a slow command", "|sleep 30; cat >/dev/null", "Page printed"},
      {"a FIFO nobody reads", "unread", "Printer not ready"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pane pane;
    // The FIFO is made before the program starts, and for every case, though only the last one
    // names it. An ordinary open for writing on a FIFO without a reader blocks, which is the
    // hold-up that case tries to provoke.
    ASSERT_EQ(mkfifo((pane.work() / "unread").c_str(), 0600), 0);
    // The printer settings contain spaces, pipes, semicolons and redirections. Quoting passes them
    // on as one value, so the shell that starts the pane does not act on them.
    pane.start(planner(), 80, 25, "xterm-256color", "ZOLK_PRINTER=" + quoted(c.printer));
    ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
    pane.tmux("send-keys M-p");
    const std::string note = c.note;
    Screen noted = pane.wait_for([&](const Screen& s) { return s.at(52, 24, note.size()) == note; });
    EXPECT_EQ(noted.at(52, 24, note.size()), note) << noted.text();
    EXPECT_EQ(noted.at(69, 24, 12), "(Left Click)");
    pane.tmux("send-keys -l charles");
    // Two things must be true together: the typed word stands after the 16-cell prompt, at column
    // 6 + 16 = 22, and the note is wiped. The 17 blanks cover "Printer not ready", the longer of
    // the two notes.
    auto answered = [](const Screen& s) {
      return s.at(22, 24, 7) == "charles" && s.at(52, 24, 17) == std::string(17, ' ');
    };
    // Five seconds is well below the 30 that the slow command sleeps, so a program that waited for
    // its printer would miss the limit. The wait for the exit status below uses the same limit for
    // the same reason.
    Screen typed = pane.wait_for(answered, 5s);
    EXPECT_TRUE(answered(typed)) << typed.text();
    pid_t pid = pane.program_pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(pane.exit_status(5s), 128 + SIGTERM);
    expect_terminal_clean(pane);
  }
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalTest, ::testing::Values("xterm-256color", "screen", "tmux-256color"),
                         [](const auto& info) {
                           // googletest allows only letters, digits and underscores in the names
                           // of parameterised tests, so xterm-256color becomes xterm_256color.
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// ---- The probe: what reaches the machine layer ------------------------------------

bool probe_ready(const Screen& s) { return s.at(1, 1, 14) == "terminal probe"; }

// The row is read at full width, yet it can be compared with short strings such as "keys:" because
// the capture leaves out trailing blanks.
std::string keys_row(const Screen& s) { return s.at(1, 7, 80); }
std::string mouse_row(const Screen& s) { return s.at(1, 8, 80); }
// This is what the probe's show() writes for a fresh Seen: counts of 0 and positions of -1. The
// wording must be kept the same in both places, or clear() will wait until its time runs out.
const std::string nothing_seen = "mouse: left 0 -1,-1 right 0 -1,-1 vertical 0";

// Holds one running probe per test: SetUp starts it, and TearDown ends it with q and checks that
// it left with status 0 and wrote no errors.
class ProbeTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
    pane_.start(TERMINAL_PROBE, 80, 25, GetParam());
    ASSERT_TRUE(probe_ready(pane_.wait_for(probe_ready))) << pane_.screen().text();
  }
  void TearDown() override {
    // googletest calls TearDown even when SetUp has skipped, so tmux is looked for again; without
    // it there is no pane to send q to.
    if (!tmux_available() || ended_) return;
    pane_.tmux("send-keys q");
    EXPECT_EQ(pane_.exit_status(), 0);
    EXPECT_EQ(pane_.errors(), "");
  }
  // Clears what the probe saw.
  void clear() {
    // The probe resets its record on r and does not add the r to its keys, so row 7 goes back to a
    // bare "keys:". Waiting for both rows keeps what the last step left from being taken for the
    // next result.
    pane_.tmux("send-keys r");
    pane_.wait_for([](const Screen& s) { return keys_row(s) == "keys:" && mouse_row(s) == nothing_seen; }, 5s);
  }
  bool is_x10() const { return std::string(GetParam()) != "xterm-256color"; }
  std::string report(int button, int column, int row, bool press = true) const {
    return mouse_report(GetParam(), button, column, row, press);
  }

  Pane pane_;
  // Set by a test that has ended the probe itself, so that TearDown does not send q to a program
  // that is gone or expect status 0 from it.
  bool ended_ = false;
};

TEST_P(ProbeTest, KeysAsTmuxSendsThemGiveDosCodes) {
  struct Case {
    const char* keys;  // send-keys arguments
    const char* codes;
  };
  // The probe writes every code it reads after a space. Keys without a character arrive as two
  // codes, a 0 and then the scan code, so F1 shows " 0 59". Shift makes no difference to Up or to
  // Alt X, and é arrives as 130, its place in code page 437.
  const Case cases[] = {
      {"F1", " 0 59"},       {"F2", " 0 60"},       {"F3", " 0 61"},       {"F4", " 0 62"},
      {"F5", " 0 63"},       {"F6", " 0 64"},       {"F7", " 0 65"},       {"F8", " 0 66"},
      {"F9", " 0 67"},       {"F10", " 0 68"},      {"Up", " 0 72"},       {"Down", " 0 80"},
      {"Left", " 0 75"},     {"Right", " 0 77"},    {"Home", " 0 71"},     {"End", " 0 79"},
      {"PPage", " 0 73"},    {"NPage", " 0 81"},    {"IC", " 0 82"},       {"DC", " 0 83"},
      {"C-Left", " 0 115"},  {"C-Right", " 0 116"}, {"M-x", " 0 45"},      {"M-m", " 0 50"},
      {"M-p", " 0 25"},      {"M-X", " 0 45"},      {"Escape", " 27"},     {"Enter", " 13"},
      {"Tab", " 9"},         {"BSpace", " 8"},      {"C-h", " 8"},         {"BTab", " 0 15"},
      {"-l é", " 130"},      {"-l Zb", " 90 98"},   {"S-Up", " 0 72"},
  };
  for (const Case& c : cases) {
    clear();
    pane_.tmux(std::string("send-keys ") + c.keys);
    const std::string wanted = std::string("keys:") + c.codes;
    Screen shown = pane_.wait_for([&](const Screen& s) { return keys_row(s) == wanted; }, 5s);
    EXPECT_EQ(keys_row(shown), wanted) << GetParam() << ": " << c.keys;
  }
}

TEST_P(ProbeTest, AnEscapeFarFromItsLetterIsTwoKeys) {
  clear();
  pane_.tmux("send-keys Escape");
  pane_.wait_for([](const Screen& s) { return keys_row(s) == "keys: 27"; }, 5s);
  // The pause comes after the 27 has been shown, so the Esc is already settled as a key of its
  // own. Had the x joined it, the row would read " 0 45", the codes of Alt X.
  std::this_thread::sleep_for(200ms);
  pane_.tmux("send-keys x");
  Screen shown = pane_.wait_for([](const Screen& s) { return keys_row(s) == "keys: 27 120"; }, 5s);
  EXPECT_EQ(keys_row(shown), "keys: 27 120");
}

TEST_P(ProbeTest, MousePressesReachTheDriver) {
  clear();
  pane_.tmux("send-keys -l " + quoted(report(0, 10, 5) + report(0, 10, 5, false)));
  // The driver counts in pixels of 8 x 8 cells from 0, so column 10, row 5 becomes 9 * 8 = 72 and
  // 4 * 8 = 32. The release that follows does not add to the count.
  const std::string left = "mouse: left 1 72,32 right 0 -1,-1 vertical 0";
  EXPECT_EQ(mouse_row(pane_.wait_for([&](const Screen& s) { return mouse_row(s) == left; }, 5s)), left);
  pane_.tmux("send-keys -l " + quoted(report(2, 80, 25) + report(2, 80, 25, false)));
  // The far corner gives 79 * 8 = 632 and 24 * 8 = 192. The left figures stay as they were,
  // because the probe leaves a button alone when its press count is 0.
  const std::string both = "mouse: left 1 72,32 right 1 632,192 vertical 0";
  EXPECT_EQ(mouse_row(pane_.wait_for([&](const Screen& s) { return mouse_row(s) == both; }, 5s)), both);
}

TEST_P(ProbeTest, WheelAndMovementGiveVerticalCounts) {
  clear();
  pane_.tmux("send-keys -l " + quoted(report(64, 10, 5)));
  // One notch of the wheel is worth 4 vertical counts, negative for up, and is not counted as a
  // press of either button.
  const std::string up = "mouse: left 0 -1,-1 right 0 -1,-1 vertical -4";
  EXPECT_EQ(mouse_row(pane_.wait_for([&](const Screen& s) { return mouse_row(s) == up; }, 5s)), up);
  clear();
  pane_.tmux("send-keys -l " + quoted(report(65, 10, 5)));
  const std::string down = "mouse: left 0 -1,-1 right 0 -1,-1 vertical 4";
  EXPECT_EQ(mouse_row(pane_.wait_for([&](const Screen& s) { return mouse_row(s) == down; }, 5s)), down);
  // Movement counts while a button is held: a drag from a press at (10, 5).
  clear();
  // No release is sent, so the button is still held when clear() wipes the counts. The drag below
  // can then show its movement with the left count at 0.
  pane_.tmux("send-keys -l " + quoted(report(0, 10, 5)));
  const std::string pressed = "mouse: left 1 72,32 right 0 -1,-1 vertical 0";
  pane_.wait_for([&](const Screen& s) { return mouse_row(s) == pressed; }, 5s);
  clear();
  // Adding 32 to the button number marks a movement report, here with the left button held. The
  // rows go from 5 to 6, 7 and 9, which makes 1 + 1 + 2 = 4 counts; the step from column 10 to 11
  // adds nothing to the vertical sum.
  pane_.tmux("send-keys -l " + quoted(report(32, 10, 6) + report(32, 11, 7) + report(32, 11, 9)));
  const std::string moved = "mouse: left 0 -1,-1 right 0 -1,-1 vertical 4";
  EXPECT_EQ(mouse_row(pane_.wait_for([&](const Screen& s) { return mouse_row(s) == moved; }, 5s)), moved);
}

TEST_P(ProbeTest, EveryCodeShowsItsGlyph) {
  Screen shown = pane_.screen();
  for (int code = 0; code < 256; ++code) {
    std::string glyph;
    platform::append_cp437_utf8(glyph, static_cast<std::uint8_t>(code));
    // The same layout as in the probe, 64 codes to a row from row 2 on: code 65 stands at column 1
    // + 1 = 2, row 2 + 1 = 3.
    std::string cell = shown.at(1 + code % 64, 2 + code / 64, 1);
    if (cell.empty()) cell = " ";  // trailing blanks are not captured
    EXPECT_EQ(cell, glyph) << "code " << code;
  }
}

TEST_P(ProbeTest, TheCursorStandsWhereTheConsoleHasIt) {
  // tmux counts the cursor's position from 0, so the probe's column 10, row 12 reads 9,11. The
  // leading 1 says that the cursor is visible.
  EXPECT_EQ(pane_.format("#{cursor_flag} #{cursor_x},#{cursor_y}"), "1 9,11");
}

TEST_P(ProbeTest, ACrashStillRestoresTheTerminal) {
  pane_.tmux("send-keys a");
  EXPECT_EQ(pane_.exit_status(), 128 + SIGABRT);
  expect_terminal_clean(pane_);
  // The checks above are expectations and not assertions, so this line is reached even when one of
  // them fails, and TearDown keeps away from the dead probe.
  ended_ = true;
}

INSTANTIATE_TEST_SUITE_P(Terms, ProbeTest, ::testing::Values("xterm-256color", "screen", "tmux-256color"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// The numbers in the SGR sequences of a styled capture.
std::set<int> sgr_numbers(const std::string& styled) {
  // Collects the numbers of all sequences that end in m into one set: ESC[1;33;44m adds 1, 33 and
  // 44, while ESC[m adds nothing. Sequences with another final letter are passed over.
  std::set<int> numbers;
  for (std::size_t at = styled.find("\033["); at != std::string::npos; at = styled.find("\033[", at + 1)) {
    std::size_t end = styled.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || styled[end] != 'm') continue;
    std::istringstream parts(styled.substr(at + 2, end - at - 2));
    std::string part;
    while (std::getline(parts, part, ';')) {
      if (!part.empty()) numbers.insert(std::stoi(part));
    }
  }
  return numbers;
}

// Every attribute drawn, on 16 colours, on 8 and without colours.
TEST(ProbeColours, AttributesAsEachKindOfTerminalShowsThem) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* term;
    const char* environment;
    std::set<int> present, absent;
  };
  const Case cases[] = {
      // Bright yellow (93) on blue (44), blinking (5).
      {"xterm-256color", "", {44, 93, 97, 5}, {}},
      // Bright is bold of the base colour: no 90-97.
      {"screen", "", {44, 33, 1, 5}, {90, 91, 92, 93, 94, 95, 96, 97}},
      // Monochrome: bold and reverse, not a colour in sight.
      {"xterm-256color", "NO_COLOR=1", {1, 7, 5}, {31, 32, 33, 34, 35, 36, 41, 42, 43, 44, 45, 46, 93, 94}},
  };
  for (const Case& c : cases) {
    Pane pane;
    pane.start(TERMINAL_PROBE, 80, 25, c.term, c.environment);
    ASSERT_TRUE(probe_ready(pane.wait_for(probe_ready)));
    pane.tmux("send-keys m");
    // The probe draws all the attributes before it adds the 109 of the m to its keys, so once row
    // 7 shows that code the colours are on the screen as well.
    pane.wait_for([](const Screen& s) { return keys_row(s) == "keys: 109"; }, 5s);
    std::set<int> numbers = sgr_numbers(pane.tmux("capture-pane -p -e"));
    for (int n : c.present) EXPECT_TRUE(numbers.count(n)) << c.term << " " << c.environment << ": no SGR " << n;
    for (int n : c.absent) EXPECT_FALSE(numbers.count(n)) << c.term << " " << c.environment << ": SGR " << n;
    pane.tmux("send-keys q");
    EXPECT_EQ(pane.exit_status(), 0);
  }
}

// Colours reach the terminal, and NO_COLOR keeps them away.
TEST(TerminalColours, ColoursUnlessNoColourIsSet) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  // Both runs are alike but for NO_COLOR, and the expectation turns with it, so a planner that
  // ignored the variable or drew no yellow at all would fail one of them.
  for (bool no_colour : {false, true}) {
    Pane pane;
    pane.start(planner(), 80, 25, "xterm-256color", no_colour ? "NO_COLOR=1" : "");
    ASSERT_TRUE(furniture_shown(pane.wait_for(furniture_shown)));
    std::string styled = pane.tmux("capture-pane -p -e");
    // The start screen has yellow (33, or 93 when bright) text somewhere.
    bool coloured = styled.find("\033[33m") != std::string::npos || styled.find("\033[93m") != std::string::npos ||
                    styled.find(";33m") != std::string::npos || styled.find(";93m") != std::string::npos;
    EXPECT_EQ(coloured, !no_colour) << styled;
    pane.tmux("send-keys M-x");
    EXPECT_EQ(pane.exit_status(), 0);
  }
}

// setup on a real terminal: the keys of its questions, Esc ending the place
// field, and the file it writes.
TEST(SetupTerminal, AnswersOnTheTerminalWriteTheFile) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  const std::string setup = std::string(std::getenv("ZOLK_BIN") != nullptr ? std::getenv("ZOLK_BIN") : ".") + "/setup";
  Pane pane;
  pane.start(setup, 80, 25, "xterm-256color");
  // Waits for a question and checks it at its exact place. Calling it before each answer keeps a
  // key from reaching the question before, which would put all the later answers one step out.
  auto asks = [&](int column, int row, const std::string& text) {
    Screen shown = pane.wait_for([&](const Screen& s) { return s.at(column, row, text.size()) == text; });
    EXPECT_EQ(shown.at(column, row, text.size()), text) << shown.text();
  };
  asks(23, 11, "Are you using a color monitor?");
  pane.tmux("send-keys y");
  asks(23, 11, "Mouse installed? (Serial mouse only)");
  pane.tmux("send-keys Down");
  asks(23, 11, "Give ZOLK place to call \"here\" ?");
  pane.tmux("send-keys Y");
  // The field opens with "here" already in it, and the typed name replaces that text and is not
  // added to it.
  asks(23, 12, "Place for \"here\": here");
  pane.tmux("send-keys -l " + quoted("Ruggles"));
  asks(23, 12, "Place for \"here\": Ruggles");
  pane.tmux("send-keys Escape");
  asks(23, 11, "Choose Mouse Sensitivity:   1   2   3   4");
  pane.tmux("send-keys 3");
  asks(24, 15, "HERE PLACE:   ruggles");
  pane.tmux("send-keys y");
  EXPECT_EQ(pane.exit_status(), 0);
  EXPECT_EQ(pane.errors(), "");
  std::ifstream file(pane.work() / "tdir.cfg", std::ios::binary);
  // Read in binary, so the DOS line ends are part of the check. Down at the mouse question is
  // stored as nomouse, and the place typed as Ruggles is stored in lower case.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "color\r\nnomouse\r\nruggles\r\n3\r\n");
  expect_terminal_clean(pane);
}

// A signal that arrives while setup writes tdir.cfg ends setup by that signal,
// after the file is whole (or with the old one left whole). Setup is stopped
// at its last question while the answer and the signal arrive, so that both
// wait for it when it goes on: it reads the answer, writes, and only then
// meets the signal.
TEST(SetupTerminal, ASignalWhileTheFileIsWrittenEndsSetupByIt) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  const std::string setup = std::string(std::getenv("ZOLK_BIN") != nullptr ? std::getenv("ZOLK_BIN") : ".") + "/setup";
  const std::string old_file = "mono\r\nmouse\r\nold place\r\n1\r\n";
  const std::string new_file = "color\r\nnomouse\r\nhere\r\n3\r\n";
  for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signo));
    Pane pane;
    // The temporary stream is destroyed at the end of the statement, which writes out and closes
    // the old file before setup starts.
    std::ofstream(pane.work() / "tdir.cfg", std::ios::binary) << old_file;
    pane.start(setup, 80, 25, "xterm-256color");
    // Returns the result and leaves the assertion to the caller, because a failed ASSERT inside
    // the lambda would leave just the lambda, and the test would go on to signal setup at the
    // wrong question.
    auto asks = [&](int column, int row, const std::string& text) {
      Screen shown = pane.wait_for([&](const Screen& s) { return s.at(column, row, text.size()) == text; });
      return shown.at(column, row, text.size()) == text;
    };
    ASSERT_TRUE(asks(23, 11, "Are you using a color monitor?"));
    pane.tmux("send-keys y");
    ASSERT_TRUE(asks(23, 11, "Mouse installed? (Serial mouse only)"));
    pane.tmux("send-keys n");
    ASSERT_TRUE(asks(23, 11, "Give ZOLK place to call \"here\" ?"));
    pane.tmux("send-keys n");
    ASSERT_TRUE(asks(23, 11, "Choose Mouse Sensitivity:   1   2   3   4"));
    pane.tmux("send-keys 3");
    ASSERT_TRUE(asks(23, 20, "Correct?:"));
    pid_t pid = pane.program_pid();
    ASSERT_GT(pid, 0);
    // SIGSTOP cannot be caught or put off, so setup is sure to stand still while the answer and
    // the signal are lined up.
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    pane.tmux("send-keys y");
    // Gives tmux time to pass the y on to the terminal, where it waits unread. The signal is sent
    // after it and stays pending until SIGCONT lets setup run.
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(kill(pid, signo), 0);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    EXPECT_EQ(pane.exit_status(), 128 + signo);
    std::ifstream file(pane.work() / "tdir.cfg", std::ios::binary);
    const std::string written(std::istreambuf_iterator<char>(file), {});
    // Either complete version is accepted; an empty file, a cut one or a mixture of the two is
    // not.
    EXPECT_TRUE(written == new_file || written == old_file) << written;
    // Counting the entries catches both a leftover working file, which would give 2 and a wrong
    // name, and a tdir.cfg that has vanished, which would give 0.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(pane.work())) {
      ++entries;
      EXPECT_EQ(entry.path().filename(), "tdir.cfg");
    }
    EXPECT_EQ(entries, 1);
    expect_terminal_clean(pane);
  }
}

}  // namespace

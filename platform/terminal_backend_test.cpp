// The terminal backend for real: a pseudo-terminal whose bytes go through
// ncurses and the backend to DOS codes, the screen drawn back, the signals
// that end the program, and a crash, each leaving the terminal restored.
#include "platform/terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/printer.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"

namespace platform {
namespace {

using Codes = std::vector<std::uint8_t>;

// ---- The real thing: bytes a terminal sends -> ncurses -> the backend -> DOS codes ---

class PseudoTerminal {
 public:
  // Any failure on the way returns early with slave_ still -1 or the open() result below zero,
  // which ok() reports. The caller has to check ok() before using slave().
  PseudoTerminal(int lines, int columns) {
    // O_NOCTTY keeps the test process from taking this terminal as its controlling terminal. The
    // kernel therefore does not tell the test process about a new size, and the tests raise
    // SIGWINCH themselves after resize().
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    // The master end does not block, so collect() can read until nothing is left and return. The
    // slave end keeps its own flags, as the backend runs on it.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    resize(lines, columns);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int slave() const { return slave_; }

  // Changes the size the kernel holds for the terminal and nothing more. A backend in this process
  // hears of it through the SIGWINCH that the test sends afterwards.
  void resize(int lines, int columns) {
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(lines);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // Writing to the master end is what a keyboard does: the bytes become input on the slave end. A
  // short write fails the test, since half an escape sequence would decode as something else.
  void type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Keeps what the program wrote, so that it never waits for room.
  void collect() {
    char buffer[4096];
    for (;;) {
      // Zero or less covers both an empty buffer (EAGAIN on the non-blocking master) and an end or
      // error, so the loop stops without telling them apart.
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      written_.append(buffer, static_cast<std::size_t>(got));
    }
  }
  // What the program wrote to the terminal since the last call.
  std::string output() {
    collect();
    std::string out;
    // The swap leaves written_ empty, so a test can call output() once to throw away earlier bytes
    // and a second time to see just what one step sent.
    out.swap(written_);
    return out;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string written_;
};

// Runs a backend in the test process, on a pseudo-terminal that the fixture owns. The backend,
// keyboard queue, console and screen memory are shared by the whole process, so start() resets
// them and TearDown() takes the backend out while tty_ still exists.
class TerminalInputTest : public ::testing::Test {
 protected:
  // The ASSERTs here leave start() but not the test that called it, so a failed start is recorded
  // and the test body still runs on.
  void start(const char* term, int lines = 25, int columns = 80) {
    // Set before the backend is made, so that the UTF-8 key case and the glyph checks do not
    // depend on the locale of the machine running the tests.
    setenv("LC_ALL", "C.UTF-8", 1);
    tty_ = std::make_unique<PseudoTerminal>(lines, columns);
    ASSERT_TRUE(tty_->ok());
    std::string why;
    auto backend = make_terminal_backend(TerminalSetup{tty_->slave(), tty_->slave(), term}, why);
    ASSERT_NE(backend, nullptr) << why;
    install_backend(std::move(backend));
    // Keys, console state and screen contents may be left over from an earlier test in the same
    // process; each would show up in the codes or the drawing checked next.
    clear_keyboard();
    reset_console();
    screen_memory().fill(Cell{' ', 0x07});
  }
  void TearDown() override {
    install_backend(nullptr);
    clear_keyboard();
  }

  // Polls for a while, as a program at work would.
  void poll_for(std::chrono::milliseconds span) {
    auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      // Input is decoded inside poll_input(), so it has to be called again and again. Collecting
      // between calls keeps the terminal's buffer from filling up and blocking the backend's
      // writes.
      backend().poll_input();
      tty_->collect();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Types the bytes, lets them arrive, then types a '~' as a marker, and
  // returns every code that reached the keyboard before the marker's.
  Codes codes_for(const std::string& bytes) {
    tty_->type(bytes);
    // The pause separates a lone Esc from the marker. With "\033" and "~" arriving together, the
    // pair could be read as Alt with a key, and the Esc case would fail.
    poll_for(std::chrono::milliseconds(80));
    tty_->type("~");
    Codes codes;
    // The marker shows that decoding has got past the bytes, so even bytes that should give
    // nothing have a definite end. The three seconds bound the wait when the marker is swallowed
    // by an unfinished sequence.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < give_up) {
      backend().poll_input();
      tty_->collect();
      while (!keyboard_queue_empty()) codes.push_back(read_key());
      // Just the last code is compared, so the bytes under test must not themselves end in code
      // 126, be it a typed '~' or the second half of an extended key: it could be taken for the
      // marker.
      if (!codes.empty() && codes.back() == '~') {
        codes.pop_back();
        return codes;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "the marker never arrived";
    return codes;
  }

  std::unique_ptr<PseudoTerminal> tty_;
};

struct SequenceCase {
  const char* name;
  std::string bytes;
  // Extended keys give two codes, a 0 and then the scan code, so Up is {0, 72}. An empty list
  // means that the bytes must leave nothing in the keyboard queue.
  Codes expected;
};

// What every TERM here agrees on.
std::vector<SequenceCase> common_sequences() {
  // An octal escape takes at most three digits, so "\0331" is Esc followed by '1', and "\177" is
  // the single byte 127. The unknown sequence ends in 'z'; the 'k' after it proves that the
  // decoder drops the whole sequence and no more.
  return {
      {"lone Esc", "\033", {27}},
      {"Enter", "\r", {13}},
      {"Tab", "\t", {9}},
      {"Backspace as DEL", "\177", {8}},
      {"Backspace as Ctrl-H", "\b", {8}},
      {"letters", "ab", {'a', 'b'}},
      {"e acute in UTF-8", "\xc3\xa9", {130}},
      {"Alt-x", "\033x", {0, 45}},
      {"Alt-X", "\033X", {0, 45}},
      {"Alt-m", "\033m", {0, 50}},
      {"Alt-p", "\033p", {0, 25}},
      {"Alt-q", "\033q", {0, 16}},
      {"Alt-1: nothing", "\0331", {}},
      {"Ins", "\033[2~", {0, 82}},
      {"Del", "\033[3~", {0, 83}},
      {"PgUp", "\033[5~", {0, 73}},
      {"PgDn", "\033[6~", {0, 81}},
      {"F6", "\033[17~", {0, 64}},
      {"F7", "\033[18~", {0, 65}},
      {"F8", "\033[19~", {0, 66}},
      {"F9", "\033[20~", {0, 67}},
      {"F10", "\033[21~", {0, 68}},
      {"Ctrl-Left as xterm sends it", "\033[1;5D", {0, 115}},
      {"Ctrl-Right as xterm sends it", "\033[1;5C", {0, 116}},
      {"Shift-Up is Up", "\033[1;2A", {0, 72}},
      {"Shift-End is End", "\033[1;2F", {0, 79}},
      {"Alt-Up: nothing", "\033[1;3A", {}},
      {"an unknown sequence, then a letter", "\033[99;99zk", {'k'}},
  };
}

// Cursor keys come as "\033O" plus a letter in keypad mode and as "\033[" plus the same letter
// outside it; both forms must give the same DOS codes. The unnamed parameter is there to fit
// TermCase::sequences.
std::vector<SequenceCase> xterm_sequences(const char*) {
  std::vector<SequenceCase> cases = common_sequences();
  std::vector<SequenceCase> own = {
      {"F1", "\033OP", {0, 59}},     {"F2", "\033OQ", {0, 60}},       {"F3", "\033OR", {0, 61}},
      {"F4", "\033OS", {0, 62}},     {"F5", "\033[15~", {0, 63}},     {"Up", "\033OA", {0, 72}},
      {"Down", "\033OB", {0, 80}},   {"Right", "\033OC", {0, 77}},    {"Left", "\033OD", {0, 75}},
      {"Home", "\033OH", {0, 71}},   {"End", "\033OF", {0, 79}},      {"Up outside keypad mode", "\033[A", {0, 72}},
      {"Home outside keypad mode", "\033[H", {0, 71}},                {"keypad Enter", "\033OM", {13}},
  };
  cases.insert(cases.end(), own.begin(), own.end());
  return cases;
}

// screen and tmux TERMs: what tmux sends in a pane.
std::vector<SequenceCase> screen_sequences(const char*) {
  // Differs from the xterm list in Home and End, which arrive here as "\033[1~" and "\033[4~".
  std::vector<SequenceCase> cases = common_sequences();
  std::vector<SequenceCase> own = {
      {"F1", "\033OP", {0, 59}},    {"F2", "\033OQ", {0, 60}},       {"F3", "\033OR", {0, 61}},
      {"F4", "\033OS", {0, 62}},    {"F5", "\033[15~", {0, 63}},     {"Up", "\033OA", {0, 72}},
      {"Down", "\033OB", {0, 80}},  {"Right", "\033OC", {0, 77}},    {"Left", "\033OD", {0, 75}},
      {"Home", "\033[1~", {0, 71}}, {"End", "\033[4~", {0, 79}},     {"Up outside keypad mode", "\033[A", {0, 72}},
  };
  cases.insert(cases.end(), own.begin(), own.end());
  return cases;
}

// F1 to F5 carry a second '[' here. A decoder that took it for the final byte of the sequence
// would let the letter after it through as typed text, so "\033[[A" would end in an 'A' instead of
// F1.
std::vector<SequenceCase> linux_sequences(const char*) {
  std::vector<SequenceCase> cases = common_sequences();
  std::vector<SequenceCase> own = {
      {"F1", "\033[[A", {0, 59}},   {"F2", "\033[[B", {0, 60}},   {"F3", "\033[[C", {0, 61}},
      {"F4", "\033[[D", {0, 62}},   {"F5", "\033[[E", {0, 63}},   {"Up", "\033[A", {0, 72}},
      {"Down", "\033[B", {0, 80}},  {"Right", "\033[C", {0, 77}}, {"Left", "\033[D", {0, 75}},
      {"Home", "\033[1~", {0, 71}}, {"End", "\033[4~", {0, 79}},
  };
  cases.insert(cases.end(), own.begin(), own.end());
  return cases;
}

struct TermCase {
  const char* term;
  std::vector<SequenceCase> (*sequences)(const char* term);
};

class KeySequencesTest : public TerminalInputTest, public ::testing::WithParamInterface<TermCase> {};

// All sequences of one TERM go through the same backend in turn, so state left behind by one
// sequence shows up as a wrong result in the next.
TEST_P(KeySequencesTest, BytesGiveDosCodes) {
  start(GetParam().term);
  for (const SequenceCase& c : GetParam().sequences(GetParam().term)) {
    EXPECT_EQ(codes_for(c.bytes), c.expected) << GetParam().term << ": " << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Terms, KeySequencesTest,
                         ::testing::Values(TermCase{"xterm", xterm_sequences},
                                           TermCase{"xterm-256color", xterm_sequences},
                                           TermCase{"screen", screen_sequences},
                                           TermCase{"tmux-256color", screen_sequences},
                                           TermCase{"linux", linux_sequences}),
                         [](const auto& info) {
                           // GoogleTest accepts letters, digits and underscores in a parameter
                           // name, so "xterm-256color" becomes "xterm_256color".
                           std::string name = info.param.term;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// ---- Mouse reports -------------------------------------------------------------------

struct MouseFormat {
  const char* term;
  // The report of button code b at column x, row y (1-based); pressed or released.
  std::string (*report)(int b, int x, int y, bool press);
};

// A press of button 0 at column 10, row 5 is "\033[<0;10;5M". The release has the same numbers and
// ends in 'm', so it still tells which button was let go.
std::string sgr(int b, int x, int y, bool press) {
  return "\033[<" + std::to_string(b) + ";" + std::to_string(x) + ";" + std::to_string(y) + (press ? "M" : "m");
}
std::string x10(int b, int x, int y, bool press) {
  // In this format a release is sent as code 3, whichever button it was, so the backend has to
  // remember what was held.
  if (!press) b = 3;
  // Each value is sent as one byte, 32 higher: button 0 at column 10, row 5 gives the bytes 32, 42
  // and 37, or " *%". Coordinates up to 95 stay within 7 bits (32 + 95 = 127), which covers the
  // positions used here.
  return std::string("\033[M") + static_cast<char>(32 + b) + static_cast<char>(32 + x) + static_cast<char>(32 + y);
}

// Runs each mouse test once per report format, so the driver counts must come out the same whether
// or not a release names its button.
class MouseReportsTest : public TerminalInputTest, public ::testing::WithParamInterface<MouseFormat> {
 protected:
  void start_with_mouse(int lines = 25, int columns = 80) {
    start(GetParam().term, lines, columns);
    // The backend switches mouse reports on at this reset, so it must come before the first report
    // is typed.
    ASSERT_TRUE(mouse_driver_reset().present);
  }
  std::string report(int b, int x, int y, bool press = true) { return GetParam().report(b, x, y, press); }
};

TEST_P(MouseReportsTest, MotionReportsAreSwitchedOnAfterCursesOwnMode) {
  start(GetParam().term);
  // Throws away what starting up wrote, so the searches below see just what the mouse reset sends.
  tty_->output();
  ASSERT_TRUE(mouse_driver_reset().present);
  std::string sent = tty_->output();
  // Searched without the leading "\033[?", because curses may set this mode together with another
  // in one sequence, as in "\033[?1006;1000h".
  auto own = sent.find("1000h");
  auto motion = sent.find("\033[?1002h");
  ASSERT_NE(own, std::string::npos) << sent;
  ASSERT_NE(motion, std::string::npos) << sent;
  // The order matters because these tracking modes replace one another in xterm: a 1000h sent last
  // would end the motion reports that dragging needs.
  EXPECT_LT(own, motion);
  // And off again, before curses lets go of the terminal.
  install_backend(nullptr);
  std::string at_end = tty_->output();
  auto off = at_end.find("\033[?1002l");
  auto own_off = at_end.find("1000l");
  ASSERT_NE(off, std::string::npos) << at_end;
  ASSERT_NE(own_off, std::string::npos) << at_end;
  EXPECT_LT(off, own_off);
}

TEST_P(MouseReportsTest, PressesReachTheDriver) {
  start_with_mouse();
  // The empty code list shows that the reports are consumed as mouse input and do not leak into
  // the keyboard queue as characters.
  EXPECT_EQ(codes_for(report(0, 10, 5) + report(0, 10, 5, false)), Codes{});
  MousePressInfo left = mouse_driver_press_info(0);
  EXPECT_EQ(left.count, 1);
  // Reports count cells from 1, the driver counts from 0 in steps of 8 per cell: column 10 becomes
  // 9 * 8 = 72 and row 5 becomes 4 * 8 = 32.
  EXPECT_EQ(left.x, 9 * 8);
  EXPECT_EQ(left.y, 4 * 8);
  EXPECT_EQ(left.status, 0);  // released again

  EXPECT_EQ(codes_for(report(2, 80, 25)), Codes{});
  // The right button is code 2 in a report but button 1 for the driver.
  MousePressInfo right = mouse_driver_press_info(1);
  EXPECT_EQ(right.count, 1);
  EXPECT_EQ(right.x, 79 * 8);
  EXPECT_EQ(right.y, 24 * 8);
  // Zero, although the left button was pressed earlier: asking for the press info above used up
  // its count.
  EXPECT_EQ(mouse_driver_press_info(0).count, 0);
}

TEST_P(MouseReportsTest, WheelAndDraggingGiveVerticalCounts) {
  start_with_mouse();
  codes_for(report(64, 10, 5));
  // Reading the motion also clears it. Otherwise the step back by the next wheel report would
  // leave 0 instead of 4.
  EXPECT_EQ(mouse_driver_motion().vertical, -4);
  codes_for(report(65, 10, 5));
  EXPECT_EQ(mouse_driver_motion().vertical, 4);
  // A pointer that only moves counts nothing.
  codes_for(report(35, 10, 6) + report(35, 10, 9));
  EXPECT_EQ(mouse_driver_motion().vertical, 0);
  // Dragging with the left button held: one count per row, and a fast move
  // adds up; after the release the pointer counts nothing again.
  codes_for(report(0, 10, 9));
  EXPECT_EQ(mouse_driver_press_info(0).count, 1);
  // Code 32 is the motion flag added to button 0, a drag with the left button; the 35 used above
  // is 32 + 3, motion with no button held.
  codes_for(report(32, 10, 10));
  EXPECT_EQ(mouse_driver_motion().vertical, 1);
  // Rows go from 10 to 11, 12 and 13, which adds up to 3, and the column changes once, from 10 to
  // 11. Both sums are read in one call, as a second call would find them cleared.
  codes_for(report(32, 10, 11) + report(32, 11, 12) + report(32, 11, 13));
  MouseMotion fast = mouse_driver_motion();
  EXPECT_EQ(fast.vertical, 3);
  EXPECT_EQ(fast.horizontal, 1);
  codes_for(report(32, 11, 7));
  // From row 13 up to row 7 is -6: a single report may cover several rows and counts them all.
  EXPECT_EQ(mouse_driver_motion().vertical, -6);
  codes_for(report(0, 11, 7, false));
  EXPECT_EQ(mouse_driver_press_info(0).status, 0);
  codes_for(report(35, 11, 2));
  EXPECT_EQ(mouse_driver_motion().vertical, 0);
  EXPECT_EQ(mouse_driver_press_info(0).count, 0);
}

TEST_P(MouseReportsTest, APressWakesTheWait) {
  start_with_mouse();
  // The press is typed from a second thread because the main thread is blocked in the wait. No key
  // is sent, so a wait that heeded keys alone would hang here.
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tty_->type(report(0, 3, 4));
  });
  backend().wait_for_input();
  typist.join();
  EXPECT_EQ(mouse_driver_press_info(0).count, 1);
}

TEST_P(MouseReportsTest, OnALargerTerminalTheCentredScreenIsClicked) {
  start_with_mouse(30, 100);  // the screen's column 1, row 1 is the terminal's 11, 3
  backend().delay(0);         // presents, which places the screen
  // The margins are (100 - 80) / 2 = 10 columns and (30 - 25) / 2 = 2 rows. They are subtracted
  // from the report, so 11, 3 becomes cell 1, 1 and driver position 0, 0, while column 5 lies left
  // of the screen and counts no press.
  codes_for(report(0, 11, 3));
  MousePressInfo corner = mouse_driver_press_info(0);
  EXPECT_EQ(corner.count, 1);
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
  codes_for(report(0, 5, 3));  // in the margin
  EXPECT_EQ(mouse_driver_press_info(0).count, 0);
}

// While the window is too small the program is held: what is typed and
// clicked is dropped, but for Alt-X and F6; with room again all arrives.
TEST_P(MouseReportsTest, WhileTheWindowIsTooSmallOnlyTheKeysThatEndTheProgramArrive) {
  start_with_mouse(20, 60);
  backend().delay(0);  // shows the request for room
  // Text, Enter, Down, a click and a wheel step come first, and Alt-X and F6 last, so the check
  // below covers each kind of dropped input in one go.
  tty_->type("ab\r\033OB" + report(0, 10, 5) + report(0, 10, 5, false) + report(65, 10, 5) + "\033x\033[17~");
  poll_for(std::chrono::milliseconds(200));
  Codes heard;
  while (!keyboard_queue_empty()) heard.push_back(read_key());
  EXPECT_EQ(heard, (Codes{0, 45, 0, 64}));
  EXPECT_EQ(mouse_driver_press_info(0).count, 0);
  EXPECT_EQ(mouse_driver_motion().vertical, 0);
  // The key wait on the way out (a closing screen) is answered by the last of them.
  backend().wait_for_input();
  // The queue was emptied above and nothing was typed since, yet the wait returned: F6 is
  // delivered a second time as the answer, and the queue is empty again after it.
  EXPECT_EQ(read_key(), 0);
  EXPECT_EQ(read_key(), 64);
  EXPECT_TRUE(keyboard_queue_empty());

  tty_->resize(25, 80);
  raise(SIGWINCH);
  // Enough room again: the same kinds of input that were dropped before now give their codes and a
  // counted press.
  EXPECT_EQ(codes_for("ab\033OB" + report(0, 10, 5) + report(0, 10, 5, false)), (Codes{'a', 'b', 0, 80}));
  EXPECT_EQ(mouse_driver_press_info(0).count, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, MouseReportsTest,
                         ::testing::Values(MouseFormat{"xterm-256color", sgr}, MouseFormat{"screen", x10}),
                         [](const auto& info) { return std::string(info.param.report == sgr ? "sgr" : "x10"); });

// ---- Waiting, signals, drawing --------------------------------------------------------

TEST_F(TerminalInputTest, WaitingBlocksUntilAKeyArrives) {
  start("xterm-256color");
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    tty_->type("k");
  });
  // The typist is already running when the clock is read, so slightly less than its 150 ms may be
  // measured; the check for 100 ms allows for that.
  auto before = std::chrono::steady_clock::now();
  std::uint8_t code = read_key();
  auto waited = std::chrono::steady_clock::now() - before;
  typist.join();
  EXPECT_EQ(code, 'k');
  EXPECT_GE(waited, std::chrono::milliseconds(100));  // it did wait for the key
}

TEST_F(TerminalInputTest, ATerminatingSignalEndsTheProgramAtItsNextPoll) {
  start("xterm-256color");
  // raise() returns after the handler has run in this thread, so the request to end is already
  // recorded when poll_input() is called.
  raise(SIGTERM);
  try {
    backend().poll_input();
    FAIL() << "poll_input went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 128 + SIGTERM);
    EXPECT_TRUE(end.report.empty());
  }
  // While the program ends, nothing waits for the rider.
  EXPECT_THROW(backend().wait_for_input(), ProgramEnd);
  auto before = std::chrono::steady_clock::now();
  // Once the end is under way, delay() no longer throws but is cut short. Five seconds are asked
  // for and the check allows less than four, so a pause that ran in full would fail.
  backend().delay(5000);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(4));
  backend().finish();
  EXPECT_NE(tty_->output().find("\033[?1049l"), std::string::npos);  // curses left the alternate screen
}

TEST_F(TerminalInputTest, ASignalInterruptsADelay) {
  start("xterm-256color");
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A signal sent to the process may be handled on either thread, so the delay cannot count on
    // being interrupted itself; the handler's write to the pipe wakes it.
    kill(getpid(), SIGHUP);
  });
  EXPECT_THROW(backend().delay(10000), ProgramEnd);
  sender.join();
}

// A pause does not run out while the window is too small: the program goes on
// only once there is room, or when Alt-X is typed.
TEST_F(TerminalInputTest, APauseWaitsForRoom) {
  start("xterm-256color", 20, 60);
  // Set before the resize and the signal, so it is true by the time the backend can find room. A
  // delay that merely ran out after its 20 ms would return with it still false.
  std::atomic<bool> grown{false};
  std::thread resizer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    grown = true;
    tty_->resize(25, 80);
    kill(getpid(), SIGWINCH);
  });
  backend().delay(20);
  EXPECT_TRUE(grown);
  resizer.join();

  tty_->resize(20, 60);
  raise(SIGWINCH);
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The 'q' is dropped while the window is too small; Alt-X ends the pause of a minute and is
    // the one key left to read below.
    tty_->type("q\033x");
  });
  backend().delay(60 * 1000);
  typist.join();
  EXPECT_EQ(read_key(), 0);
  EXPECT_EQ(read_key(), 45);
}

// The signals that end the program interrupt whatever blocking call they
// arrive in, instead of letting it start again.
TEST_F(TerminalInputTest, SignalsThatEndTheProgramInterruptABlockingCall) {
  for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signo));
    start("xterm-256color");
    // Nothing is written to the first pipe in a good run, so the read on it blocks until the
    // signal. The second tells the sender that the read is over.
    int never[2], done[2];
    ASSERT_EQ(pipe(never), 0);
    ASSERT_EQ(pipe(done), 0);
    const pthread_t reader = pthread_self();
    std::thread sender([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // Aimed at the reading thread. With kill() the handler could run on the sender's thread, and
      // the read would not be interrupted at all.
      pthread_kill(reader, signo);
      // Should the read go on regardless, it ends with a byte instead of hanging.
      struct pollfd finished {done[0], POLLIN, 0};
      if (poll(&finished, 1, 3000) == 0) {
        ssize_t ignored = write(never[1], "x", 1);
        (void)ignored;
      }
    });
    char byte = 0;
    ssize_t got = read(never[0], &byte, 1);
    // Saved at once, as the calls that follow may change errno.
    int error = errno;
    ASSERT_EQ(write(done[1], "x", 1), 1);
    sender.join();
    close(done[0]);
    close(done[1]);
    EXPECT_EQ(got, -1);
    EXPECT_EQ(error, EINTR);
    EXPECT_EQ(backend().signal_received(), signo);
    try {
      // The signal arrived outside any backend call, so this wait has to notice the recorded
      // request and throw instead of waiting out its five seconds.
      backend().wait_for_descriptor(never[0], POLLIN, 5000);
      ADD_FAILURE() << "the wait went on";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.code, 128 + signo);
      EXPECT_EQ(end.signal, signo);
    }
    close(never[0]);
    close(never[1]);
    // Just one terminal backend may exist at a time, and start() makes the next one before
    // installing it, so this one has to go first.
    install_backend(nullptr);
  }
}

// A print command given a long moment to fail is not waited for once a
// signal asks the program to end.
TEST_F(TerminalInputTest, ASignalEndsTheWaitForAPrintCommand) {
  start("xterm-256color");
  // The process id in the name keeps test runs at the same time from reading each other's file.
  const std::string pid_file =
      (std::filesystem::temp_directory_path() / ("zolk-print-" + std::to_string(getpid()) + ".pid")).string();
  // The shell writes its own process id and then becomes sleep through exec, which keeps the id.
  // The file therefore names the very process that has to be stopped at the end.
  setenv("ZOLK_PRINTER", ("|echo $$ > '" + pid_file + "'; exec sleep 1000").c_str(), 1);
  ASSERT_EQ(printer_write_line("page"), 0);
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(getpid(), SIGTERM);
  });
  try {
    printer_end_job(std::chrono::seconds(60));
    ADD_FAILURE() << "the print went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.signal, SIGTERM);
  }
  sender.join();
  unsetenv("ZOLK_PRINTER");
  pid_t pid = 0;
  // The signal may end the wait before the shell has written its id, so the file is read again for
  // up to 500 * 10 ms = 5 seconds. A missing or empty file leaves pid at 0.
  for (int i = 0; i < 500 && pid == 0; ++i) {
    std::ifstream(pid_file) >> pid;
    if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::remove(pid_file.c_str());
  // This must hold before the kill: kill() with pid 0 would send SIGKILL to the whole process
  // group of the test.
  ASSERT_GT(pid, 0);
  kill(pid, SIGKILL);
}

TEST_F(TerminalInputTest, AHungUpTerminalEndsTheWait) {
  start("xterm-256color");
  std::thread hang_up([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tty_.reset();  // both ends closed: the backend's own descriptors see a hangup
  });
  try {
    backend().wait_for_input();
    ADD_FAILURE() << "the wait went on";
  } catch (const ProgramEnd& end) {
    // No signal is sent here. The wait treats the hangup it sees on its descriptor like a SIGHUP
    // and ends with the same code.
    EXPECT_EQ(end.code, 128 + SIGHUP);
  }
  hang_up.join();
}

std::string utf8(char32_t c) {
  std::string out;
  append_utf8(out, c);
  return out;
}

TEST_F(TerminalInputTest, EveryCodeIsDrawnAsItsGlyphAndNoneAsAControl) {
  start("xterm-256color");
  // Lays out 64 codes per row from column 1, row 2: code 63 is at 64, 2, code 64 at 1, 3 and code
  // 255 at 64, 5. Neighbouring codes stay side by side, so glyph runs such as 1, 2, 3 can be
  // searched for as one string.
  for (int code = 0; code < 256; ++code) screen_memory().set_character(1 + code % 64, 2 + code / 64, static_cast<std::uint8_t>(code));
  backend().delay(0);
  std::string drawn = tty_->output();
  // Esc, carriage return and line feed are left out of the list, since curses sends them itself to
  // place the cursor and set colours.
  for (char control : {'\0', '\a', '\b', '\f', '\x0e', '\x0f', '\x7f'}) {
    EXPECT_EQ(drawn.find(control), std::string::npos) << "control " << int(control);
  }
  EXPECT_NE(drawn.find(utf8(U'☺') + utf8(U'☻') + utf8(U'♥')), std::string::npos);
  EXPECT_NE(drawn.find(utf8(U'░') + utf8(U'▒') + utf8(U'▓') + utf8(U'│')), std::string::npos);
  EXPECT_NE(drawn.find(utf8(U'═')), std::string::npos);
  // Code 127 is the house glyph in code page 437; sent as a raw byte it would be the DEL control
  // excluded above.
  EXPECT_NE(drawn.find(utf8(U'⌂')), std::string::npos);
}

TEST_F(TerminalInputTest, OnlyChangesAreSentAgain) {
  start("xterm-256color");
  backend().delay(0);
  tty_->output();
  backend().delay(0);
  EXPECT_EQ(tty_->output().find("ZOLK"), std::string::npos);
  for (int i = 0; i < 4; ++i) screen_memory().set_character(30 + i, 12, static_cast<std::uint8_t>("ZOLK"[i]));
  backend().delay(0);
  EXPECT_NE(tty_->output().find("ZOLK"), std::string::npos);
}

TEST_F(TerminalInputTest, ASmallTerminalAsksForRoomUntilItGrows) {
  start("xterm-256color", 20, 60);
  // Written to screen memory while there is no room to show it. It is not written again, so
  // finding it after the resize shows that the screen is drawn from memory.
  for (int i = 0; i < 4; ++i) screen_memory().set_character(30 + i, 12, static_cast<std::uint8_t>("ZOLK"[i]));
  backend().delay(0);
  std::string asked = tty_->output();
  EXPECT_NE(asked.find("ZOLK needs a window of at least 80 x 25;"), std::string::npos) << asked;
  EXPECT_NE(asked.find("this one is 60 x 20."), std::string::npos) << asked;
  EXPECT_NE(asked.find("Please enlarge it."), std::string::npos) << asked;
  EXPECT_EQ(asked.find("ZOLK\n"), std::string::npos);

  tty_->resize(25, 80);
  raise(SIGWINCH);  // as the kernel tells the terminal's foreground programs
  // Typing nothing but the marker polls until it has been read, which gives the backend time to
  // take in the new size and redraw. What it wrote meanwhile is kept for output().
  codes_for("");
  std::string grown = tty_->output();
  EXPECT_NE(grown.find("ZOLK"), std::string::npos) << grown;
  EXPECT_EQ(grown.find("enlarge"), std::string::npos);
}

TEST_F(TerminalInputTest, NoColourMeansMonochrome) {
  // The environment outlasts the test, so the variable is removed again at the end for the tests
  // that follow.
  setenv("NO_COLOR", "1", 1);
  start("xterm-256color");
  EXPECT_TRUE(backend().monochrome());
  unsetenv("NO_COLOR");
}

TEST_F(TerminalInputTest, ColourTerminalsAreNotMonochrome) {
  // The environment the tests are started from may have it set.
  unsetenv("NO_COLOR");
  start("xterm-256color");
  EXPECT_FALSE(backend().monochrome());
}

TEST_F(TerminalInputTest, TheBellRings) {
  start("xterm-256color");
  tty_->output();
  backend().bell();
  EXPECT_NE(tty_->output().find('\a'), std::string::npos);
}

// ---- Ends that cannot go through the exit chain ------------------------------------

// Mouse reports off, keypad mode off (xterm's rmkx), cursor shown, the
// alternate screen left, colours reset.
constexpr char reset_string[] = "\033[?1002l\033[?1000l\033[?1006l\033[?1l\033>\033[?25h\033[?1049l\033[0m";

// Runs the body in a child process with a terminal backend on the pseudo-
// terminal, and returns its wait status and what it wrote there.
int run_child(PseudoTerminal& tty, void (*body)(int), int argument, std::string& written) {
  // A child process is needed because these endings kill the process or leave it. The terminal's
  // settings belong to the pseudo-terminal, so the parent can inspect what the child left behind.
  pid_t pid = fork();
  if (pid == 0) {
    int quiet = open("/dev/null", O_WRONLY);  // a sanitizer's report of the crash is expected
    dup2(quiet, 2);
    std::string why;
    auto terminal = make_terminal_backend(TerminalSetup{tty.slave(), tty.slave(), "xterm-256color"}, why);
    // The codes 99 and 98 tell a backend that did not start from a body that returned. _exit()
    // skips the atexit hooks, so neither case restores the terminal by that way.
    if (!terminal) _exit(99);
    install_backend(std::move(terminal));
    // Switches the mouse reports on, so that the ending under test has them to undo as well.
    mouse_driver_reset();
    backend().delay(0);
    body(argument);
    _exit(98);
  }
  int status = 0;
  for (;;) {
    // Collected while waiting: a child whose output filled the terminal's buffer would block in
    // its write and never end.
    tty.collect();
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  written = tty.output();
  return status;
}

bool same_modes(const termios& a, const termios& b) {
  // Compares the four flag words, which hold settings such as echo and line mode; control
  // characters and speeds are not compared.
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag;
}

TEST(TerminalCrash, EveryCrashResetsTheTerminalAndEndsTheProcess) {
  for (int signo : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    PseudoTerminal tty(25, 80);
    ASSERT_TRUE(tty.ok());
    termios before{};
    ASSERT_EQ(tcgetattr(tty.slave(), &before), 0);
    std::string written;
    // The body is a plain function pointer, so the lambda can capture nothing and the signal
    // number travels as the argument.
    int status = run_child(tty, [](int s) { raise(s); }, signo, written);
    // Ended by the signal itself, or by a sanitizer's report of it.
    EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 98 || WEXITSTATUS(status) == 99)) << strsignal(signo);
    // A sanitizer may handle the other three signals and end the process with an exit code of its
    // own, so the exact signal is demanded just for these two.
    if (signo == SIGABRT || signo == SIGILL) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signo) << strsignal(signo);
    }
    EXPECT_NE(written.find(reset_string), std::string::npos) << strsignal(signo);
    termios after{};
    ASSERT_EQ(tcgetattr(tty.slave(), &after), 0);
    EXPECT_TRUE(same_modes(before, after)) << strsignal(signo) << ": the tty settings were not put back";
  }
}

TEST(TerminalCrash, ASecondTerminatingSignalEndsAtOnceWithTheTerminalReset) {
  PseudoTerminal tty(25, 80);
  ASSERT_TRUE(tty.ok());
  termios before{};
  ASSERT_EQ(tcgetattr(tty.slave(), &before), 0);
  std::string written;
  // The first only asks the program to end; the program never looks, so the
  // second ends it.
  int status = run_child(tty, [](int) {
    raise(SIGTERM);
    raise(SIGTERM);
  }, 0, written);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_NE(written.find(reset_string), std::string::npos);
  termios after{};
  ASSERT_EQ(tcgetattr(tty.slave(), &after), 0);
  EXPECT_TRUE(same_modes(before, after));
}

TEST(TerminalCrash, ANormalEndLeavesTheTtyAsItWas) {
  PseudoTerminal tty(25, 80);
  ASSERT_TRUE(tty.ok());
  termios before{};
  ASSERT_EQ(tcgetattr(tty.slave(), &before), 0);
  std::string written;
  int status = run_child(tty, [](int) {
    // finish() does the restoring and _exit() then skips the atexit hooks, so what is checked
    // below is the work of finish() alone.
    backend().finish();
    _exit(0);
  }, 0, written);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(written.find(reset_string), std::string::npos);  // no emergency
  EXPECT_NE(written.find("\033[?1002l"), std::string::npos);
  EXPECT_NE(written.find("\033[?1049l"), std::string::npos);
  termios after{};
  ASSERT_EQ(tcgetattr(tty.slave(), &after), 0);
  EXPECT_TRUE(same_modes(before, after));
}

TEST(TerminalCrash, ExitWithoutFinishingStillRestores) {
  // Someone calls exit() past the exit chain: the atexit hook gives the
  // terminal back.
  PseudoTerminal tty(25, 80);
  ASSERT_TRUE(tty.ok());
  termios before{};
  ASSERT_EQ(tcgetattr(tty.slave(), &before), 0);
  std::string written;
  int status = run_child(tty, [](int) { std::exit(4); }, 0, written);
  // The hook must not disturb the exit status: the 4 passed to exit() has to come through.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4);
  EXPECT_NE(written.find("\033[?1049l"), std::string::npos);
  termios after{};
  ASSERT_EQ(tcgetattr(tty.slave(), &after), 0);
  EXPECT_TRUE(same_modes(before, after));
}

TEST(TerminalBackend, TermsThatCannotWorkAreRefusedWithTheReason) {
  PseudoTerminal tty(25, 80);
  ASSERT_TRUE(tty.ok());
  // The first name has no terminal description at all, while "dumb" has one that lacks cursor
  // movement. Both must be refused, with the TERM named in the reason.
  for (const char* term : {"no-such-terminal-zolk", "dumb"}) {
    std::string why;
    auto backend = make_terminal_backend(TerminalSetup{tty.slave(), tty.slave(), term}, why);
    EXPECT_EQ(backend, nullptr) << term;
    EXPECT_NE(why.find(std::string("TERM=") + term), std::string::npos) << why;
  }
  // Refusing left nothing behind: a good TERM starts afterwards.
  std::string why;
  // The backend made here is destroyed at the end of the statement, which gives the terminal back
  // before tty closes it.
  EXPECT_NE(make_terminal_backend(TerminalSetup{tty.slave(), tty.slave(), "xterm"}, why), nullptr) << why;
}

TEST(TerminalBackend, NotATerminalIsRefused) {
  // Pipe ends are valid open descriptors but not terminals, so the refusal comes from what they
  // are and not from a bad descriptor or TERM.
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  std::string why;
  EXPECT_EQ(make_terminal_backend(TerminalSetup{pipe_ends[0], pipe_ends[1], "xterm"}, why), nullptr);
  EXPECT_FALSE(why.empty());
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

}  // namespace
}  // namespace platform

#include "platform/terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "platform/terminal_render.h"


// The three terminfo calls that look a TERM up, from term.h, which cannot be
// included here: it names a macro after every capability (bell, lines, ...).
extern "C" {
struct term;
int setupterm(const char* term, int fd, int* error);
struct term* set_curterm(struct term* terminal);
int del_curterm(struct term* terminal);
}

namespace platform {

namespace {

// ---- What the signal handlers share with the backend -------------------------
// The handlers only set these flags, write a byte to the wake pipe, or (a
// crash, or a second ending signal) write the fixed reset string and put the
// saved tty settings back.

volatile std::sig_atomic_t ending_signal = 0;   // the first signal that ends the program
volatile std::sig_atomic_t window_changed = 0;  // SIGWINCH since the last look
volatile std::sig_atomic_t terminal_taken = 0;  // the reset string is due at a crash
int wake_pipe[2] = {-1, -1};
int reset_fd = -1;
int tty_fd = -1;
struct termios saved_tty;

// Mouse reports off, keypad mode off (the TERM's own sequence, set when the
// terminal is taken), cursor shown, the alternate screen left, colours reset.
constexpr char reset_head[] = "\033[?1002l\033[?1000l\033[?1006l";
constexpr char reset_tail[] = "\033[?25h\033[?1049l\033[0m";
constexpr char keypad_off_fallback[] = "\033[?1l\033>";
char reset_string[128] = {};
std::size_t reset_length = 0;
constexpr char motion_reports_on[] = "\033[?1002h";
constexpr char motion_reports_off[] = "\033[?1002l";

// Every signal whose default action ends the process, apart from the faults
// below: the program ends through its exit chain, gives the terminal back and
// then ends by the signal (program_exit.h). The real-time signals too.
constexpr int ending_signals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                  SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR};
// Faults, and the signals that stand for them: the terminal is reset at once.
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
struct sigaction previous_actions[NSIG];
bool handler_installed[NSIG] = {};

void wake() {
  if (wake_pipe[1] >= 0) {
    char byte = 1;
    ssize_t ignored = write(wake_pipe[1], &byte, 1);
    (void)ignored;
  }
}

void emergency_reset() {
  if (terminal_taken == 0) return;
  terminal_taken = 0;
  ssize_t ignored = write(reset_fd, reset_string, reset_length);
  (void)ignored;
  tcsetattr(tty_fd, TCSANOW, &saved_tty);
}

// Ends the process now with the signal's own action (or a sanitizer's, when
// one was there before us). The signal is blocked while its handler runs, so
// it strikes again right after the return.
void end_by_signal(int signo, bool refaults) {
  sigaction(signo, &previous_actions[signo], nullptr);
  handler_installed[signo] = false;
  if (!refaults) raise(signo);
}

void on_ending_signal(int signo) {
  int saved_errno = errno;
  if (ending_signal != 0) {
    emergency_reset();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    previous_actions[signo] = fallback;
    end_by_signal(signo, false);
  } else {
    ending_signal = signo;
    wake();
  }
  errno = saved_errno;
}

void on_window_change(int) {
  int saved_errno = errno;
  window_changed = 1;
  wake();
  errno = saved_errno;
}

void on_crash(int signo, siginfo_t* info, void*) {
  emergency_reset();
  // A fault strikes again when the handler returns; a sent signal must be
  // raised again.
  bool refaults = signo != SIGABRT && info != nullptr && info->si_code > 0;
  end_by_signal(signo, refaults);
}

// A signal that ends the program interrupts whatever call it arrives in
// (flags 0: no SA_RESTART), so that no wait outlasts it; a resize restarts it.
void install_handler(int signo, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  struct sigaction previous {};
  if (sigaction(signo, &action, &previous) != 0) return;
  // A signal ignored from the start (nohup) stays ignored.
  if (previous.sa_handler == SIG_IGN && !(previous.sa_flags & SA_SIGINFO) && signo != SIGWINCH) {
    sigaction(signo, &previous, nullptr);
    return;
  }
  previous_actions[signo] = previous;
  handler_installed[signo] = true;
}

void install_crash_handler(int signo) {
  struct sigaction action {};
  action.sa_sigaction = on_crash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  struct sigaction previous {};
  if (sigaction(signo, &action, &previous) != 0) return;
  previous_actions[signo] = previous;
  handler_installed[signo] = true;
}

void install_all_handlers() {
  ending_signal = 0;
  window_changed = 0;
  // Before curses starts: it leaves alone the signals that already have a
  // handler, so resizes come to us (and through the wake pipe).
  install_handler(SIGWINCH, on_window_change, SA_RESTART);
  for (int signo : ending_signals) install_handler(signo, on_ending_signal, 0);
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) install_handler(signo, on_ending_signal, 0);
  for (int signo : crash_signals) install_crash_handler(signo);
}

// The reset string, with the TERM's own way out of keypad mode (terminfo
// rmkx, looked up while the entry is loaded) or the common one.
void prepare_reset_string(const char* keypad_off) {
  if (keypad_off == nullptr || keypad_off == reinterpret_cast<const char*>(-1) ||
      std::strlen(keypad_off) > sizeof reset_string - sizeof reset_head - sizeof reset_tail)
    keypad_off = keypad_off_fallback;
  std::string text = std::string(reset_head) + keypad_off + reset_tail;
  std::memcpy(reset_string, text.data(), text.size());
  reset_length = text.size();
}

void remove_all_handlers() {
  for (int signo = 1; signo < NSIG; ++signo) {
    if (!handler_installed[signo]) continue;
    sigaction(signo, &previous_actions[signo], nullptr);
    handler_installed[signo] = false;
  }
}

bool open_wake_pipe() {
  if (wake_pipe[0] >= 0) return true;
  if (pipe(wake_pipe) != 0) return false;
  for (int fd : wake_pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

void empty_wake_pipe() {
  char bytes[64];
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void write_all(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    ssize_t done = write(fd, text, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;
    text += done;
    size -= static_cast<std::size_t>(done);
  }
}

// ---- Keys that depend on TERM -------------------------------------------------

int key_named(const char* capability) {
  const char* sequence = tigetstr(capability);
  if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1) || *sequence == '\0') return 0;
  int code = key_defined(sequence);
  return code > 0 ? code : 0;
}

void define_if_unbound(const char* sequence, int code) {
  if (key_defined(sequence) == 0) define_key(sequence, code);
}

TerminalKeyCodes define_keys() {
  TerminalKeyCodes codes;
  codes.ctrl_left = key_named("kLFT5");
  codes.ctrl_right = key_named("kRIT5");
  codes.ctrl_home = key_named("kHOM5");
  codes.ctrl_end = key_named("kEND5");
  codes.ctrl_page_up = key_named("kPRV5");
  codes.ctrl_page_down = key_named("kNXT5");
  // What xterm-like terminals, rxvt and older ones send for Ctrl-Left/Right,
  // for TERMs whose entries do not say (screen, within tmux).
  int left = codes.ctrl_left != 0 ? codes.ctrl_left : private_ctrl_left;
  int right = codes.ctrl_right != 0 ? codes.ctrl_right : private_ctrl_right;
  for (const char* sequence : {"\033[1;5D", "\033[5D", "\033Od"}) define_if_unbound(sequence, left);
  for (const char* sequence : {"\033[1;5C", "\033[5C", "\033Oc"}) define_if_unbound(sequence, right);
  // The keys as the common terminal families send them, in and out of keypad
  // mode, for terminals that do not quite match their TERM.
  const std::pair<const char*, int> alternatives[] = {
      {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
      {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
      {"\033[H", KEY_HOME},    {"\033[F", KEY_END},     {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
      {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},    {"\033[7~", KEY_HOME},   {"\033[8~", KEY_END},
      {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},     {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
      {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
      {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},  {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
      {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},   {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
      {"\033[[E", KEY_F(5)},   {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
      {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)},  {"\033[21~", KEY_F(10)},
      {"\033[1;2A", KEY_SR},   {"\033[1;2B", KEY_SF},   {"\033[1;2C", KEY_SRIGHT}, {"\033[1;2D", KEY_SLEFT},
      {"\033[1;2H", KEY_SHOME}, {"\033[1;2F", KEY_SEND},
  };
  for (auto [sequence, code] : alternatives) define_if_unbound(sequence, code);
  // Esc with any character (how terminals send Alt with it), except where
  // real keys begin so ('[' and 'O' on most TERMs) and Esc twice.
  for (int c = 1; c < 128; ++c) {
    if (c == key::esc) continue;
    const char sequence[3] = {'\033', static_cast<char>(c), '\0'};
    define_if_unbound(sequence, alt_key_base + c);
  }
  return codes;
}

// ---- The backend ----------------------------------------------------------------

class TerminalBackend;
TerminalBackend* running = nullptr;
bool exit_hook_registered = false;

class TerminalBackend final : public Backend {
 public:
  static std::unique_ptr<Backend> start(const TerminalSetup& setup, std::string& why);
  ~TerminalBackend() override;

  void poll_input() override;
  void wait_for_input() override;
  void delay(int milliseconds) override;
  void bell() override {
    if (taken_) beep();
  }
  bool monochrome() const override { return depth_ == ColourDepth::monochrome; }
  bool mouse_installed() override;
  void finish() override;
  short wait_for_descriptor(int fd, short events, int timeout_ms) override;
  int signal_received() const override { return ending_signal; }

  // Gives the terminal back (once).
  void restore();

 private:
  TerminalBackend() = default;
  bool take_terminal(const TerminalSetup& setup, std::string& why);

  void end_if_signalled();
  [[noreturn]] void end_for_terminal_lost();
  void take_new_size();
  bool fits() const { return place_screen(LINES, COLS).fits; }
  bool drain();
  // A report that does not `act` only keeps the decoder's idea of the buttons.
  bool take_mouse_report(bool act);
  void present();
  void show_room_message();
  void draw_cell(int y, int x, Cell cell);
  void show_cursor(bool visible);

  SCREEN* screen_ = nullptr;
  std::FILE* in_file_ = nullptr;
  std::FILE* out_file_ = nullptr;
  bool own_files_ = false;
  int in_fd_ = 0, out_fd_ = 1;
  bool taken_ = false;
  bool end_thrown_ = false;
  bool news_since_wait_ = false;
  std::uint8_t ending_key_ = 0;  // Alt-X or F6 typed while the window is too small

  TerminalKeyCodes keys_;
  KeySequencer sequencer_;
  MouseDecoder mouse_;
  bool mouse_asked_ = false, mouse_ok_ = false, motion_reports_ = false;

  ColourDepth depth_ = ColourDepth::monochrome;
  std::optional<ColourPairs> pairs_;
  bool unicode_ = true;
  ScreenShadow shadow_;
  Placement placement_;
  bool layout_dirty_ = true;
  bool showing_room_ = false;
  int room_lines_ = 0, room_columns_ = 0;
  int cursor_state_ = -1;
  std::chrono::steady_clock::time_point last_present_{};
};

void restore_at_exit() {
  if (running != nullptr) running->restore();
}

std::unique_ptr<Backend> TerminalBackend::start(const TerminalSetup& setup, std::string& why) {
  if (running != nullptr) {
    why = "the terminal is already in use";
    return nullptr;
  }
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend);
  if (!backend->take_terminal(setup, why)) return nullptr;
  return backend;
}

bool TerminalBackend::take_terminal(const TerminalSetup& setup, std::string& why) {
  in_fd_ = setup.input_fd;
  out_fd_ = setup.output_fd;
  if (tcgetattr(in_fd_, &saved_tty) != 0) {
    why = "the input is not a terminal";
    return false;
  }
  if (!open_wake_pipe()) {
    why = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  // The character set only, which curses needs for glyphs and typed
  // characters; numbers, dates and sorting keep the conventions the programs
  // were written for.
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  if (in_fd_ == 0 && out_fd_ == 1) {
    in_file_ = stdin;
    out_file_ = stdout;
  } else {
    own_files_ = true;
    in_file_ = fdopen(fcntl(in_fd_, F_DUPFD_CLOEXEC, 3), "r");
    out_file_ = fdopen(fcntl(out_fd_, F_DUPFD_CLOEXEC, 3), "w");
    if (in_file_ == nullptr || out_file_ == nullptr) {
      why = std::string("cannot open the terminal: ") + std::strerror(errno);
      return false;
    }
    in_fd_ = fileno(in_file_);
    out_fd_ = fileno(out_file_);
  }

  // Curses leaks what it set up for a TERM it then refuses, and draws garbage
  // on one that cannot place the cursor: ask terminfo first.
  const char* term = setup.term != nullptr ? setup.term : std::getenv("TERM");
  const std::string term_name = term != nullptr ? term : "(unset)";
  int terminfo_error = 0;
  if (setupterm(setup.term, out_fd_, &terminfo_error) != OK) {
    why = "cannot start the terminal interface: no terminfo entry for TERM=" + term_name;
    return false;
  }
  const char* cursor_moves = tigetstr("cup");
  const bool addressable = cursor_moves != nullptr && cursor_moves != reinterpret_cast<const char*>(-1);
  prepare_reset_string(tigetstr("rmkx"));
  del_curterm(set_curterm(nullptr));
  if (!addressable) {
    why = "cannot start the terminal interface: TERM=" + term_name + " cannot place the cursor";
    return false;
  }

  install_all_handlers();
  running = this;
  tty_fd = in_fd_;
  reset_fd = out_fd_;
  screen_ = newterm(setup.term, out_file_, in_file_);
  if (screen_ == nullptr) {
    why = "cannot start the terminal interface for TERM=" + term_name;
    return false;
  }
  taken_ = true;
  terminal_taken = 1;
  if (!exit_hook_registered) {
    exit_hook_registered = true;
    std::atexit(restore_at_exit);
  }

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  keys_ = define_keys();

  if (has_colors() && !no_colour_requested()) {
    start_color();
    depth_ = COLORS >= 16 ? ColourDepth::sixteen : ColourDepth::eight;
    pairs_.emplace(depth_, COLOR_PAIRS);
    // Blank terminal cells (around the screen, behind the room message) are
    // a DOS blank: light grey on black.
    ColourPairs::Pair blank = pairs_->pair_for(COLOR_WHITE, COLOR_BLACK);
    if (blank.first_use) init_pair(static_cast<short>(blank.number), COLOR_WHITE, COLOR_BLACK);
    cchar_t background;
    const wchar_t space[2] = {L' ', L'\0'};
    setcchar(&background, space, A_NORMAL, static_cast<short>(blank.number), nullptr);
    wbkgrnd(stdscr, &background);
  }
  take_new_size();
  return true;
}

TerminalBackend::~TerminalBackend() {
  restore();
  if (screen_ != nullptr) delscreen(screen_);
  if (own_files_) {
    if (in_file_ != nullptr) std::fclose(in_file_);
    if (out_file_ != nullptr) std::fclose(out_file_);
  }
  if (running == this) {
    remove_all_handlers();
    running = nullptr;
  }
}

void TerminalBackend::restore() {
  if (!taken_) return;
  taken_ = false;
  if (motion_reports_) {
    motion_reports_ = false;
    write_all(out_fd_, motion_reports_off, sizeof motion_reports_off - 1);
  }
  endwin();
  terminal_taken = 0;
}

void TerminalBackend::finish() {
  if (!taken_) return;
  present();
  restore();
}

// ---- Ending, resizing -----------------------------------------------------------

void TerminalBackend::end_if_signalled() {
  if (ending_signal != 0 && !end_thrown_) {
    end_thrown_ = true;
    end_for_signal(ending_signal);
  }
}

// The terminal hung up without a signal saying so: the status says so, but
// no signal is raised at the end.
void TerminalBackend::end_for_terminal_lost() {
  end_thrown_ = true;
  if (ending_signal != 0) end_for_signal(ending_signal);
  end_program(128 + SIGHUP);
}

void TerminalBackend::take_new_size() {
  window_changed = 0;
  struct winsize size {};
  if (ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);
  }
  layout_dirty_ = true;
}

// ---- Input ------------------------------------------------------------------------

// While the window is too small the program is held: what is typed or
// clicked then is dropped, but for the keys that end the program.
bool TerminalBackend::drain() {
  std::vector<std::uint8_t> codes;
  bool mouse_news = false;
  const bool held = !fits();
  for (;;) {
    wint_t value = 0;
    int kind = wget_wch(stdscr, &value);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES && value == KEY_MOUSE) {
      mouse_news = take_mouse_report(!held) || mouse_news;
      continue;
    }
    if (kind == KEY_CODE_YES && value == KEY_RESIZE) {
      layout_dirty_ = true;
      continue;
    }
    sequencer_.take(TerminalInput{kind == KEY_CODE_YES, static_cast<int>(value)}, keys_, codes);
  }
  sequencer_.end_of_burst(codes);
  if (held) {
    codes = keys_heard_while_small(codes);
    if (!codes.empty()) ending_key_ = codes.back();
  }
  for (std::uint8_t code : codes) push_key(code);
  return !codes.empty() || mouse_news;
}

bool TerminalBackend::take_mouse_report(bool act) {
  MEVENT event{};
  if (getmouse(&event) != OK) return false;
  const mmask_t state = event.bstate;
  MouseReport report;
  report.x = event.x;
  report.y = event.y;
  // Curses may still fold a press and its release that arrive together into
  // a click.
  const mmask_t left_clicks = BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED;
  const mmask_t right_clicks = BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED;
  report.left_pressed = (state & (BUTTON1_PRESSED | left_clicks)) != 0;
  report.left_released = (state & (BUTTON1_RELEASED | left_clicks)) != 0;
  report.right_pressed = (state & (BUTTON3_PRESSED | right_clicks)) != 0;
  report.right_released = (state & (BUTTON3_RELEASED | right_clicks)) != 0;
  report.wheel_up = (state & BUTTON4_PRESSED) != 0;
  report.wheel_down = (state & BUTTON5_PRESSED) != 0;
  report.moved = (state & REPORT_MOUSE_POSITION) != 0;
  MouseEffect effect = mouse_.take(report, ScreenOrigin{placement_.left, placement_.top});
  if (!act) {
    MouseEffect none;
    none.held = effect.held;
    effect = none;
  }
  if (effect.press_button >= 0) mouse_record_press(effect.press_button, effect.column, effect.row);
  if (effect.horizontal != 0 || effect.vertical != 0) mouse_record_motion(effect.horizontal, effect.vertical);
  mouse_record_buttons_held(effect.held);
  // Sideways movement is counted but wakes nobody: the programs read only the
  // vertical counts.
  return effect.press_button >= 0 || effect.vertical != 0;
}

void TerminalBackend::poll_input() {
  end_if_signalled();
  if (!taken_ || end_thrown_) return;
  if (window_changed != 0) take_new_size();
  // A long piece of work polls for keys now and then: show what it has
  // written meanwhile, as screen memory would, but not at every poll.
  auto now = std::chrono::steady_clock::now();
  if (layout_dirty_ || now - last_present_ >= std::chrono::milliseconds(50)) present();
  struct pollfd terminal {in_fd_, POLLIN, 0};
  if (poll(&terminal, 1, 0) > 0 && (terminal.revents & POLLIN) != 0 && drain()) news_since_wait_ = true;
}

void TerminalBackend::wait_for_input() {
  end_if_signalled();
  // Nobody answers while the program ends: whatever waits is cut short.
  if (end_thrown_ || !taken_) {
    if (ending_signal != 0) end_for_signal(ending_signal);
    end_program(128 + SIGHUP);
  }
  present();
  // Input that a poll took in since the last wait is news to a program that
  // polled for keys only: a mouse press must not wait for the next event.
  if (news_since_wait_) {
    news_since_wait_ = false;
    return;
  }
  // A program may end through one more key wait (a closing screen's "press
  // any key"), which the rider cannot see while the window is too small: the
  // key that ended it answers that one too.
  if (ending_key_ != 0) {
    const std::uint8_t key = ending_key_;
    ending_key_ = 0;
    if (!fits()) {
      push_extended_key(key);
      return;
    }
  }
  for (;;) {
    if (window_changed != 0) take_new_size();
    if (drain()) return;
    end_if_signalled();
    if (layout_dirty_) present();
    struct pollfd sources[2] = {{in_fd_, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    int ready = poll(sources, 2, -1);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      end_for_terminal_lost();
    }
    if ((sources[1].revents & POLLIN) != 0) empty_wake_pipe();
    if ((sources[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      if (drain()) return;
      end_for_terminal_lost();
    }
  }
}

// While the window is too small the pause does not run out: the program is
// held until there is room, or until Alt-X or F6 is typed.
void TerminalBackend::delay(int milliseconds) {
  end_if_signalled();
  if (!taken_ || end_thrown_) return;
  present();
  using clock = std::chrono::steady_clock;
  auto left = std::chrono::milliseconds(std::max(milliseconds, 0));
  auto last = clock::now();
  while (left.count() > 0) {
    const bool held = !fits();
    struct pollfd sources[2] = {{wake_pipe[0], POLLIN, 0}, {in_fd_, POLLIN, 0}};
    int timeout = held ? -1 : static_cast<int>(std::min<long long>(left.count(), 1000 * 1000));
    poll(sources, held ? 2 : 1, timeout);
    const auto now = clock::now();
    if (!held) left -= std::chrono::ceil<std::chrono::milliseconds>(now - last);
    last = now;
    if ((sources[0].revents & POLLIN) != 0) empty_wake_pipe();
    end_if_signalled();
    if (window_changed != 0) {
      take_new_size();
      present();
    }
    if (held && sources[1].revents != 0) {
      if (drain()) {
        news_since_wait_ = true;
        return;
      }
      if ((sources[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) end_for_terminal_lost();
    }
  }
}

short TerminalBackend::wait_for_descriptor(int fd, short events, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    if (ending_signal != 0) {
      end_thrown_ = true;
      end_for_signal(ending_signal);
    }
    const int left = timeout_ms < 0 ? -1 : poll_timeout_until(deadline);
    struct pollfd sources[2] = {{fd, events, 0}, {wake_pipe[0], POLLIN, 0}};
    int ready = poll(sources, 2, left);
    if (ready < 0 && errno != EINTR && errno != EAGAIN) return POLLERR;
    if ((sources[1].revents & POLLIN) != 0) empty_wake_pipe();
    if (ready > 0 && sources[0].revents != 0) return sources[0].revents;
    if (ready == 0 && left == 0) return 0;
  }
}

bool TerminalBackend::mouse_installed() {
  if (!mouse_asked_ && taken_) {
    mouse_asked_ = true;
    mouseinterval(0);
    mouse_ok_ = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
    if (mouse_ok_) {
      // Curses switches on press reports only; dragging needs button-event
      // mode (movement while a button is held, never a pointer that merely
      // passes), set after curses has sent its own mode so that it is not
      // overridden.
      wrefresh(stdscr);
      write_all(out_fd_, motion_reports_on, sizeof motion_reports_on - 1);
      motion_reports_ = true;
    }
  }
  return mouse_ok_;
}

// ---- Output -----------------------------------------------------------------------

void TerminalBackend::show_cursor(bool visible) {
  int wanted = visible ? 1 : 0;
  if (cursor_state_ == wanted) return;
  cursor_state_ = wanted;
  curs_set(wanted);
}

void TerminalBackend::draw_cell(int y, int x, Cell cell) {
  CellLook look = look_of(cell, depth_, unicode_);
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  short pair = 0;
  if (pairs_) {
    ColourPairs::Pair colours = pairs_->pair_for(look.foreground, look.background);
    if (colours.first_use) {
      init_pair(static_cast<short>(colours.number), static_cast<short>(look.foreground),
                static_cast<short>(look.background));
    }
    pair = static_cast<short>(colours.number);
  }
  const wchar_t text[2] = {static_cast<wchar_t>(look.glyph), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attributes, pair, nullptr);
  mvwadd_wch(stdscr, y, x, &shown);
}

void TerminalBackend::show_room_message() {
  werase(stdscr);
  std::vector<std::string> text = room_message(LINES, COLS);
  int top = std::max(0, (LINES - static_cast<int>(text.size())) / 2);
  for (std::size_t i = 0; i < text.size() && top + static_cast<int>(i) < LINES; ++i) {
    int left = std::max(0, (COLS - static_cast<int>(text[i].size())) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), left, text[i].c_str(), COLS - left);
  }
  showing_room_ = true;
  room_lines_ = LINES;
  room_columns_ = COLS;
}

void TerminalBackend::present() {
  if (!taken_) return;
  last_present_ = std::chrono::steady_clock::now();
  Placement placement = place_screen(LINES, COLS);
  if (!placement.fits) {
    if (!showing_room_ || room_lines_ != LINES || room_columns_ != COLS) show_room_message();
    layout_dirty_ = false;
    show_cursor(false);
    wrefresh(stdscr);
    return;
  }
  if (showing_room_ || layout_dirty_ || !(placement == placement_)) {
    werase(stdscr);
    shadow_.invalidate();
    placement_ = placement;
    layout_dirty_ = false;
    showing_room_ = false;
  }
  for (const ScreenShadow::Change& change : shadow_.update(screen_memory())) {
    draw_cell(placement.top + change.row - 1, placement.left + change.column - 1, change.cell);
  }
  int column = std::clamp(absolute_cursor_column(), 1, screen_columns);
  int row = std::clamp(absolute_cursor_row(), 1, screen_rows);
  wmove(stdscr, placement.top + row - 1, placement.left + column - 1);
  show_cursor(cursor_visible());
  wrefresh(stdscr);
}

}  // namespace

std::unique_ptr<Backend> make_terminal_backend(const TerminalSetup& setup, std::string& why) {
  return TerminalBackend::start(setup, why);
}

std::unique_ptr<Backend> make_terminal_backend(std::string& why) {
  if (!isatty(0) || !isatty(1)) {
    why = "the interactive program needs a terminal on stdin and stdout (ZOLK_KEYS runs it from a key script)";
    return nullptr;
  }
  return make_terminal_backend(TerminalSetup{}, why);
}

}  // namespace platform

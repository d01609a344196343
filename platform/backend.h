// The seam between the machine and the world: a backend shows screen memory,
// delivers keys and mouse events, and restores whatever it took over when the
// program ends. Two exist: the terminal (interactive use, on ncursesw) and the
// scripted one (tests, automation and command-line trips; see key_script.h).
#pragma once

#include <chrono>
#include <memory>

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // Takes whatever input has already arrived, without waiting.
  virtual void poll_input() = 0;
  // Shows the screen, then waits without using the CPU until new input (a key
  // or a mouse event) has been delivered.
  virtual void wait_for_input() = 0;
  // Shows the screen and pauses.
  virtual void delay(int milliseconds) = 0;
  virtual void bell() = 0;
  // A monochrome adapter (the BIOS video mode 7).
  virtual bool monochrome() const = 0;
  // Whether the mouse driver answers its reset.
  virtual bool mouse_installed() = 0;
  // Runs once when the program ends, after the exit handlers: gives the
  // terminal back, or prints the final screen. Throws ProgramEnd (status 1
  // and the reason) when what the run printed could not be written.
  virtual void finish() = 0;

  // Waits without using the CPU until fd is ready for `events` (poll flags) or
  // timeout_ms have passed (negative: no limit). Returns the poll revents, 0
  // when the time ran out. A signal that ends the program ends this wait as
  // it ends every other: ProgramEnd with that signal.
  virtual short wait_for_descriptor(int fd, short events, int timeout_ms);
  // The signal that asked the program to end (0: none). A program that ends
  // on its own after one arrived still ends by it. Only the terminal takes
  // these signals; elsewhere they end the process at once.
  virtual int signal_received() const { return 0; }
};

// The time to a deadline as a poll() timeout: whole milliseconds, rounded up,
// 0 once it has passed (and never more than about 16 minutes at a time).
int poll_timeout_until(std::chrono::steady_clock::time_point deadline);

// The backend in use. Until one is installed, a scripted backend with an empty
// script stands in, so that nothing ever touches the terminal by accident.
Backend& backend();
void install_backend(std::unique_ptr<Backend> backend);

}  // namespace platform

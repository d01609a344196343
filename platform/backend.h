// The seam between the machine and the world: a backend shows screen memory,
// delivers keys and mouse events, and restores whatever it took over when the
// program ends. Two exist: the terminal (interactive use, on ncursesw) and the
// scripted one (tests, automation and command-line trips; see key_script.h).
#pragma once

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
};

// The backend in use. Until one is installed, a scripted backend with an empty
// script stands in, so that nothing ever touches the terminal by accident.
Backend& backend();
void install_backend(std::unique_ptr<Backend> backend);

}  // namespace platform

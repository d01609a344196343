// The scripted backend: no terminal is touched and delays take no time. Input
// comes from a key script (key_script.h). An item reaches the program when the
// program waits: a blocking key read or the input wait takes the next item,
// printing the screen for every {Screen} and letting a second pass for every
// {Pause} before it; a delay takes the next item only when it is a key or
// mouse event (as a person types during a pause) and leaves a {Screen} or a
// {Pause} for the next real wait. While the backend exists, the clock of the
// rider's pauses (clock.h) is the script's: it stands still but for {Pause}. A program that pauses
// `pauses_that_wait` times in a row without taking an item is polling for
// input (a panel that scrolls until a key): that pause counts as a wait, so a
// {Screen} is printed and a script that has run out ends the program. An item
// marked {Typeahead} arrives
// together with the one before it (at once, when it is the first). When the
// script has run out and the program waits, the program ends with status 3.
//
// Screens print to stdout: all 25 rows at every {Screen}, each print followed
// by a line holding only a form feed, and once more when the program ends;
// a command-line trip instead prints at its end only the rows from the first
// non-blank one to the last. A print that cannot be written (a full disk, a
// closed stdout) fails the run: finish() ends it with status 1 and says why.
#pragma once

#include <cstdio>

#include "platform/backend.h"
#include "platform/key_script.h"

namespace platform {

inline constexpr int script_ran_out_status = 3;

// More pauses in a row than any drawing makes; see above.
inline constexpr int pauses_that_wait = 20;

class ScriptedBackend : public Backend {
 public:
  struct Options {
    bool monochrome = false;
    bool command_line_trip = false;  // print the used rows only, at the end
    bool colour_output = false;      // ANSI colours in the prints
    std::FILE* out = stdout;
  };

  ScriptedBackend(KeyScript script, Options options);
  ~ScriptedBackend() override;
  ScriptedBackend(const ScriptedBackend&) = delete;
  ScriptedBackend& operator=(const ScriptedBackend&) = delete;

  void poll_input() override { start(); }
  void wait_for_input() override;
  void delay(int milliseconds) override;
  void bell() override {}
  bool monochrome() const override { return options_.monochrome; }
  bool mouse_installed() override { return true; }
  void finish() override;

  std::size_t items_left() const { return script_.items.size() - next_; }

 private:
  void start();
  void deliver_next();
  // Takes the {Screen} and {Pause} items that stand before the next event.
  void take_screens_and_pauses();
  void print_screen();
  // Writes and flushes a print; the first failure is kept for finish().
  void put(const std::string& text);

  KeyScript script_;
  Options options_;
  std::size_t next_ = 0;
  bool started_ = false;
  int pauses_in_a_row_ = 0;  // delays since an item was last taken
  int write_error_ = 0;  // errno of the first print that failed
};

// The vertical count one {MouseUp} or {MouseDown} stands for: one step at any
// sensitivity.
inline constexpr int scripted_mouse_step_counts = 4;

// How long a {Pause} lets the script clock run.
inline constexpr int script_pause_milliseconds = 1000;

}  // namespace platform

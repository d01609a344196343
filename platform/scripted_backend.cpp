/*
 * Plays a key script in place of a user. The program's waits and delays move next_ through the
 * items, which become key presses, mouse events, printed screens or steps of the script clock.
 * Output errors are remembered as they happen and end the program only in finish(), while a script
 * that runs out ends it at the next wait for input.
 */
#include "platform/scripted_backend.h"

#include <cerrno>
#include <cstring>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "platform/screen_print.h"

namespace platform {

ScriptedBackend::ScriptedBackend(KeyScript script, Options options)
    : script_(std::move(script)), options_(options) {
  // Held for the backend's whole life; the destructor releases it.
  hold_script_clock();
}

ScriptedBackend::~ScriptedBackend() { release_script_clock(); }

// Items marked {Typeahead} at the head of the script are waiting from the start.
void ScriptedBackend::start() {
  if (started_) return;
  started_ = true;
  if (next_ < script_.items.size() && script_.items[next_].typeahead) deliver_next();
}

void ScriptedBackend::deliver_next() {
  // Needs an item at next_, since the loop reads before it tests. One item is delivered whatever
  // its mark, then those marked typeahead right behind it: for a, {Typeahead}b, c this takes a and
  // b and leaves c.
  pauses_in_a_row_ = 0;
  do {
    const ScriptItem& item = script_.items[next_++];
    switch (item.kind) {
      case ScriptItem::Kind::key:
        push_key(item.code);
        break;
      case ScriptItem::Kind::extended_key:
        push_extended_key(item.code);
        break;
      case ScriptItem::Kind::click:
        mouse_record_press(0);
        break;
      case ScriptItem::Kind::right_click:
        mouse_record_press(1);
        break;
      case ScriptItem::Kind::mouse_up:
        mouse_record_motion(0, -scripted_mouse_step_counts);
        break;
      case ScriptItem::Kind::mouse_down:
        mouse_record_motion(0, scripted_mouse_step_counts);
        break;
      case ScriptItem::Kind::screen:
        print_screen();
        break;
      case ScriptItem::Kind::pause:
        advance_script_clock(script_pause_milliseconds);
        break;
    }
  } while (next_ < script_.items.size() && script_.items[next_].typeahead);
}

namespace {
bool is_event(const ScriptItem& item) {
  return item.kind != ScriptItem::Kind::screen && item.kind != ScriptItem::Kind::pause;
}
}  // namespace

void ScriptedBackend::take_screens_and_pauses() {
  // Stops at a typeahead item even when it is a screen or pause, leaving it to deliver_next().
  while (next_ < script_.items.size() && !is_event(script_.items[next_]) && !script_.items[next_].typeahead) {
    if (script_.items[next_++].kind == ScriptItem::Kind::screen) {
      print_screen();
    } else {
      advance_script_clock(script_pause_milliseconds);
    }
  }
}

void ScriptedBackend::wait_for_input() {
  start();
  take_screens_and_pauses();
  // Tested after the screens and pauses, so those at the end of a script still take effect before
  // the program ends.
  if (next_ >= script_.items.size()) {
    end_program(script_ran_out_status, "the key script ran out while the program waited for input");
  }
  deliver_next();
}

void ScriptedBackend::delay(int) {
  start();
  // The length of the delay is ignored. An event that is next arrives during it; otherwise the
  // delay is counted, and pauses_that_wait of them with no delivery between are treated as a wait
  // for input, so a program that only polls and delays still moves through the script.
  if (next_ < script_.items.size() && is_event(script_.items[next_])) {
    deliver_next();
  } else if (++pauses_in_a_row_ >= pauses_that_wait) {
    wait_for_input();
  }
}

void ScriptedBackend::print_screen() {
  std::string text = print_rows(screen_memory(), 1, screen_rows, options_.colour_output);
  text += "\f\n";
  put(text);
}

void ScriptedBackend::put(const std::string& text) {
  // Cleared so that an older error is not taken for this write's.
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), options_.out) == text.size();
  if (std::fflush(options_.out) != 0) written = false;
  // The first failure is kept, with EIO standing in when errno was not set.
  if (!written && write_error_ == 0) write_error_ = errno != 0 ? errno : EIO;
}

void ScriptedBackend::finish() {
  if (options_.command_line_trip) {
    put(print_used_rows(screen_memory(), options_.colour_output));
  } else {
    print_screen();
  }
  if (write_error_ != 0) {
    std::string what = options_.command_line_trip ? "the itinerary" : "the screen";
    end_program(1, "cannot write " + what + " to standard output: " + std::strerror(write_error_));
  }
}

}  // namespace platform

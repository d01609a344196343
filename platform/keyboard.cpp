/*
 * Keeps key bytes in one first-in, first-out queue: the backend fills it through the push
 * functions, and the reading functions turn to the backend only while it is empty.
 */
#include "platform/keyboard.h"

#include <deque>

#include "platform/ascii.h"
#include "platform/backend.h"

namespace platform {

namespace scan {
// 'X' is index 23 and gives 45; a character that is not a letter gives 0, which no letter has.
std::uint8_t alt_letter(char letter) {
  // The scan codes of the letter keys, row by row of the keyboard.
  static constexpr std::uint8_t codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  letter = upper_letter(letter);
  if (letter < 'A' || letter > 'Z') return 0;
  return codes[letter - 'A'];
}
}  // namespace scan

namespace {
std::deque<std::uint8_t>& queue() {
  static std::deque<std::uint8_t> codes;
  return codes;
}
}  // namespace

bool key_pressed() {
  if (queue().empty()) backend().poll_input();
  return !queue().empty();
}

std::uint8_t read_key() {
  while (queue().empty()) {
    backend().poll_input();
    if (!queue().empty()) break;
    // A wait can end on a mouse event with no key queued, so the loop then polls and waits again.
    backend().wait_for_input();
  }
  std::uint8_t code = queue().front();
  queue().pop_front();
  return code;
}

void wait_for_input() {
  backend().poll_input();
  if (queue().empty()) backend().wait_for_input();
}

void push_key(std::uint8_t code) { queue().push_back(code); }

void push_extended_key(std::uint8_t scan_code) {
  // The 0 must go first: F2 queues 0, then 60, and takes two reads.
  queue().push_back(0);
  queue().push_back(scan_code);
}

bool keyboard_queue_empty() { return queue().empty(); }
void clear_keyboard() { queue().clear(); }

}  // namespace platform

// The keyboard as the programs read it: a test for a waiting key and a
// blocking read of DOS codes. An extended key reads as 0 followed by its scan
// code; Enter is 13, Esc 27, Backspace 8, Tab 9.
#pragma once

#include <cstdint>

namespace platform {

// Codes of the keys that read as one byte.
namespace key {
inline constexpr std::uint8_t backspace = 8, tab = 9, enter = 13, esc = 27;
}  // namespace key

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67,
                              f10 = 68;
inline constexpr std::uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80,
                              page_down = 81, insert = 82, del = 83;
inline constexpr std::uint8_t ctrl_left = 115, ctrl_right = 116;
// Alt plus a letter, 'A' to 'Z'.
std::uint8_t alt_letter(char letter);
inline constexpr std::uint8_t alt_x = 45, alt_m = 50, alt_p = 25;
}  // namespace scan

bool key_pressed();
// Waits (without using the CPU) until a key is there, then returns its next code.
std::uint8_t read_key();
// Returns at once when a key is waiting; otherwise waits until new input (a key
// or a mouse event) arrives. Mouse counts nobody asked for do not count as new,
// so a loop around this never spins.
void wait_for_input();

// For backends: a key arrives.
void push_key(std::uint8_t code);
void push_extended_key(std::uint8_t scan_code);
bool keyboard_queue_empty();
void clear_keyboard();

}  // namespace platform

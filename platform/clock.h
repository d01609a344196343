// Today's date, and the time that passes while the rider does nothing. Tests
// and scripted runs may set the date: set_today(), or the environment
// variable ZOLK_DATE=YYYY-MM-DD.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

struct Date {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  bool operator==(const Date&) const = default;
};

Date today();
// A fixed date, or std::nullopt for the real one.
void set_today(std::optional<Date> date);
// "YYYY-MM-DD" to a date; nullopt when it is not a real calendar date.
std::optional<Date> parse_date(const char* text);

// Milliseconds on a clock that never goes back, for how long the rider
// paused between two keys. It is real time, except while a script clock is
// held: a scripted run, whose delays take no time, holds one, and there time
// moves only when the script lets it (advance_script_clock).
std::int64_t elapsed_milliseconds();

// A scripted backend holds the script clock while it exists; holds nest.
void hold_script_clock();
void release_script_clock();
void advance_script_clock(int milliseconds);

}  // namespace platform

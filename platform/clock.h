// Today's date. Tests and scripted runs may set it: set_today(), or the
// environment variable ZOLK_DATE=YYYY-MM-DD.
#pragma once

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

}  // namespace platform

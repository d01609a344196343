/*
 * Answers today's date from an override or the system's local time, and elapsed time from a script
 * counter while that is held or from the steady clock otherwise.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {
std::optional<Date> fixed_date;
bool environment_read = false;

int script_clock_holds = 0;
std::int64_t script_clock = 0;

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int days_in(int year, int month) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : days[month - 1];
}
}  // namespace

std::optional<Date> parse_date(const char* text) {
  if (text == nullptr) return std::nullopt;
  int year = 0, month = 0, day = 0, used = 0;
  // %n stores how many characters were read and is not counted in the 3; for 1995-1-1x it gives 8,
  // where the x stands, so trailing text is refused.
  if (std::sscanf(text, "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || text[used] != '\0') return std::nullopt;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in(year, month)) return std::nullopt;
  return Date{year, month, day};
}

void set_today(std::optional<Date> date) {
  fixed_date = date;
  // Marking the environment as read keeps today() from replacing this choice, so nullopt gives the
  // real date even when ZOLK_DATE is set.
  environment_read = true;
}

Date today() {
  if (!environment_read) {
    environment_read = true;
    fixed_date = parse_date(std::getenv("ZOLK_DATE"));
  }
  if (fixed_date) return *fixed_date;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::int64_t elapsed_milliseconds() {
  if (script_clock_holds > 0) return script_clock;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void hold_script_clock() {
  // The first hold restarts script time at 0; a nested one leaves it as it is.
  if (script_clock_holds++ == 0) script_clock = 0;
}

void release_script_clock() {
  if (script_clock_holds > 0) --script_clock_holds;
}

void advance_script_clock(int milliseconds) {
  if (milliseconds > 0) script_clock += milliseconds;
}

}  // namespace platform

// Today's date: the real one, or one a test sets.
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Clock, DatesCanBeSetAndParsed) {
  EXPECT_EQ(parse_date("1995-01-10"), (Date{1995, 1, 10}));
  EXPECT_EQ(parse_date("1996-02-29"), (Date{1996, 2, 29}));
  for (const char* bad : {"1995-02-29", "1995-13-01", "1995-1-1x", "", "tomorrow"})
    EXPECT_EQ(parse_date(bad), std::nullopt) << bad;
  set_today(Date{1994, 6, 25});
  EXPECT_EQ(today(), (Date{1994, 6, 25}));
  set_today(std::nullopt);
  EXPECT_GE(today().year, 2024);
}

}  // namespace
}  // namespace platform

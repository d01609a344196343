/*
 * Checks read_command_line on accepted and rejected argument lists, and passes each table result
 * on to plans_command_line_trip to see whether a trip would follow. Two further tests cover what
 * the table leaves out: the words as typed, and the length limit of the built names.
 */
#include "planner/command_line.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "planner/program_start.h"

namespace zolk {
namespace {

struct Case {
  std::vector<std::string> arguments;
  bool command_line_mode;
  const char* start;  // as built
  const char* dest;
  bool plans_trip;    // a command-line trip (equal names end it quietly)
};

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ReadsTheRequest) {
  const Case& c = GetParam();
  CommandLine got = read_command_line(c.arguments);
  EXPECT_EQ(got.command_line_mode, c.command_line_mode);
  // A rejected row gives its names as "" only to fill the struct; they are not compared.
  if (c.command_line_mode) {
    EXPECT_EQ(got.command_line_start.view(), c.start);
    EXPECT_EQ(got.command_line_dest.view(), c.dest);
  }
  EXPECT_EQ(plans_command_line_trip(got), c.plans_trip);
}

// {"from", "harvard", "to"} fails on its count of 3, while {"from", "harvard", "park", "to"}
// passes the count and fails because nothing follows "to". Accepting a request is not the same as
// planning it: with one empty name the trip is expected to be refused, but with both empty, as in
// "from to to to", it is expected to count as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(Case{{"from", "harvard", "to", "park", "street"}, true, " harvard", " park street", true},
                      Case{{"from", "Harvard", "Square", "to", "Park", "Street"}, true, " harvard square",
                           " park street", true},
                      Case{{"FROM", "Harvard", "TO", "Kendall"}, true, " harvard", " kendall", true},
                      Case{{"from", "harvard", "to"}, false, "", "", false},
                      Case{{"from", "x", "y"}, false, "", "", false},
                      Case{{"from", "harvard", "park", "to"}, false, "", "", false},
                      Case{{"harvard", "to", "park", "street"}, false, "", "", false},
                      Case{{"from", "a", "b", "c", "d"}, false, "", "", false},
                      Case{{"from", "x", "to", "to", "y"}, true, " x", " y", true},
                      Case{{"from", "a", "to", "b", "to", "c"}, true, " a", " b c", true},
                      Case{{"from", "harvard", "to", "harvard"}, true, " harvard", " harvard", true},
                      Case{{"from", "to", "park", "street"}, true, "", " park street", false},
                      Case{{"from", "harvard", "to", "to"}, true, " harvard", "", false},
                      Case{{"from", "to", "to", "to"}, true, "", "", true},
                      Case{{"MONO", "from", "a", "to", "b"}, false, "", "", false}));

// The typed names skip lower_text, so the UTF-8 bytes of the third row must come back unchanged.
// Its "a  b" is a single argument, and blanks inside an argument stay as they are.
TEST(CommandLine, KeepsTheWordsAsTyped) {
  struct Typed {
    std::vector<std::string> arguments;
    const char* start;
    const char* dest;
  };
  for (const Typed& c : {Typed{{"FROM", "Harvard", "Square", "TO", "Park", "St."}, "Harvard Square", "Park St."},
                         Typed{{"from", "x", "to", "To", "Y"}, "x", "Y"},
                         Typed{{"from", "Caf\xC3\xA9", "to", "a  b"}, "Caf\xC3\xA9", "a  b"}}) {
    CommandLine got = read_command_line(c.arguments);
    ASSERT_TRUE(got.command_line_mode) << c.start;
    EXPECT_EQ(got.typed_start, c.start);
    EXPECT_EQ(got.typed_dest, c.dest);
  }
}

// The leading blank and 300 letters would make 301 characters; the built start must stop at 255,
// and the destination must not suffer from the cut.
TEST(CommandLine, NamesKeepAtMost255Characters) {
  std::string long_word(300, 'a');
  CommandLine got = read_command_line({"from", long_word, "to", "b"});
  ASSERT_TRUE(got.command_line_mode);
  EXPECT_EQ(got.command_line_start.size(), 255u);
  EXPECT_EQ(got.command_line_dest.view(), " b");
}

}  // namespace
}  // namespace zolk

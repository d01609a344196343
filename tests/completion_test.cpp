// The bash completion of planner offers the place names of the data in use,
// a name of several words word by word.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

// The words are pasted into a bash array literal, so bash splits them, and current counts from 0
// with planner itself as word 0. In "planner --json " the array has two words and index 2 lies
// past them, which stands for a new word not yet begun.
std::string completions(const std::string& words, int current, const std::string& data) {
  // Given an empty COMPREPLY, printf still prints its format once, so no offer at all reads as a
  // single line end, as expected for "zz".
  std::string script = std::string("source '") + ZOLK_SOURCE_DIR +
                       "/completion/planner.bash'; COMP_WORDS=(" + words + "); COMP_CWORD=" +
                       std::to_string(current) + "; _zolk_planner; printf '%s\\n' \"${COMPREPLY[@]}\"";
  // The directory of the built programs comes first in PATH, ahead of any installed planner.
  ProgramResult run = run_program("/bin/bash", {"-c", script},
                                  {{"ZOLK_DATA", data}, {"PATH", std::string(ZOLK_BIN_DIR) + ":/usr/bin:/bin"}},
                                  data);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

TEST(PlannerCompletion, OffersPlaceNamesForAPrefix) {
  std::string data = make_fixture_dir(sample_sources());
  struct Case {
    const char* words;
    int current;
    const char* expected;
  };
  const Case cases[] = {
      {"planner from sym", 2, "symphony\nsymphony\\ hall\n"},
      {"planner from aquarium e", 3, "entrance\n"},
      {"planner from harvard to dudley s", 5, "square\n"},
      {"planner from harvard t", 3, "to\n"},
      {"planner from zz", 2, "\n"},
      {"planner fr", 1, "from\n"},
      {"planner --j", 1, "--json\n"},
      {"planner --json ", 2, "from\n"},
      {"planner --json from harvard to dudley s", 6, "square\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(completions(c.words, c.current, data), c.expected) << c.words;
  remove_fixture_dir(data);
}

}  // namespace
}  // namespace zolk::testing

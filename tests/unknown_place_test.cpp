// A command-line trip to or from a name that is no known place: standard
// output shows what it always showed, and standard error names the known
// places closest to what was typed; zolkdata locate shows the same.
#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

class UnknownPlace : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = make_fixture_dir(sample_sources()); }
  static void TearDownTestSuite() { remove_fixture_dir(dir_); }
  static ProgramResult trip(const std::string& from, const std::string& to) {
    return run_program(program_path("planner"), {"from", from, "to", to}, {}, dir_);
  }
  static std::string dir_;
};
std::string UnknownPlace::dir_;

TEST_F(UnknownPlace, StderrNamesTheClosestKnownPlaces) {
  struct Case {
    const char* from;
    const char* to;
    const char* note;
  };
  const Case cases[] = {
      {"havard", "central", "planner: no place called \"havard\"; did you mean: harvard"},
      {"central", "dudly square", "planner: no place called \"dudly square\"; did you mean: dudley square"},
      {"aquarium entrence", "central", "did you mean: aquarium entrance"},
      {"xyzzy", "central", "planner: no place called \"xyzzy\"\n"},
  };
  for (const Case& c : cases) {
    ProgramResult run = trip(c.from, c.to);
    EXPECT_EQ(run.status, 0) << c.from;
    EXPECT_NE(run.out.find("YOUR ROUTE NOT FOUND"), std::string::npos) << c.from << run.out;
    EXPECT_NE(run.err.find(c.note), std::string::npos) << c.from << " to " << c.to << ": " << run.err;
  }
}

TEST_F(UnknownPlace, KnownPlacesGetNoNote) {
  ProgramResult run = trip("harvard", "dudley square");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Known places that simply have no route between them are not misspelt.
  ProgramResult far = trip("franklin", "aquarium entrance");
  EXPECT_EQ(far.err.find("no place called"), std::string::npos) << far.err;
}

TEST_F(UnknownPlace, ZolkdataLocateOffersTheSame) {
  ProgramResult run = run_program(program_path("zolkdata"), {"locate", dir_, "havard", "xyzzy"}, {}, dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"havard\" -> \"havard\": not found; did you mean: harvard"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"xyzzy\" -> \"xyzzy\": not found\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace zolk::testing

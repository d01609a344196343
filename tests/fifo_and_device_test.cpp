// Special files in place of the data and configuration files: a FIFO (which
// would wait for a writer for ever) or a device that never ends. Each must
// count as a file that cannot be read, so the planner answers at once exactly
// as it does when that file is missing (and says on stderr which file it could
// not read), or, for the stop-name file, whose read errors are reported with
// their code, and the configuration, as when a folder stands in its place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

FixtureSources network() {
  return {
      {"routes/66.txt", "brighton mills | Allston Brighton\noak square | Allston Brighton\nkenmore | Central\n"},
      {"points.txt", "Fenway Park | kenmore | Home of the Red Sox\nMills Museum | brighton mills | Looms\n"},
  };
}

enum class Reference { missing, folder };

struct SpecialCase {
  const char* file;
  const char* device;  // nullptr: a FIFO
  Reference reference = Reference::missing;
};

class SpecialFile : public ::testing::TestWithParam<SpecialCase> {};

// A trip that reads every data file and the configuration (through "here").
ProgramResult plan(const std::string& dir) {
  // A program that waits is stopped after ten seconds (status 124).
  return run_program("/usr/bin/timeout",
                     {"10", program_path("planner"), "from", "mills", "museum", "to", "here"}, {}, dir);
}

TEST_P(SpecialFile, CountsAsAFileThatCannotBeRead) {
  const SpecialCase& c = GetParam();
  std::string special = make_fixture_dir(network());
  std::string reference = make_fixture_dir(network());
  ASSERT_FALSE(special.empty());
  ASSERT_FALSE(reference.empty());
  std::string path = (fs::path(special) / c.file).string();
  fs::remove(path);
  fs::remove(fs::path(reference) / c.file);
  if (c.reference == Reference::folder) fs::create_directory(fs::path(reference) / c.file);
  if (c.device != nullptr) {
    fs::create_symlink(c.device, path);
  } else {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  }

  ProgramResult got = plan(special);
  ProgramResult expected = plan(reference);
  EXPECT_NE(got.status, 124) << c.file << " kept the planner waiting";
  EXPECT_EQ(got.status, expected.status) << c.file;
  EXPECT_EQ(got.out, expected.out) << c.file;
  // A data file that is there but cannot be read is named on stderr too,
  // where a missing one is silent.
  std::string expected_err = expected.err;
  if (c.reference == Reference::missing && std::string_view(c.file).ends_with(".drv"))
    expected_err = "planner: cannot read " + std::string(c.file) + ": it is not a regular file; going on without it\n" +
                   expected_err;
  // (The notes on names that are no known place come first, the file at the end.)
  EXPECT_EQ(without_place_notes(got.err), without_place_notes(expected_err)) << c.file;
  EXPECT_EQ(got.err.size(), expected_err.size()) << c.file << ": " << got.err;
  remove_fixture_dir(special);
  remove_fixture_dir(reference);
}

std::string case_name(const ::testing::TestParamInfo<SpecialCase>& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.find('.')) + (info.param.device != nullptr ? "_dev_zero" : "_fifo");
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFile,
                         ::testing::Values(SpecialCase{"ralph.drv", nullptr}, SpecialCase{"norton.drv", nullptr},
                                           SpecialCase{"alice.drv", nullptr},
                                           SpecialCase{"cramdon.drv", nullptr, Reference::folder},
                                           SpecialCase{"charlie.drv", nullptr},
                                           SpecialCase{"scullay.drv", nullptr},
                                           SpecialCase{"tdir.cfg", nullptr, Reference::folder},
                                           SpecialCase{"tdir.cfg", "/dev/zero", Reference::folder},
                                           SpecialCase{"ralph.drv", "/dev/zero"}),
                         case_name);

}  // namespace
}  // namespace zolk::testing

// A planner started where no data files stand knows only the subway: stderr
// says so at the end of the run, and --help says so beside the directory, with
// where the data was looked for.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

const std::string consequence =
    ": only trips between subway stations can be planned; ZOLK_DATA names the data directory\n";

// Where an uninstalled build looks for installed data: PREFIX/share/zolk
// beside the program's PREFIX/bin.
std::string installed_place() {
  return (fs::canonical(program_path("planner")).parent_path().parent_path() / "share" / "zolk")
      .lexically_normal()
      .string();
}

class DataDirectoryNote : public ::testing::Test {
 protected:
  void SetUp() override {
    empty_ = make_temp_dir();
    empty_path_ = fs::canonical(empty_).string();
    ASSERT_FALSE(fs::exists(installed_place() + "/ralph.drv")) << "the build has installed data beside it";
  }
  void TearDown() override { remove_fixture_dir(empty_); }
  std::string empty_, empty_path_;
};

TEST_F(DataDirectoryNote, StderrSaysOnceWhereNoDataFilesWereFound) {
  std::string fixture = make_fixture_dir(sample_sources());
  std::string config_only = make_temp_dir();
  std::ofstream(config_only + "/tdir.cfg") << "mono\r\nnomouse\r\nhere\r\n4\r\n";
  std::string fifo_only = make_temp_dir();
  ASSERT_EQ(mkfifo((fifo_only + "/ralph.drv").c_str(), 0600), 0);
  const std::string here_note = "planner: no data files in " + empty_path_ + " (current directory), nor installed in " +
                                installed_place() + consequence;
  const std::vector<std::string> trip = {"from", "harvard", "to", "park", "street"};
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> env;
    std::string directory;
    std::string err;  // all of stderr
  };
  const Case cases[] = {
      {"a trip in an empty directory", trip, {}, empty_, here_note},
      {"an interactive run in an empty directory", {}, {{"ZOLK_KEYS", "havard{Enter}x{Enter}{Enter}{Alt-X}"}}, empty_,
       here_note},
      {"ZOLK_DATA naming an empty directory", trip, {{"ZOLK_DATA", empty_}}, "/",
       "planner: no data files in " + empty_path_ + " (ZOLK_DATA)" + consequence},
      // A configuration keeps the planner in its directory; the data is still missing.
      {"only tdir.cfg", trip, {}, config_only,
       "planner: no data files in " + fs::canonical(config_only).string() + " (current directory)" + consequence},
      {"data files", trip, {}, fixture, ""},
      // Something stands in place of a data file: that is told as unreadable, not as missing.
      {"a FIFO for ralph.drv", trip, {}, fifo_only,
       "planner: cannot read ralph.drv: it is not a regular file; going on without it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramResult run = run_program(program_path("planner"), c.arguments, c.env, c.directory);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.err);
  }
  // The stations need no data files: the trip itself is planned.
  ProgramResult run = run_program(program_path("planner"), trip, {}, empty_);
  EXPECT_NE(run.out.find("4 stops to Park Street"), std::string::npos) << run.out;
  remove_fixture_dir(fixture);
  remove_fixture_dir(config_only);
  remove_fixture_dir(fifo_only);
}

TEST_F(DataDirectoryNote, HelpSaysItUnderTheDirectory) {
  std::string fixture = make_fixture_dir(sample_sources());
  const std::string fixture_path = fs::canonical(fixture).string();
  struct Case {
    const char* program;
    std::map<std::string, std::string> env;
    std::string directory;
    std::string said;  // the lines from "Data directory now:" to the end
  };
  const Case cases[] = {
      {"planner", {}, empty_,
       "Data directory now: " + empty_path_ + " (current directory)\n  no data files in " + empty_path_ +
           " (current directory), nor installed in " + installed_place() + "\n"},
      {"planner", {{"ZOLK_DATA", empty_}}, "/",
       "Data directory now: " + empty_path_ + " (ZOLK_DATA)\n  no data files in " + empty_path_ + " (ZOLK_DATA)\n"},
      {"planner", {}, fixture, "Data directory now: " + fixture_path + " (current directory)\n"},
      // dbmanager never falls back to installed data, so it looked nowhere else.
      {"dbmanager", {}, empty_,
       "Data directory now: " + empty_path_ + " (current directory)\n  no data files in " + empty_path_ +
           " (current directory)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " in " + c.directory);
    ProgramResult help = run_program(program_path(c.program), {"--help"}, c.env, c.directory);
    EXPECT_EQ(help.status, 0) << help.err;
    std::size_t at = help.out.find("Data directory now: ");
    ASSERT_NE(at, std::string::npos) << help.out;
    EXPECT_EQ(help.out.substr(at), c.said);
  }
  remove_fixture_dir(fixture);
}

}  // namespace
}  // namespace zolk::testing

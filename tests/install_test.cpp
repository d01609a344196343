// Installing like any Unix program: `cmake --install` into a temporary
// DESTDIR, the installed planner run from anywhere, and the rules that choose
// the data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

const char* const prefix = "/usr/local";

bool is_file(const fs::path& path) { return fs::is_regular_file(path); }

// The install runs once for the whole suite, into a temporary root, and the tests share that root
// and one fixture. They must leave both as they found them.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = make_temp_dir();
    std::string command = std::string(CMAKE_COMMAND) + " --install " + BUILD_DIR + " --prefix " + prefix +
                          " > " + root_ + "/install.log 2>&1";
    // putenv keeps a pointer to this text instead of a copy, so the string has to outlive the
    // install command, and the variable is unset before the string goes out of scope. It is set in
    // this process so that the command started by std::system inherits it.
    std::string env = "DESTDIR=" + root_;
    ::putenv(env.data());
    install_status_ = std::system(command.c_str());
    ::unsetenv("DESTDIR");
    fixture_ = make_fixture_dir(sample_sources());
  }
  static void TearDownTestSuite() {
    remove_fixture_dir(root_);
    remove_fixture_dir(fixture_);
  }
  // A failed ASSERT in SetUp keeps the test body from running, so a broken install is reported
  // with its log and not as a row of missing files.
  void SetUp() override { ASSERT_EQ(install_status_, 0) << "see " << root_ << "/install.log"; }

  // Adding 1 skips the leading slash, giving "usr/local". Joining an absolute path would throw
  // away root_ and point at the real /usr/local.
  static fs::path installed(const std::string& relative) { return fs::path(root_) / (prefix + 1) / relative; }

  static std::string root_, fixture_;
  static int install_status_;
};
std::string Installed::root_, Installed::fixture_;
// Starts as a failure, so the tests cannot pass unless the install command has run and returned 0.
int Installed::install_status_ = -1;

TEST_F(Installed, PutsProgramsDataPagesAndCompletionInPlace) {
  for (const char* file : {"bin/planner", "bin/zolkdata", "bin/setup", "bin/dbmanager", "share/zolk/ralph.drv", "share/zolk/cramdon.drv",
                           "share/zolk/charlie.drv", "share/zolk/kinko.drv", "share/man/man1/planner.1",
                           "share/man/man1/zolkdata.1", "share/bash-completion/completions/planner"})
    EXPECT_TRUE(is_file(installed(file))) << file;
}

// Where the trip is planned tells which data was used: "fenway park" is a point
// of interest of both the bundled data and the fixture (at kenmore).
TEST_F(Installed, PlannerChoosesItsDataDirectory) {
  std::string empty = make_temp_dir();
  std::string config_only = make_temp_dir();
  // The directory holds a configuration but no data files. That is enough for the planner to
  // choose it over the installed data, and so to lose Fenway Park.
  std::ofstream(config_only + "/tdir.cfg") << "mono\r\nnomouse\r\nhere\r\n4\r\n";
  std::string planner = installed("bin/planner").string();
  // The planner's note gives the path with links resolved, so the expected text must do the same
  // in case the temporary directory is reached through a link.
  const std::string config_dir = fs::canonical(config_only).string();
  struct Case {
    const char* what;
    std::string directory;
    std::map<std::string, std::string> env;
    bool finds_fenway;
    std::string note;  // what stderr says of a directory without data files
  };
  const Case cases[] = {
      {"no data here: the installed data", empty, {}, true, ""},
      {"a configuration here: this directory", config_only, {}, false,
       "planner: no data files in " + config_dir + " (current directory): "},
      {"data here: this directory", fixture_, {}, true, ""},
      {"ZOLK_DATA wins over the installed data", empty, {{"ZOLK_DATA", config_only}}, false,
       "planner: no data files in " + config_dir + " (ZOLK_DATA): "},
  };
  for (const Case& c : cases) {
    ProgramResult run = run_program(planner, {"from", "fenway", "park", "to", "harvard"}, c.env, c.directory);
    // A chosen directory without data files is still a normal ending: the planner notes it on
    // stderr, does not find the place and returns 0.
    EXPECT_EQ(run.status, 0) << c.what << run.err;
    EXPECT_EQ(run.out.find("Go to Kenmore") != std::string::npos, c.finds_fenway) << c.what << "\n" << run.out;
    // An empty note asks for the opposite check, that stderr does not speak of missing data files
    // at all.
    if (c.note.empty()) {
      EXPECT_EQ(run.err.find("no data files"), std::string::npos) << c.what << run.err;
    } else {
      // The expected note ends at the colon and is searched for, so the wording that follows it is
      // free to change.
      EXPECT_NE(run.err.find(c.note), std::string::npos) << c.what << run.err;
    }
  }
  ProgramResult subway = run_program(planner, {"from", "harvard", "to", "park", "street"}, {}, empty);
  EXPECT_NE(subway.out.find("Take the RED Line"), std::string::npos) << subway.out;
  remove_fixture_dir(empty);
  remove_fixture_dir(config_only);
}

// dbmanager writes, so it works where it is started and never in the
// installed data, even where no data files stand.
TEST_F(Installed, DbmanagerNeverFallsBackToTheInstalledData) {
  std::string empty = make_temp_dir();
  // The script stops the program with HALT at once. Even so, ralph.drv and ralph.out must appear
  // in the starting directory, and no ralph.out in the installed one.
  ProgramResult run = run_program(installed("bin/dbmanager").string(), {}, {{"ZOLK_KEYS", "h{Enter}"}}, empty);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(is_file(fs::path(empty) / "ralph.drv"));
  EXPECT_TRUE(is_file(fs::path(empty) / "ralph.out"));
  EXPECT_FALSE(fs::exists(installed("share/zolk/ralph.out")));
  remove_fixture_dir(empty);
}

TEST(DataDirectory, ZolkDataNamesTheDirectoryAndMustBeOne) {
  std::string fixture = make_fixture_dir(sample_sources());
  std::string empty = make_temp_dir();
  // The program starts in an empty directory, so the setting is what leads it to the fixture.
  ProgramResult used = run_program(program_path("planner"), {"from", "fenway", "park", "to", "harvard"},
                                   {{"ZOLK_DATA", fixture}}, empty);
  EXPECT_NE(used.out.find("Go to Kenmore"), std::string::npos) << used.out;
  // The places "a" and "b" are in no fixture and do not matter: the bad directory must end the run
  // with status 2 rather than fall back to other data.
  ProgramResult missing = run_program(program_path("planner"), {"from", "a", "to", "b"},
                                      {{"ZOLK_DATA", empty + "/none"}}, empty);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("is not a directory"), std::string::npos) << missing.err;
  remove_fixture_dir(fixture);
  remove_fixture_dir(empty);
}

// A key script and a printer named by relative paths still mean the files
// beside the user, after the planner has entered ZOLK_DATA.
TEST(DataDirectory, RelativeSettingsKeepTheirMeaning) {
  std::string fixture = make_fixture_dir(sample_sources());
  std::string home = make_temp_dir();
  // The file is written to the directory the planner starts in, not to the fixture. If "@keys"
  // were looked up after the change to ZOLK_DATA, it would not be found there.
  std::ofstream(home + "/keys") << "{Screen}{Alt-X}";
  ProgramResult run = run_program(program_path("planner"), {},
                                  {{"ZOLK_DATA", fixture}, {"ZOLK_KEYS", "@keys"}, {"ZOLK_PRINTER", "page"}}, home);
  EXPECT_EQ(run.status, 0) << run.err;
  // A screen can come only from the {Screen} key in that file, so having one proves that the
  // script was read.
  EXPECT_FALSE(run.screens().empty());
  remove_fixture_dir(fixture);
  remove_fixture_dir(home);
}

TEST(DataDirectory, HelpSaysWhichDirectoryIsUsed) {
  std::string empty = make_temp_dir();
  // Starting in "/" keeps the current directory apart from the one ZOLK_DATA names, so the help
  // text cannot match by chance.
  ProgramResult help = run_program(program_path("planner"), {"--help"}, {{"ZOLK_DATA", empty}}, "/");
  EXPECT_NE(help.out.find("Data directory now: " + fs::canonical(empty).string() + " (ZOLK_DATA)"),
            std::string::npos)
      << help.out;
  remove_fixture_dir(empty);
}

}  // namespace
}  // namespace zolk::testing

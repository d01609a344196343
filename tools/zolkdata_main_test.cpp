// The zolkdata program as the maintainer runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk {
namespace {

namespace fs = std::filesystem;
using zolk::testing::ProgramResult;

// Runs the built program in a temporary directory that each test gets afresh, with the sample
// sources under "src". Tests write further files with put and look at the status, output and
// errors that run returns, so they can change sources or data without disturbing one another.
class Zolkdata : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::make_temp_dir();
    for (const auto& [path, content] : testing::sample_sources()) put("src/" + path, content);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Makes the parent folders as needed and replaces a file that is already there, which the tests
  // use to correct a source.
  void put(const std::string& path, const std::string& content) const {
    fs::path file = fs::path(dir_) / path;
    fs::create_directories(file.parent_path());
    // Binary, so that line ends such as "\r\n" reach the file unchanged. The stream is a temporary
    // and closes at the end of the statement, before the program is run.
    std::ofstream(file, std::ios::binary) << content;
  }
  ProgramResult run(const std::vector<std::string>& arguments) const {
    // dir_ is the directory the program works in, so the tests can pass short paths such as "src"
    // and expect the same short paths in its messages.
    return testing::run_program(testing::program_path("zolkdata"), arguments, {}, dir_);
  }

  std::string dir_;
};

TEST_F(Zolkdata, BuildThenCheckIsClean) {
  // The build has to pass over this file; compare 47.bak in the next test, which it refuses.
  put("src/routes/.47.txt.swp", "an editor's swap file");
  ProgramResult built = run({"build", "src", "data"});
  EXPECT_EQ(built.status, 0) << built.err;
  for (const char* name : {"cramdon.drv", "ralph.drv", "norton.drv", "alice.drv", "charlie.drv", "scullay.drv",
                           "kinko.drv", "newyork.drv"})
    EXPECT_TRUE(fs::exists(fs::path(dir_) / "data" / name)) << name;
  ProgramResult checked = run({"check", "data"});
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_EQ(checked.out, "data: no problems\n");
}

TEST_F(Zolkdata, ASourceErrorIsNamedAndBuildsNothing) {
  // A good build first, so that there is a data set the failing builds could damage.
  ASSERT_EQ(run({"build", "src", "data"}).status, 0);
  const fs::path ralph = fs::path(dir_) / "data" / "ralph.drv";
  auto before = fs::file_size(ralph);
  // The misspelt name stands on the second line, the line number expected in the message.
  put("src/routes/2.txt", "harvard | Cambridge\nporter | Cambrige\n");
  put("src/routes/3.txt", "porter | Cambridge\n");
  ProgramResult result = run({"build", "src", "data"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("routes/2.txt:2: unknown neighbourhood \"Cambrige\""), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
  EXPECT_EQ(fs::file_size(ralph), before);
  // A temporary would show up here by its extension: "ralph.drv.new" ends in ".new".
  for (const auto& entry : fs::directory_iterator(fs::path(dir_) / "data"))
    EXPECT_EQ(entry.path().extension(), ".drv") << entry.path();  // no half-written files left

  // Takes the first error away, so that the next failure comes from the stray file alone.
  put("src/routes/2.txt", "harvard | Cambridge\n");
  put("src/routes/47.bak", "old");
  result = run({"build", "src", "data"});
  EXPECT_EQ(result.status, 1);
  // The name starts with "src/" because build_data_dir puts the source directory in front of the
  // file.
  EXPECT_NE(result.err.find("src/routes/47.bak: only .txt files belong here"), std::string::npos) << result.err;

  // The stray file is still in the sources, so this build fails too, now with an output folder
  // that does not exist and must not be created.
  ProgramResult fresh = run({"build", "src", "elsewhere"});
  EXPECT_EQ(fresh.status, 1);
  EXPECT_FALSE(fs::exists(fs::path(dir_) / "elsewhere"));
}

// A folder without a single source builds nothing, and says so: the folder
// above a data set names the sets in it.
TEST_F(Zolkdata, AFolderWithoutSourcesIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // made in "empty/"
    const char* said;
  };
  // The folder is named once: build_data_dir leaves an error about the source directory itself
  // alone, or it would read "empty/empty".
  const std::string none = "empty: holds no sources (routes/*.txt, points.txt, timetables/*.txt)";
  // In the last case "a" and "b" count as data sets because each has a source file, though an
  // empty one; "c" has only notes.txt and is not named. The message lists them in order of name,
  // not in the order they are made.
  const Case cases[] = {
      {"an empty folder", {}, ""},
      {"empty source folders", {"routes/.keep", "timetables/.keep", "README.md"}, ""},
      {"the folder above data sets", {"README.md", "b/routes/1.txt", "a/points.txt", "c/notes.txt"},
       "; data sets in it: empty/a, empty/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before put there, since a leftover source would change the message.
    fs::remove_all(fs::path(dir_) / "empty");
    fs::create_directories(fs::path(dir_) / "empty");
    for (const std::string& file : c.files) put("empty/" + file, "");
    for (const char* out : {"data", "old"}) {
      SCOPED_TRACE(out);
      // Into a new folder, and over a data set built before, which stays as it was.
      if (std::string(out) == "old") {
        // Built anew for each case from the good sources, so the refused build always meets a
        // complete data set.
        ASSERT_EQ(run({"build", "src", "old"}).status, 0);
      }
      // 0 stands for a file that is not there; the size is compared only for "old", where the
      // build above has made it.
      const std::uintmax_t before = fs::exists(fs::path(dir_) / out / "ralph.drv") ? fs::file_size(fs::path(dir_) / out / "ralph.drv") : 0;
      ProgramResult result = run({"build", "empty", out});
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.out, "");
      // The whole error output is compared, so a second error or an extra line would fail the
      // test.
      EXPECT_EQ(result.err, none + c.said + "\nzolkdata: 1 error; nothing was written\n");
      if (std::string(out) == "data") {
        EXPECT_FALSE(fs::exists(fs::path(dir_) / "data"));
      } else {
        EXPECT_EQ(fs::file_size(fs::path(dir_) / out / "ralph.drv"), before);
        for (const auto& entry : fs::directory_iterator(fs::path(dir_) / out))
          EXPECT_EQ(entry.path().extension(), ".drv") << entry.path();
      }
    }
  }
}

TEST_F(Zolkdata, CheckNamesTheRecordAndFieldAndFails) {
  ASSERT_EQ(run({"build", "src", "data"}).status, 0);
  {
    // Opened for both reading and writing, which keeps the existing contents; output alone would
    // empty the file. The block closes the stream, so the byte is on disk before the check runs.
    std::fstream ralph(fs::path(dir_) / "data" / "ralph.drv", std::ios::binary | std::ios::in | std::ios::out);
    // Two records of 14 bytes are skipped and then 12 bytes of the third, which is offset 40.
    ralph.seekp(2 * 14 + 12);  // record 3, route_link
    ralph.put('\x09');
  }
  // A folder that is not there has neither data files nor copies to check.
  for (const char* out : {"", "--out"}) {
    std::vector<std::string> arguments = {"check", "no-such-dir"};
    // The option goes between the command and the directory, the only place main takes it.
    if (*out != '\0') arguments.insert(arguments.begin() + 1, out);
    ProgramResult missing = run(arguments);
    EXPECT_EQ(missing.status, 1) << out;
    EXPECT_EQ(missing.err, "zolkdata: no-such-dir is not a directory; nothing was checked\n") << out;
  }
  ProgramResult result = run({"check", "data"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("ralph.drv record 3 route_link: 9, expected 1 (the previous record of route \"47\")"),
            std::string::npos)
      << result.out;
  // One damaged byte must give exactly one problem, which also tests the singular form of the
  // summary.
  EXPECT_NE(result.out.find("data: 1 problem\n"), std::string::npos) << result.out;
}

TEST_F(Zolkdata, DumpPrintsEachFileItIsGiven) {
  ASSERT_EQ(run({"build", "src", "data"}).status, 0);
  ProgramResult result = run({"dump", "data/alice.drv", "data/kinko.drv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("data/alice.drv: 2 schedule records of 11 bytes\n1: route=\"1\""), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("data/kinko.drv: 4 timetable key records of 7 bytes\n1: key=\"1\" page=1"),
            std::string::npos)
      << result.out;
  // The same bytes under a name that tells no kind: the dump fails with 1 until --kind supplies
  // it.
  fs::copy_file(fs::path(dir_) / "data" / "alice.drv", fs::path(dir_) / "times.bin");
  EXPECT_EQ(run({"dump", "times.bin"}).status, 1);
  EXPECT_EQ(run({"dump", "--kind=alice", "times.bin"}).status, 0);
  // 2 and not 1, because an unknown kind is a wrong command line, refused before the file is
  // opened.
  EXPECT_EQ(run({"dump", "--kind=nonsense", "times.bin"}).status, 2);
}

TEST_F(Zolkdata, AnswersHelpAndRefusesWrongCommandLines) {
  ProgramResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"zolkdata build SOURCE_DIR DATA_DIR", "zolkdata check [--out] DATA_DIR", "zolkdata dump",
                           "data/README.md", "--kind"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  // Each text is only a part of the message, enough to tell which test in main refused the command
  // line.
  const Case cases[] = {
      {{}, "no command"},
      {{"build", "src"}, "build needs"},
      {{"check"}, "check needs"},
      {{"dump"}, "dump needs a file"},
      {{"frobnicate"}, "unknown command frobnicate"},
  };
  for (const Case& c : cases) {
    ProgramResult result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.error;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    // Each refusal goes through usage_error, which prints the usage after the reason.
    EXPECT_NE(result.err.find("usage:"), std::string::npos) << result.err;
  }
}

TEST_F(Zolkdata, LocateShowsWhatThePlannerMakesOfAName) {
  ASSERT_EQ(run({"build", "src", "data"}).status, 0);
  // The third line is the place that "here" stands for in the answers expected below.
  put("data/tdir.cfg", "color\r\nmouse\r\ndudley square\r\n4\r\n");
  // Each name is one argument, blanks included, as a shell passes a quoted name.
  ProgramResult result = run({"locate", "data", "The Central", "Park Street Station", "symphony hall", "dudley",
                              "here", "nowhere"});
  // A name that is not found, like "nowhere", is an answer and not a failure, so the status stays
  // 0.
  EXPECT_EQ(result.status, 0) << result.err;
  // Lines without a line end at their close match only the start of an answer, leaving out details
  // such as record numbers.
  for (const char* line :
       {"\"The Central\" -> \"central\": station \"central\" (RED Line, line 5 position 5); stop \"central\"",
        "\"Park Street Station\" -> \"park street station\": station \"park street\" (GREEN Line, line 1 position 6)\n",
        "\"symphony hall\" -> \"symphony hall\": point of interest \"symphony hall\", served by "
        "\"massachusetts avenue\": station \"massachusetts avenue\" (ORANGE Line, line 7 position 13)",
        "\"dudley\" -> \"dudley\": stop \"dudley square\" (record",
        "\"here\" -> \"dudley square\": stop \"dudley square\"", "\"nowhere\" -> \"nowhere\": not found\n"})
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
  ProgramResult missing = run({"locate", "no-such-dir", "x"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot enter no-such-dir"), std::string::npos);
}

}  // namespace
}  // namespace zolk

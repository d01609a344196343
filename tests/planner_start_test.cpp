// The planner started as a rider starts it, in scripted mode, in an empty
// directory: the screen it shows while it waits, and how it ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "tests/program_run.h"

namespace zolk::testing {
namespace {

const std::string double_rule_53 = [] {
  std::string rule;
  for (int i = 0; i < 53; ++i) rule += "═";
  return rule;
}();

class PlannerStart : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = make_temp_dir(); }
  ProgramResult planner(const std::vector<std::string>& arguments, const std::string& keys) {
    std::map<std::string, std::string> env;
    if (!keys.empty()) env["ZOLK_KEYS"] = keys;
    return run_program(program_path("planner"), arguments, env, dir_);
  }
  std::string dir_;
};

TEST_F(PlannerStart, ShowsItsFurnitureAndPromptsWhileWaiting) {
  ProgramResult run = planner({}, "{Screen}{Alt-X}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_EQ(screens.size(), 2u) << run.out;
  const std::string& screen = screens[0];
  EXPECT_EQ(from_column(screen_row(screen, 1), 55), "        ...ZOLK The Bus");
  EXPECT_EQ(from_column(screen_row(screen, 23), 70), "Alt M  Menu");
  EXPECT_EQ(screen_row(screen, 23).substr(0, double_rule_53.size()), double_rule_53);
  EXPECT_EQ(from_column(screen_row(screen, 25), 56), "Alt P Print   Alt X Quit");
  EXPECT_EQ(from_column(screen_row(screen, 20), 68), "   F2 Place");
  EXPECT_EQ(from_column(screen_row(screen, 24), 69), "(Left Click)");
  EXPECT_EQ(from_column(screen_row(screen, 18), 56).substr(0, 36), "╔══════════╗");
  EXPECT_EQ(from_column(screen_row(screen, 19), 56), "║DAY TRAVEL║");
  EXPECT_EQ(from_column(screen_row(screen, 22), 56), "║          ║");
  // The start-up screen stays until the first itinerary, with its version
  // frame; the prompt lines have replaced the loading message.
  EXPECT_EQ(from_column(screen_row(screen, 4), 4).substr(0, 3), "╔");
  EXPECT_EQ(from_column(screen_row(screen, 5), 5).substr(0, 19), " ZOLK  Version 12.5");
  EXPECT_EQ(screen_row(screen, 24).substr(0, 21), "     WHERE STARTING: ");
  EXPECT_EQ(screen_row(screen, 25).substr(0, 21), "        WHERE GOING: ");
  EXPECT_EQ(screen_row(screen, 24).find("Loading ZOLK"), std::string::npos);
  // The interactive end clears the whole screen.
  EXPECT_EQ(screens[1], std::string(25, '\n'));
}

TEST_F(PlannerStart, EndsWithF6AndAltX) {
  for (const char* key : {"{F6}", "{Alt-X}", "abc{Enter}{F1}{F6}"}) {
    ProgramResult run = planner({}, key);
    EXPECT_EQ(run.status, 0) << key << run.err;
    EXPECT_EQ(without_place_notes(run.err), "") << key;
  }
}

TEST_F(PlannerStart, EndsWithStatusThreeWhenTheScriptRunsOut) {
  ProgramResult run = planner({}, "x{Screen}");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("key script ran out"), std::string::npos) << run.err;
  // The screen at {Screen}, then the screen left after the exit handlers.
  EXPECT_EQ(run.screens().size(), 2u);
}

TEST_F(PlannerStart, RefusesAFaultyKeyScript) {
  ProgramResult run = planner({}, "{Entr}");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("unknown key {Entr}"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// A script file must be a regular file of sane size; a FIFO must not block,
// a device must not fill memory, a directory is no empty script.
TEST_F(PlannerStart, RefusesAKeyScriptFileThatIsNoPlainFile) {
  ASSERT_EQ(mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((dir_ + "/folder").c_str(), 0700), 0);
  std::ofstream(dir_ + "/huge") << std::string((1 << 20) + 1, 'x');
  std::ofstream(dir_ + "/keys") << "{Screen}\n{Alt-X}\n";
  struct Case {
    std::string file;
    std::string why;
  } cases[] = {
      {dir_ + "/folder", "it is a directory"},       {dir_ + "/fifo", "it is not a regular file"},
      {"/dev/zero", "it is not a regular file"},     {dir_ + "/huge", "it is larger than 1 MiB"},
      {dir_ + "/missing", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ProgramResult run = planner({}, "@" + c.file);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot read the key script file " + c.file + ": " + c.why), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  ProgramResult run = planner({}, "@" + dir_ + "/keys");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.screens().size(), 2u);
}

TEST_F(PlannerStart, CommandLineTripPrintsItsItineraryAndEnds) {
  ProgramResult run = planner({"from", "harvard", "to", "park", "street"}, "");
  EXPECT_EQ(run.status, 0) << run.err;
  // From the first row that is not blank to the last: no prompts, no
  // furniture, no form feed.
  EXPECT_EQ(run.out.substr(0, 26), "   HARVARD to PARK STREET\n");
  EXPECT_EQ(run.out.find('\f'), std::string::npos);
  EXPECT_EQ(run.out.find("processing ZOLK"), std::string::npos);
  EXPECT_EQ(run.out.find("Alt P Print"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 24), " 4 stops to Park Street\n");
}

// An itinerary that cannot be written is a failed trip, whether the disk is
// full or stdout is closed; the reason goes to stderr.
TEST_F(PlannerStart, ACommandLineTripThatCannotBeWrittenFails) {
  struct Case {
    const char* redirect;
    const char* why;
  } cases[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redirect);
    ProgramResult run = run_program("/bin/sh",
                                    {"-c", std::string("exec \"$0\" \"$@\" ") + c.redirect, program_path("planner"),
                                     "from", "harvard", "to", "park", "street"},
                                    {}, dir_);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("planner: cannot write the itinerary to standard output: " + std::string(c.why)),
              std::string::npos)
        << run.err;
  }
}

TEST_F(PlannerStart, CommandLineTripWithEqualNamesEndsQuietly) {
  for (auto arguments : {std::vector<std::string>{"from", "harvard", "to", "harvard"},
                         std::vector<std::string>{"FROM", "Harvard", "TO", "harvard"}}) {
    ProgramResult run = planner(arguments, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(PlannerStart, IncompleteCommandLinesStartInteractively) {
  for (auto arguments : {std::vector<std::string>{"from", "to", "park", "street"},
                         std::vector<std::string>{"from", "harvard", "to", "to"},
                         std::vector<std::string>{"from", "harvard", "to"},
                         std::vector<std::string>{"harvard", "to", "park", "street"},
                         std::vector<std::string>{"from", "x", "y"}}) {
    ProgramResult run = planner(arguments, "{Screen}{Alt-X}");
    EXPECT_EQ(run.status, 0) << arguments[1] << run.err;
    auto screens = run.screens();
    ASSERT_EQ(screens.size(), 2u) << arguments[1];
    EXPECT_NE(screen_row(screens[0], 24).find("WHERE STARTING:"), std::string::npos) << arguments[1];
  }
}

TEST_F(PlannerStart, OffersTheClickOnlyWhenTheMouseIsWanted) {
  std::ofstream(dir_ + "/tdir.cfg", std::ios::binary) << "color\r\nnomouse\r\nhere\r\n4\r\n";
  ProgramResult run = planner({}, "{Screen}{Alt-X}");
  ASSERT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(screen_row(screens[0], 24).find("(Left Click)"), std::string::npos);
  EXPECT_NE(screen_row(screens[0], 25).find("Alt P Print"), std::string::npos);
}

TEST_F(PlannerStart, AnswersHelpAndVersion) {
  ProgramResult help = planner({"--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: planner"), std::string::npos);
  EXPECT_NE(help.out.find("ZOLK_KEYS"), std::string::npos);
  // F2 on the request line opens the place screen, not the menu.
  EXPECT_NE(help.out.find("Alt M menu, F2 place screen"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("F2 menu"), std::string::npos) << help.out;
  ProgramResult version = planner({"--version"}, "");
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("12.5"), std::string::npos);
}

}  // namespace
}  // namespace zolk::testing

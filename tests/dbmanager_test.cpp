// dbmanager run as the maintainer runs it, in scripted mode in temporary
// directories: start-up, the main menu, HALT and the closing screen, the files
// it writes read back as records, and what it does when a file cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/records.h"
#include "tests/manager_session.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

// The subclass adds nothing of its own; it gives the tests their suite name and takes the
// directory, key script and screen helpers from ManagerSession.
class Manager : public ManagerSession {};

// Checks the fixed text of the closing screen by row and column, for every test that ends a
// session. Rows 20 to 22 are compared as prefixes because an error message may share those rows:
// on row 20 the 29 characters from column 25 reach column 53, and "File error detected" starts at
// column 56. The callers that care about that message check it themselves.
void expect_closing_screen(const std::string& screen) {
  EXPECT_EQ(from_column(screen_row(screen, 19), 25), "ZOLK Base session finished.  ║");
  EXPECT_EQ(from_column(screen_row(screen, 20), 25).substr(0, 29), "To make changes effective to ");
  EXPECT_EQ(from_column(screen_row(screen, 21), 25).substr(0, 19), "ZOLK BASE, you must");
  EXPECT_EQ(from_column(screen_row(screen, 22), 25).substr(0, 19), "Copy *.out to *.drv");
  EXPECT_EQ(screen_row(screen, 24), "Press any key to finish now....");
  // The corner glyph takes three bytes in UTF-8, so substr(0, 3) cuts out exactly one character.
  EXPECT_EQ(from_column(screen_row(screen, 17), 24).substr(0, 3), "╔");
}

TEST_F(Manager, StartsInAnEmptyDirectoryCreatingTheDataFilesAndReachesTheMenu) {
  use_empty_dir();
  // {Screen} records the menu before "h" picks HALT, and {Enter} answers "Press any key to finish
  // now". That gives two screens, the menu and then the closing one.
  ProgramResult run = manager("{Screen}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  auto screens = run.screens();
  ASSERT_EQ(screens.size(), 2u) << run.out;
  const std::string& menu = screens[0];
  EXPECT_EQ(from_column(screen_row(menu, 7), 6).substr(0, 26), "ZOLK BASE DATABASE MANAGER");
  EXPECT_EQ(from_column(screen_row(menu, 9), 5).substr(0, 30), "When done, copy *.out to *.drv");
  EXPECT_EQ(from_column(screen_row(menu, 10), 55), "ZOLK BASE MAIN MENU");
  const char* items[] = {" Edit   Route       ", " Time   Edit        ", " Points Info        ",
                         " Delete Point       ", " View   Stopnames   ", " HALT               "};
  // Item i stands on row 12 + i, so HALT, the sixth, is on row 17. Each label is padded to 20
  // characters, with four more blanks before the frame.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(from_column(screen_row(menu, 12 + i), 55), std::string(items[i]) + "    ║");
  EXPECT_EQ(from_column(screen_row(menu, 11), 54).substr(0, 3), "╔");
  EXPECT_EQ(from_column(screen_row(menu, 19), 54).substr(0, 3), "╚");
  expect_closing_screen(screens[1]);
  EXPECT_EQ(screen_row(screens[1], 20).find("File error"), std::string::npos);

  // The whole list is compared in order, so an unexpected extra file fails the test just as a
  // missing one does. No cramdon.out is expected from a session without changes.
  EXPECT_EQ(names_in_dir(), (std::vector<std::string>{"alice.drv", "alice.out", "cramdon.drv", "norton.drv",
                                                      "norton.out", "out.manifest", "ralph.drv", "ralph.out",
                                                      "zolk.lock"}));
  for (const char* name : {"alice.drv", "cramdon.drv", "norton.drv", "ralph.drv", "alice.out", "norton.out", "ralph.out"})
    EXPECT_EQ(fs::file_size(path(name)), 0u) << name;
}

// Both leftovers are planted before the start, one with content and one empty, so removal must not
// depend on the size of the file.
TEST_F(Manager, HaltWithoutChangesLeavesTheCopiesAsLoadedAndRemovesLeftovers) {
  use(sample_sources());
  write("cramdon.out", {1, 'x'});
  write("trixie.out", {});
  ProgramResult run = manager("h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(exists("cramdon.out"));
  EXPECT_FALSE(exists("trixie.out"));
  // Loading a table and writing it back must give the same bytes when nothing was edited.
  for (const char* base : {"ralph", "norton", "alice"})
    EXPECT_EQ(bytes(std::string(base) + ".out"), bytes(std::string(base) + ".drv")) << base;
  auto screens = run.screens();
  ASSERT_FALSE(screens.empty());
  expect_closing_screen(screens.back());
}

TEST_F(Manager, WaysToHaltFromTheMainMenu) {
  use_empty_dir();
  // Esc chooses the last item; a hot key in either case; the highlight moved
  // down to HALT and Enter; keys that match nothing are ignored on the way.
  for (const char* keys : {"{Esc}", "h", "H", "{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", "z9{PgDn}{Up}{Esc}"}) {
    // The directory is set up once, before the loop, so the first run starts from nothing and the
    // later ones find the files the run before them left. The added {Enter} answers the closing
    // screen.
    ProgramResult run = manager(std::string(keys) + "{Enter}");
    EXPECT_EQ(run.status, 0) << keys << run.err;
    auto screens = run.screens();
    ASSERT_FALSE(screens.empty()) << keys;
    expect_closing_screen(screens.back());
  }
}

TEST_F(Manager, AnExistingFileThatCannotBeUsedStopsTheStartWithNothingChanged) {
  use_empty_dir();
  fs::create_directory(path("ralph.drv"));
  // Opening a FIFO for reading normally blocks until a writer appears, so a start that opened the
  // file before looking at its type could hang here.
  ASSERT_EQ(mkfifo(path("alice.drv").c_str(), 0644), 0);
  ProgramResult run = manager("{Screen}x");
  EXPECT_EQ(run.status, 1) << run.err;
  auto screens = run.screens();
  ASSERT_FALSE(screens.empty());
  // Row 2 has to name ralph.drv although alice.drv is not a plain file either.
  EXPECT_EQ(screen_row(screens[0], 2), "Cannot use ralph.drv: not a plain file");
  EXPECT_EQ(screen_row(screens[0], 3), "Press any key");
  // Nothing was created, the missing files neither; only the session's lock.
  EXPECT_EQ(names_in_dir(), (std::vector<std::string>{"alice.drv", "ralph.drv", "zolk.lock"}));
}

TEST_F(Manager, AFailedWriteKeepsWhatStoodThereAndTheClosingScreenSaysSo) {
  use(sample_sources());
  fs::create_directory(path("norton.out"));
  // The file inside keeps the directory from being removed by a plain remove or replaced by a
  // rename, and its byte shows later that the content survived.
  write("norton.out/kept", {7});
  ProgramResult run = manager("{Enter}");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write norton.out"), std::string::npos) << run.err;
  auto screens = run.screens();
  ASSERT_FALSE(screens.empty());
  const std::string& closing = screens.back();
  expect_closing_screen(closing);
  EXPECT_EQ(from_column(screen_row(closing, 20), 56), "File error detected");
  EXPECT_EQ(from_column(screen_row(closing, 21), 56), "Not reccommended copying");
  EXPECT_TRUE(fs::is_directory(path("norton.out")));
  EXPECT_EQ(bytes("norton.out/kept"), Bytes{7});
  // No temporary file is left beside it.
  for (const std::string& name : names_in_dir()) EXPECT_EQ(name.find("norton.out."), std::string::npos) << name;
}

TEST_F(Manager, ALeftoverThatCannotBeRemovedIsReportedOnTheClosingScreen) {
  use(sample_sources());
  // A stale "cramdon.out" that stays would be copied with the fresh files.
  std::filesystem::create_directory(path("cramdon.out"));
  // With a file in it the directory is not empty, so a plain remove of cramdon.out fails.
  write("cramdon.out/kept", {1});
  ProgramResult run = manager("h{Enter}");
  // The exit status stays 0 here, unlike after a failed write of norton.out, which gives 1; the
  // two cases share the text on the closing screen.
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(from_column(screen_row(screens.back(), 20), 56), "File error detected");
}

// Each case holds one record more than the limit, 1001 against 1000 and 201 against 200, so it
// tests the exact edge.
TEST_F(Manager, RefusesTablesItCannotWriteBackWhole) {
  struct Case {
    const char* file;
    std::size_t records, size;
    const char* message;
  };
  const Case cases[] = {
      {"ralph.drv", 1001, RouteStopRecord::size, "ralph.drv holds 1001 records; at most 1000 can be edited."},
      {"alice.drv", 201, ScheduleRecord::size, "alice.drv holds 201 records; at most 200 can be edited."},
  };
  for (const Case& c : cases) {
    use_empty_dir();
    // The length is a whole number of records, so it is the count that gets refused and not a
    // broken file size. Record n starts at byte n * size, where the loop sets its first byte to 1.
    Bytes content(c.records * c.size, 0);
    for (std::size_t n = 0; n < c.records; ++n) content[n * c.size] = 1;  // a route or line byte
    write(c.file, content);
    ProgramResult run = manager("{Screen}x");
    EXPECT_EQ(run.status, 1) << c.file << run.err;
    auto screens = run.screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_NE(screens[0].find(c.message), std::string::npos) << screens[0];
    // The refusal must come before any output is written, including the copies of tables that are
    // not too large.
    EXPECT_FALSE(exists("ralph.out")) << c.file;
    EXPECT_FALSE(exists("alice.out")) << c.file;
    EXPECT_FALSE(exists("trixie.out")) << c.file;
    EXPECT_EQ(bytes(c.file), content);
    drop_dir();
  }
}

TEST_F(Manager, CheckOutNamesTheCopiesAndWhatIsWrongInThem) {
  use(sample_sources());
  // "t" opens Time Edit for route 47, and the final "h" and {Enter} halt and close. Afterwards
  // alice.out holds two schedules, route 1 followed by route 47.
  ProgramResult run = manager("t47{Enter}100{Enter}0{Enter}y15{Enter}yh{Enter}");
  ASSERT_EQ(run.status, 0) << run.err;
  // Runs zolkdata's check inside the session's directory, so "." means the files dbmanager has
  // just written.
  auto check = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "check");
    return run_program(program_path("zolkdata"), arguments, {}, dir_);
  };
  // No commit wrote "cramdon.out": "cramdon.drv" stands in.
  ProgramResult clean = check({"--out", "."});
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_EQ(clean.out, ".: no problems\n");

  Bytes schedules = bytes("alice.out");
  // The rotation below swaps the records only if there are exactly two; with fewer, its middle
  // position could lie past the end.
  ASSERT_EQ(schedules.size(), 2 * ScheduleRecord::size);
  // Turns the order 1, 47 into 47, 1 without changing a byte inside either record. The sort order
  // is then what is wrong, and check must blame record 2.
  std::rotate(schedules.begin(), schedules.begin() + ScheduleRecord::size, schedules.end());
  write("alice.out", schedules);
  ProgramResult planted = check({"--out", "."});
  EXPECT_EQ(planted.status, 1);
  EXPECT_NE(planted.out.find("alice.out record 2 route: \"1\" sorts before \"47\" of record 1"), std::string::npos)
      << planted.out;
  // The working set itself is untouched and sound.
  EXPECT_EQ(check({"."}).status, 0);
}

TEST_F(Manager, AnsweringHelpAndVersion) {
  use_empty_dir();
  ProgramResult help = run_program(program_path("dbmanager"), {"--help"}, {}, dir_);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: dbmanager"), std::string::npos);
  EXPECT_NE(help.out.find("never     writes ralph.drv, norton.drv or alice.drv"), std::string::npos);
  ProgramResult version = run_program(program_path("dbmanager"), {"--version"}, {}, dir_);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "dbmanager (ZOLK) 12.5\n");
  // An ordinary start in an empty directory creates data files and zolk.lock; answering these
  // options must leave none of them.
  EXPECT_TRUE(names_in_dir().empty());
}

}  // namespace
}  // namespace zolk::testing

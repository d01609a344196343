// The bus time editor and the stop-name viewer of dbmanager, run in scripted
// mode on small fixtures; "alice.out" read back as records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "common/records.h"
#include "tests/manager_session.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

// Plays scripted keys into dbmanager and checks two of its parts: the bus time editor, by its
// screens and the schedules it leaves in alice.out, and the stop-name viewer, by the names on each
// page. Each {Screen} in a key string captures one screen, and tests index the captures in that
// order. The editor asks for the route, last bus, last Saturday bus, Sunday service, headway and
// commit, so a key string must answer in that sequence. Tests end the session with h{Enter} before
// they read alice.out, while alice.drv stays as the input to compare with.
class Editing : public ManagerSession {
 protected:
  void SetUp() override { use(sample_sources()); }
  std::vector<ScheduleRecord> schedules_out() const { return records<ScheduleRecord>("alice.out"); }
  // Keeps the order of the file, so comparing the result with a list checks where each route was
  // placed as well as which routes exist.
  std::vector<std::string> routes_out() const {
    std::vector<std::string> routes;
    for (const auto& s : schedules_out()) routes.push_back(s.route.str());
    return routes;
  }
};

// Expected values in the form the editor takes them: times are clock digits without AM or PM, such
// as 1230 or 645. A last_saturday_bus of 0 means no Saturday service, sunday_service is 1 for yes
// and 0 for no, and headway is in minutes.
struct Schedule {
  const char* route;
  int last_bus, last_saturday_bus, sunday_service, headway;
};

// Uses EXPECT rather than ASSERT, so one wrong field doesn't hide the others. The route is added
// to the messages because several schedules may be checked in one test.
void expect_schedule(const ScheduleRecord& record, const Schedule& expected) {
  EXPECT_EQ(record.route, expected.route);
  EXPECT_EQ(record.last_bus, expected.last_bus) << expected.route;
  EXPECT_EQ(record.last_saturday_bus, expected.last_saturday_bus) << expected.route;
  EXPECT_EQ(record.sunday_service, expected.sunday_service) << expected.route;
  EXPECT_EQ(record.headway, expected.headway) << expected.route;
}

// These two must agree with what sample_sources() builds: tests use them to show that a route they
// didn't change came through untouched.
const Schedule route_1 = {"1", 115, 1245, 1, 10};
const Schedule route_47 = {"47", 1230, 645, 0, 20};

TEST_F(Editing, ShowsARouteAndCommitsEveryValueChanged) {
  ProgramResult run = manager("t47{Enter}{Screen}100{Enter}{Screen}0{Enter}{Screen}y{Screen}15{Enter}{Screen}y{Screen}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  // Six {Screen} marks give seven pieces, because what follows the last mark, up to the program's
  // end, counts as one too.
  ASSERT_EQ(screens.size(), 7u);
  const std::string& shown = screens[0];
  // The box corner takes three bytes in UTF-8, hence substr(0, 3) for a single character.
  EXPECT_EQ(from_column(screen_row(shown, 6), 29).substr(0, 3), "╔");
  EXPECT_EQ(from_column(screen_row(shown, 8), 34).substr(0, 19), "The No. 47         ");
  EXPECT_EQ(from_column(screen_row(shown, 10), 31).substr(0, 7), "Central");
  EXPECT_EQ(from_column(screen_row(shown, 11), 31).substr(0, 5), " -to-");
  EXPECT_EQ(from_column(screen_row(shown, 12), 31).substr(0, 13), "Dudley Square");
  EXPECT_EQ(from_column(screen_row(shown, 13), 31).substr(0, 22), std::string(22, '-'));
  EXPECT_EQ(from_column(screen_row(shown, 14), 31).substr(0, 18), "Last bus : 1230 AM");
  EXPECT_EQ(from_column(screen_row(shown, 15), 31).substr(0, 17), "Last Sat.: 645 PM");
  EXPECT_EQ(from_column(screen_row(shown, 17), 31).substr(0, 22), "NO SERVICE Sun/Holiday");
  EXPECT_EQ(from_column(screen_row(shown, 18), 31).substr(0, 21), "Time between:  20 Min");
  EXPECT_EQ(from_column(screen_row(shown, 16), 60), "BUS INFO DATA ENTRY");
  EXPECT_EQ(from_column(screen_row(shown, 17), 60), "number 1 to 1260");
  EXPECT_EQ(from_column(screen_row(shown, 18), 60), "Last bus?:");
  EXPECT_EQ(from_column(screen_row(screens[1], 18), 60), "last sat bus:");
  EXPECT_EQ(from_column(screen_row(screens[2], 17), 60), "Sat, sun,holidays");
  EXPECT_EQ(from_column(screen_row(screens[2], 18), 60), "<Y>es  <N>o");
  EXPECT_EQ(from_column(screen_row(screens[3], 17), 60), "TIME BETWEEN? (1-100");
  EXPECT_EQ(from_column(screen_row(screens[4], 17), 60), "Commit? <Y> <N> ?");
  // Back in the main menu after the commit.
  EXPECT_EQ(from_column(screen_row(screens[5], 10), 55), "ZOLK BASE MAIN MENU");

  auto schedules = schedules_out();
  ASSERT_EQ(schedules.size(), 2u);
  expect_schedule(schedules[0], route_1);
  // The answers in the order typed: 100 for the last bus, 0 for no Saturday bus, y stored as 1 for
  // Sunday, then 15 minutes. The final y commits them.
  expect_schedule(schedules[1], {"47", 100, 0, 1, 15});
  // Editing times must not produce a stop-name file.
  EXPECT_FALSE(fs::exists(path("cramdon.out")));
}

TEST_F(Editing, ThePlannerShowsTheNewTimesOnceTheCopiesAreTaken) {
  ProgramResult run = manager("t47{Enter}1145{Enter}630{Enter}y25{Enter}yh{Enter}");
  ASSERT_EQ(run.status, 0) << run.err;
  // The output set has to pass the check before it replaces the planner's input.
  ASSERT_EQ(zolkdata({"check", "--out", "."}).status, 0);
  // The .drv files already exist from the fixture, so without overwrite_existing the copy would
  // fail. No cramdon file is in the list, as a time edit writes none.
  for (const char* base : {"ralph", "norton", "alice"})
    fs::copy_file(path(std::string(base) + ".out"), path(std::string(base) + ".drv"), fs::copy_options::overwrite_existing);
  ProgramResult planner = run_program(program_path("planner"), {}, {{"ZOLK_KEYS", "{Alt-M}b47{Enter}{Screen}{Alt-X}"}}, dir_);
  EXPECT_EQ(planner.status, 0) << planner.err;
  auto screens = planner.screens();
  ASSERT_FALSE(screens.empty());
  EXPECT_NE(screens[0].find("Last run : 1145 PM"), std::string::npos) << screens[0];
  EXPECT_NE(screens[0].find("Last Sat.: 630 PM"), std::string::npos) << screens[0];
  EXPECT_NE(screens[0].find("Time between:  25 Min"), std::string::npos) << screens[0];
}

TEST_F(Editing, ANewRouteTakesItsPlaceInRouteOrder) {
  // Two entries in one session: route 10, then c1 typed in lower case, which is expected back as
  // C1.
  ProgramResult run = manager("t10{Enter}{Screen}1130{Enter}1000{Enter}n20{Enter}y" "tc1{Enter}{Screen}645{Enter}0{Enter}n30{Enter}y" "h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 2u);
  // No record to show: the entry window alone, saying the route is new.
  EXPECT_EQ(screen_row(screens[0], 8).find("The No."), std::string::npos);
  EXPECT_EQ(from_column(screen_row(screens[0], 16), 60), "BUS INFO DATA ENTRY");
  EXPECT_EQ(from_column(screen_row(screens[0], 17), 60), "New Route");
  // Route 10 has to land between 1 and 47, not at the end where it was typed, and C1 after the
  // numbers.
  EXPECT_EQ(routes_out(), (std::vector<std::string>{"1", "10", "47", "C1"}));
  auto schedules = schedules_out();
  ASSERT_EQ(schedules.size(), 4u);
  expect_schedule(schedules[1], {"10", 1130, 1000, 0, 20});
  expect_schedule(schedules[3], {"C1", 645, 0, 0, 30});
}

TEST_F(Editing, ACommuterRailLineShowsNoNumberLineAndNoWeekendService) {
  // The line is first committed, then opened again as C1 in the same session, so the screen shows
  // values held by the running program, before h ends it. Esc leaves that second edit.
  ProgramResult run = manager("tc1{Enter}645{Enter}0{Enter}n30{Enter}y" "tC1{Enter}{Screen}{Esc}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 1u);
  const std::string& shown = screens[0];
  // The row where a bus route has "The No. 47" must be blank for this line.
  EXPECT_EQ(from_column(screen_row(shown, 8), 30).substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(from_column(screen_row(shown, 10), 31).substr(0, 13), "South Station");
  EXPECT_EQ(from_column(screen_row(shown, 12), 31).substr(0, 8), "Franklin");
  EXPECT_EQ(from_column(screen_row(shown, 14), 31).substr(0, 17), "Last bus : 645 PM");
  // Saturday 0 and Sunday n together give one joint notice over two rows, instead of a Saturday
  // time and a separate Sunday notice.
  EXPECT_EQ(from_column(screen_row(shown, 15), 31).substr(0, 10), "NO SERVICE");
  EXPECT_EQ(from_column(screen_row(shown, 16), 31).substr(0, 19), "Sat,Sun or Holidays");
}

TEST_F(Editing, DeclinedOrAbandonedValuesAreNeverWritten) {
  // 47 declined, a new route 10 declined, 1 given up at each step; then 1 committed.
  ProgramResult run = manager(
      "t47{Enter}100{Enter}0{Enter}y15{Enter}n"
      "t10{Enter}1130{Enter}1000{Enter}n20{Enter}n"
      "t1{Enter}{Enter}"
      "t1{Enter}300{Enter}{Esc}"
      "t1{Enter}300{Enter}400{Enter}{Esc}"
      "t1{Enter}300{Enter}400{Enter}y{Enter}"
      "t{Enter}"
      "t1{Enter}200{Enter}300{Enter}y5{Enter}f"
      "h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto schedules = schedules_out();
  ASSERT_EQ(schedules.size(), 2u);
  expect_schedule(schedules[0], {"1", 200, 300, 1, 5});
  expect_schedule(schedules[1], route_47);
}

TEST_F(Editing, BadAnswersAreNamedAndTheOldValuesKept) {
  // to_prompt holds the good answers that lead to the question under test, answer is the bad one,
  // and complaint is the notice expected for it.
  struct Case {
    const char* to_prompt;
    const char* answer;
    const char* complaint;
  };
  // The limits are tried from just outside: 0 and 1261 for the last bus, 0 and 101 for the
  // headway. Zero is refused for the last bus but is a valid Saturday answer, so that question is
  // tried with -5 and 1300.
  const Case cases[] = {
      {"", "abc", "Last bus: a time 1 to 1260"},
      {"", "0", "Last bus: a time 1 to 1260"},
      {"", "1261", "Last bus: a time 1 to 1260"},
      {"", "12x", "Last bus: a time 1 to 1260"},
      {"100{Enter}", "-5", "Saturday: 0 or 1 to 1260"},
      {"100{Enter}", "1300", "Saturday: 0 or 1 to 1260"},
      {"100{Enter}0{Enter}y", "0", "Time between: 1 to 100"},
      {"100{Enter}0{Enter}y", "101", "Time between: 1 to 100"},
      {"100{Enter}0{Enter}y", "x", "Time between: 1 to 100"},
  };
  for (const Case& c : cases) {
    // The notice, then the question again, given up with Esc.
    ProgramResult run = manager(std::string("t47{Enter}") + c.to_prompt + c.answer + "{Enter}{Screen}{Enter}{Screen}{Esc}h{Enter}");
    EXPECT_EQ(run.status, 0) << c.answer << run.err;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), 2u) << c.answer;
    std::string complaint = c.complaint;
    // One character more than the complaint is compared and must be a space, so a longer notice
    // that merely starts the same way fails.
    EXPECT_EQ(from_column(screen_row(screens[0], 11), 27).substr(0, complaint.size() + 1), complaint + " ") << c.answer;
    EXPECT_EQ(from_column(screen_row(screens[0], 13), 27).substr(0, 17), "Enter to Continue");
    // Leaving by Esc after a bad answer must give a byte-for-byte copy of the input, including the
    // good answers typed before it.
    EXPECT_EQ(bytes("alice.out"), bytes("alice.drv")) << c.answer;
  }
  // A good answer after a bad one goes on.
  ProgramResult run = manager("t47{Enter}abc{Enter}{Enter}100{Enter}0{Enter}y15{Enter}yh{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto schedules = schedules_out();
  ASSERT_EQ(schedules.size(), 2u);
  expect_schedule(schedules[1], {"47", 100, 0, 1, 15});
}

TEST_F(Editing, AFullScheduleTableTakesNoNewRoute) {
  Bytes table;
  // Routes 100 to 299 make exactly 200 records, the number the notice names as full. All have
  // three digits, so they are in order both as numbers and as text.
  for (int n = 100; n < 300; ++n) {
    ScheduleRecord record;
    record.route = std::to_string(n);
    record.last_bus = 1000;
    record.headway = 10;
    Bytes encoded(ScheduleRecord::size);
    record.encode(encoded.data());
    table.insert(table.end(), encoded.begin(), encoded.end());
  }
  write("alice.drv", table);
  // Route 5 is new and must be refused; route 150 is in the table and must still open. Neither
  // changes anything, so the output must equal the table written above.
  ProgramResult run = manager("t5{Enter}{Screen}{Enter}t150{Enter}{Screen}{Esc}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 2u);
  EXPECT_NE(screens[0].find("Schedule table full (200)"), std::string::npos) << screens[0];
  // An existing route can still be edited.
  EXPECT_EQ(from_column(screen_row(screens[1], 8), 34).substr(0, 11), "The No. 150");
  EXPECT_EQ(bytes("alice.out"), table);
}

TEST_F(Editing, EveryScheduleIsCopiedWhateverTheRouteStopsHold) {
  // With both route stop files empty, no route has stops, yet the schedules must be copied whole:
  // they must not be filtered by the routes that have stops.
  write("ralph.drv", {});
  write("norton.drv", {});
  ProgramResult run = manager("h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(routes_out(), (std::vector<std::string>{"1", "47"}));
  EXPECT_EQ(bytes("alice.out"), bytes("alice.drv"));
}

class Viewer : public ManagerSession {};

TEST_F(Viewer, PagesThroughTheFixedNamesWithTheFiftyFirst) {
  use_empty_dir();
  std::string keys = "v{Screen}";
  // Seven PgDn presses for seven pages: the first six reach the last page and the seventh tries to
  // go past it.
  for (int page = 0; page < 7; ++page) keys += "{PgDn}{Screen}";
  ProgramResult run = manager(keys + "{Esc}{Screen}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_EQ(screens.size(), 10u);
  const std::string& first = screens[0];
  EXPECT_EQ(from_column(screen_row(first, 3), 30), "ZOLK ALL STOPNAMES");
  EXPECT_EQ(from_column(screen_row(first, 5), 30), "PgeUp   PgDn   Esc=exit");
  // The frame runs from row 10 to row 21, which leaves ten rows inside: the down row, the up row
  // and eight names.
  EXPECT_EQ(from_column(screen_row(first, 10), 20).substr(0, 3), "╔");
  EXPECT_EQ(from_column(screen_row(first, 21), 52).substr(0, 3), "╝");
  EXPECT_EQ(from_column(screen_row(first, 11), 21).substr(0, 13), " -- down --  ");
  EXPECT_EQ(from_column(screen_row(first, 12), 21).substr(0, 13), " --  up  --  ");

  std::vector<std::string> all;
  for (int page = 0; page < 7; ++page) {
    auto names = page_names(screens[static_cast<std::size_t>(page)]);
    // 51 names at eight a page fill six pages, 6 * 8 = 48, and leave three for the seventh.
    EXPECT_EQ(names.size(), page < 6 ? 8u : 3u) << page;
    all.insert(all.end(), names.begin(), names.end());
  }
  EXPECT_EQ(all.size(), 51u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  // A set drops duplicates, so 51 here means that no name was shown twice.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 51u);
  EXPECT_NE(std::find(all.begin(), all.end(), "orient heights"), all.end());
  EXPECT_EQ((std::vector<std::string>(all.begin(), all.begin() + 3)),
            (std::vector<std::string>{"airport", "allston street", "arlington"}));
  // PgDn on the last page keeps it; Esc goes back to the main menu.
  EXPECT_EQ(page_names(screens[7]), page_names(screens[6]));
  EXPECT_EQ(from_column(screen_row(screens[8], 10), 55), "ZOLK BASE MAIN MENU");
}

TEST_F(Viewer, EnterTurnsThePageTheHighlightedRowSays) {
  use_empty_dir();
  // The highlight starts on the down row, so two Enters go to pages two and three. Down then Enter
  // goes back to page two. Up, Down, Down ends on the up row, since the second Down has nowhere to
  // go, and Enter gives page one; PgDn and PgUp then cancel out.
  ProgramResult run = manager("v{PgUp}{Screen}{Enter}{Screen}{Enter}{Screen}{Down}{Enter}{Screen}{Up}{Down}{Down}{Enter}{Screen}{PgDn}{PgUp}{Screen}{Esc}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 6u);
  auto first = page_names(screens[0]);
  auto second = page_names(screens[1]);
  auto third = page_names(screens[2]);
  EXPECT_EQ(first.front(), "airport");  // PgUp on the first page keeps it
  EXPECT_NE(second, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(page_names(screens[3]), second);  // the up row, Enter
  EXPECT_EQ(page_names(screens[4]), first);   // Down stays on the up row
  EXPECT_EQ(page_names(screens[5]), first);
}

TEST_F(Viewer, TheMouseClicksAndMovesAsTheKeysDo) {
  // No "tdir.cfg": the mouse is wanted.
  use_empty_dir();
  // Click acts as Enter, MouseDown as Down and RightClick as Esc: forward one page, back by the up
  // row, then out to the main menu.
  ProgramResult run = manager("v{Screen}{Click}{Screen}{MouseDown}{Click}{Screen}{RightClick}{Screen}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 4u);
  EXPECT_NE(page_names(screens[1]), page_names(screens[0]));
  EXPECT_EQ(page_names(screens[2]), page_names(screens[0]));
  EXPECT_EQ(from_column(screen_row(screens[3], 10), 55), "ZOLK BASE MAIN MENU");
}

TEST_F(Viewer, ListsAStopOfSeveralRoutesOnceAmongTheFixedNames) {
  use(sample_sources());
  std::string keys = "v";
  // Eight captures are just enough: 59 names fill seven pages of eight and leave three on the
  // eighth.
  for (int page = 0; page < 8; ++page) keys += "{Screen}{PgDn}";
  ProgramResult run = manager(keys + "{Esc}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> all;
  auto screens = run.screens();
  // The bound page + 1 leaves out the last piece, which is the output after the viewer was left
  // and not a page.
  for (std::size_t page = 0; page + 1 < screens.size(); ++page) {
    auto names = page_names(screens[page]);
    // PgDn on the last page shows it again, so a page that starts like the equally long tail of
    // the names gathered so far is a repeat. Without this stop a shorter list would have its last
    // page counted twice. The index can't go below zero, because no page holds more names than the
    // full ones before it.
    if (!all.empty() && !names.empty() && names.front() == all[all.size() - names.size()]) break;  // the last page again
    all.insert(all.end(), names.begin(), names.end());
  }
  EXPECT_EQ(std::count(all.begin(), all.end(), "dudley square"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "central"), 1);
  EXPECT_NE(std::find(all.begin(), all.end(), "brookline street"), all.end());
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(all.size(), 51u + 8u);  // the fixed names and the eight stops of the routes
}

}  // namespace
}  // namespace zolk::testing

// The prompts, notices and one-key questions of dbmanager, run in scripted
// mode on the sample fixture: the screen before a wrong answer, with its
// notice and after it, what the names of stops and points may be, and the
// keys that end the program wherever it asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records.h"
#include "tests/manager_session.h"
#include "tests/notice_box.h"

namespace zolk::testing {
namespace {

// Columns `from` to `to` of a printed row, padded with blanks.
std::string columns(const std::string& row, int from, int to) {
  std::string text = from_column(row, from);
  std::string kept;
  std::size_t at = 0;
  for (int column = from; column <= to; ++column) {
    if (at >= text.size()) {
      kept += ' ';
      continue;
    }
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    kept += text.substr(at, end - at);
    at = end;
  }
  return kept;
}

// Alt-X in a field ends the run through the closing screen, which takes the last key.
const std::string end_run = "{Alt-X}{Enter}";

class Prompts : public ManagerSession {
 protected:
  void SetUp() override { use(sample_sources()); }
};

// A question whose answer is refused, the field where it is typed (screen
// column and row), and a right answer to it.
struct Question {
  const char* name;
  const char* reach;  // the keys that open the question
  const char* wrong;
  const char* complaint;
  int column, row;
  const char* right;
};

const Question questions[] = {
    // Route numbers the copies could not hold, refused as their check would.
    {"route to edit with a blank", "e", "m e", "No blanks in a route number", 74, 21, "47"},
    {"route to edit that marks deletions", "e", "xxx", "XXX marks deleted stops", 74, 21, "47"},
    {"route of bus times with a blank", "t", "1 2", "No blanks in a route number", 66, 21, "1"},
    {"index to edit", "e47{Enter}e", "0", "Index: a number 1 to 3", 1, 24, "1"},
    {"index to delete", "e47{Enter}d", "4", "Index: a number 1 to 3", 24, 23, "1"},
    {"index to shift from", "e47{Enter}n", "x", "Index: a number 1 to 3", 25, 23, "1"},
    // Enter at the last row of the input window scrolls it.
    {"amount to shift by", "e47{Enter}n1{Enter}i", "21", "Change: a number 1 to 20", 30, 25, "5"},
    {"place of a new stop", "e47{Enter}aOak Road{Enter}m", "256", "Place: a number 1 to 255", 20, 24, "5"},
    {"area of a new stop", "e47{Enter}aOak Road{Enter}m5{Enter}", "5", "Area: a number 1 to 4", 1, 24, "2"},
    {"city of a new stop", "e47{Enter}aOak Road{Enter}m5{Enter}4{Enter}", "8", "City: a number 1 to 7", 37, 23, "3"},
    {"last bus", "t1{Enter}", "1261", "Last bus: a time 1 to 1260", 71, 18, "1130"},
    {"last Saturday bus", "t1{Enter}1130{Enter}", "9999", "Saturday: 0 or 1 to 1260", 73, 18, "1245"},
    {"time between buses", "t1{Enter}1130{Enter}1245{Enter}y", "0", "Time between: 1 to 100", 63, 18, "10"},
};

// The notice over a wrong answer goes, and the question stands as it was
// asked: the same screen, the field empty, and what is typed next in it.
TEST_F(Prompts, ARefusedAnswerPutsTheQuestionBackAsItWasAsked) {
  for (const Question& q : questions) {
    SCOPED_TRACE(q.name);
    ProgramResult run = manager(std::string(q.reach) + "{Screen}" + q.wrong + "{Enter}{Screen}{Enter}{Screen}7{Screen}" +
                                end_run);
    EXPECT_EQ(run.status, 0) << run.err;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), 4u);
    const std::string& asked = screens[0];
    const std::string& notice = screens[1];
    const std::string& again = screens[2];
    const std::string& typed = screens[3];
    EXPECT_EQ(notice_text(notice), q.complaint) << notice;
    EXPECT_TRUE(notice_frame_whole(notice)) << notice;
    EXPECT_EQ(again, asked) << "asked:\n" << asked << "again:\n" << again;
    for (int row = 1; row <= 25; ++row) {
      if (row == q.row) continue;
      EXPECT_EQ(screen_row(typed, row), screen_row(asked, row)) << "row " << row << "\n" << typed;
    }
    const std::string field_row = screen_row(typed, q.row);
    EXPECT_EQ(columns(field_row, 1, q.column - 1), columns(screen_row(asked, q.row), 1, q.column - 1)) << typed;
    EXPECT_EQ(columns(field_row, q.column, q.column + 1), "7 ") << typed;
  }
}

// After a refused answer every later step is drawn where it is without one.
TEST_F(Prompts, ARefusedAnswerLeavesTheNextStepsWhereTheyBelong) {
  for (const Question& q : questions) {
    SCOPED_TRACE(q.name);
    const std::string right = std::string(q.right) + "{Enter}{Screen}";
    // Each run from the same data: a start that finds an earlier run's copies keeps them, and says so.
    use(sample_sources());
    ProgramResult plain = manager(std::string(q.reach) + right + end_run);
    use(sample_sources());
    ProgramResult refused = manager(std::string(q.reach) + q.wrong + "{Enter}{Enter}" + right + end_run);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(refused.status, 0) << refused.err;
    ASSERT_GE(plain.screens().size(), 1u);
    ASSERT_GE(refused.screens().size(), 1u);
    EXPECT_EQ(refused.screens()[0], plain.screens()[0]) << "without a refusal:\n"
                                                         << plain.screens()[0] << "after one:\n"
                                                         << refused.screens()[0];
  }
}

// The names of points of interest and stops never meet, whichever is entered
// first, in the files or in this session.
TEST_F(Prompts, AStopNeverTakesAPointsNameNorAPointAStops) {
  // "Fenway Park" is a point of the fixture: refused at the name prompt, which
  // is asked again where it stood.
  ProgramResult added = manager("e47{Enter}a{Screen}Fenway Park{Enter}{Screen}{Enter}{Screen}Oak Road{Enter}m5{Enter}"
                                "1{Enter}3{Enter}{Esc}{Enter}h{Enter}{Enter}");
  EXPECT_EQ(added.status, 0) << added.err;
  auto screens = added.screens();
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(notice_text(screens[1]), "Already a point of interest") << screens[1];
  EXPECT_TRUE(notice_frame_whole(screens[1])) << screens[1];
  EXPECT_EQ(screens[2], screens[0]);
  std::vector<std::string> names;
  for (const StopNameRecord& record : records<StopNameRecord>("cramdon.drv")) names.push_back(record.name.str());
  EXPECT_EQ(std::count(names.begin(), names.end(), "fenway park"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "oak road"), 1);
  ProgramResult check = zolkdata({"check", "--out", "."});
  EXPECT_EQ(check.status, 0) << check.out;

  // Renaming a stop to a point's name is refused too; giving up keeps the stop.
  Bytes stops_before = bytes("ralph.drv");
  ProgramResult edited = manager("e47{Enter}e2{Enter}Symphony Hall{Enter}{Screen}{Enter}{Enter}{Esc}h{Enter}");
  EXPECT_EQ(edited.status, 0) << edited.err;
  ASSERT_GE(edited.screens().size(), 1u);
  EXPECT_EQ(notice_text(edited.screens()[0]), "Already a point of interest") << edited.screens()[0];
  EXPECT_EQ(bytes("ralph.out"), stops_before);

  // A stop added in this session, not yet in any copy, is no point's name.
  Bytes points_before = bytes("charlie.drv");
  ProgramResult point = manager("e47{Enter}aElm Road{Enter}m5{Enter}1{Enter}3{Enter}{Esc}{Enter}"
                                "pelm road{Enter}{Screen}{Enter}h{Enter}{Enter}");
  EXPECT_EQ(point.status, 0) << point.err;
  ASSERT_GE(point.screens().size(), 1u);
  EXPECT_EQ(notice_text(point.screens()[0]), "Cannot be a bus or rail stop") << point.screens()[0];
  EXPECT_EQ(bytes("charlie.drv"), points_before);
}

// A deleted point's name is free for a stop.
TEST_F(Prompts, ADeletedPointsNameIsFreeForAStop) {
  ProgramResult run = manager("dfenway park{Enter}e47{Enter}aFenway Park{Enter}m5{Enter}1{Enter}3{Enter}{Esc}{Enter}"
                              "h{Enter}{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  bool stored = false;
  for (const StopNameRecord& record : records<StopNameRecord>("cramdon.drv")) stored |= record.name == "fenway park";
  EXPECT_TRUE(stored);
  ProgramResult check = zolkdata({"check", "--out", "."});
  EXPECT_EQ(check.status, 0) << check.out;
}

// Alt-X and F6 end the program at every question, those answered by one key
// included, through the closing screen, which commits a changed route first.
TEST_F(Prompts, AltXAndF6EndTheProgramAtEveryQuestion) {
  struct Case {
    const char* question;
    const char* reach;
  };
  const Case cases[] = {
      {"main menu", ""},
      {"route menu", "e47{Enter}"},
      {"end mark of a new stop", "e47{Enter}aOak Road{Enter}"},
      {"end mark of a stop", "e47{Enter}e1{Enter}{Enter}"},
      {"increment or decrement", "e47{Enter}n1{Enter}"},
      {"no stops to delete", "e99{Enter}d"},
      {"files updated", "e47{Enter}n1{Enter}i1{Enter}{Esc}"},
      {"Saturday and Sunday", "t1{Enter}1130{Enter}1245{Enter}"},
      {"commit", "t1{Enter}1130{Enter}1245{Enter}y10{Enter}"},
      {"a notice", "e47{Enter}e0{Enter}"},
      {"stop names", "v"},
  };
  for (const Case& c : cases) {
    for (const char* key : {"{Alt-X}", "{F6}"}) {
      SCOPED_TRACE(std::string(c.question) + " " + key);
      use(sample_sources());
      // A deleted stop first, so that the commit on the way out shows.
      ProgramResult run = manager(std::string("e47{Enter}d2{Enter}{Esc}{Enter}") + c.reach + key + "{Enter}");
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      ASSERT_FALSE(run.screens().empty());
      EXPECT_EQ(screen_row(run.screens().back(), 24), "Press any key to finish now....") << run.screens().back();
      EXPECT_TRUE(exists("cramdon.out"));
      EXPECT_EQ(records<RouteStopRecord>("ralph.out").size(), records<RouteStopRecord>("ralph.drv").size() - 1);
    }
  }
}

// Every line a run says on stderr is said once, also when the closing screen
// waits for a key that a script no longer holds.
TEST_F(Prompts, EachLineOnStderrIsSaidOnce) {
  const std::string ran_out = "dbmanager: the key script ran out while the program waited for input\n";
  ProgramResult at_prompt = manager("e47{Enter}");
  EXPECT_EQ(at_prompt.status, 3);
  EXPECT_EQ(at_prompt.err, ran_out);

  ProgramResult at_menu = manager("");
  EXPECT_EQ(at_menu.status, 3);
  EXPECT_EQ(at_menu.err, ran_out);

  std::filesystem::remove(path("norton.out"));
  std::filesystem::create_directory(path("norton.out"));
  ProgramResult failed = manager("");
  EXPECT_EQ(failed.status, 3);
  EXPECT_EQ(failed.err, ran_out + "dbmanager: cannot write norton.out (error 5)\n");
  ProgramResult failed_and_closed = manager("{Enter}");
  EXPECT_EQ(failed_and_closed.status, 1);
  EXPECT_EQ(failed_and_closed.err, "dbmanager: cannot write norton.out (error 5)\n");
}

}  // namespace
}  // namespace zolk::testing

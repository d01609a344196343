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

namespace zolk::testing {
namespace {

class Prompts : public ManagerSession {
 protected:
  void SetUp() override { use(sample_sources()); }
};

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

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

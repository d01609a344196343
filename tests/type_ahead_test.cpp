// Type-ahead as a rider and a maintainer use it: characters typed into a pick
// list of the planner's menu, or into dbmanager's stop-name viewer, go to the
// first entry that starts with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixture.h"
#include "tests/manager_session.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

// All Stops: these five stops among the fifty fixed station names, seven
// pages; "zoo entrance" is the last entry of the last.
FixtureSources network() {
  return {
      {"routes/21.txt",
       "oak square | Allston Brighton\nparkman street | Dorchester\nparkland road | Dorchester\n"
       "quarry street | Quincy\nzoo entrance | Dorchester\n"},
  };
}

bool shows(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

struct Case {
  const char* name;
  const char* keys;    // typed into the list as it opens
  const char* picked;  // what Enter then puts on the request line; "" when it picks nothing
};

// Without a pause or Backspace, "zoo" would find the last page.
const std::vector<Case> cases = {
    {"a letter", "q", "quarry street"},
    {"either case", "OAK", "oak square"},
    {"several letters", "parkm", "parkman street"},
    {"a prefix on a later page", "zoo", "zoo entrance"},
    {"a pause starts afresh", "zo{Pause}o", "oak square"},
    {"Backspace starts afresh", "zo{Bksp}o", "oak square"},
    {"a slip is let go", "parkx", "parkland road"},
    {"no match", "x", ""},
};

class TypeAheadTest : public ManagerSession {
 protected:
  void SetUp() override { use(network()); }
};

TEST_F(TypeAheadTest, AllStopsGoesToTheFirstStopThatStartsWithWhatWasTyped) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Metro, All Stops; the keys; then Enter on the highlight.
    ProgramResult run = run_program(program_path("planner"), {},
                                    {{"ZOLK_KEYS", std::string("{Alt-M}{Enter}{Up}{Enter}") + c.keys +
                                                       "{Screen}{Enter}{Screen}{Alt-X}"}},
                                    dir_);
    EXPECT_EQ(run.status, 0) << run.err;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), 2u);
    // The start field, without what stands to its right.
    std::string request = from_column(screen_row(screens[1], 24), 6).substr(0, 46);
    request.erase(request.find_last_not_of(' ') + 1);
    if (*c.picked == '\0') {
      // The highlight stayed on the down row, whose Enter turned the page.
      EXPECT_TRUE(shows(page_names(screens[0]), "airport")) << screens[0];
      EXPECT_FALSE(shows(page_names(screens[1]), "airport")) << screens[1];
      EXPECT_EQ(request, "WHERE STARTING:");
      continue;
    }
    EXPECT_TRUE(shows(page_names(screens[0]), c.picked)) << screens[0];
    EXPECT_EQ(request, std::string("WHERE STARTING: ") + c.picked);
  }
}

TEST_F(TypeAheadTest, TheStopNameViewerTurnsToThePageOfTheFirstMatch) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramResult run = manager(std::string("v") + c.keys + "{Screen}{Esc}h{Enter}");
    EXPECT_EQ(run.status, 0) << run.err;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), 1u);
    const auto names = page_names(screens[0]);
    EXPECT_TRUE(shows(names, *c.picked == '\0' ? "airport" : c.picked)) << screens[0];
    // Only the page changed: the frame and its page rows stand as before.
    EXPECT_EQ(from_column(screen_row(screens[0], 11), 21).substr(0, 13), " -- down --  ");
    EXPECT_EQ(from_column(screen_row(screens[0], 12), 21).substr(0, 13), " --  up  --  ");
    EXPECT_EQ(from_column(screen_row(screens[0], 3), 30), "ZOLK ALL STOPNAMES");
  }
  // dbmanager's own fixed name is found too.
  ProgramResult run = manager("vorient{Screen}{Esc}h{Enter}");
  ASSERT_FALSE(run.screens().empty());
  EXPECT_TRUE(shows(page_names(run.screens()[0]), "orient heights")) << run.screens()[0];
}

}  // namespace
}  // namespace zolk::testing

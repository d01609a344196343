// planner --json: the command-line trip's answer for scripts, read back with
// jq as a script reads it, on a small fixture and on the bundled data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/fixture.h"
#include "tests/program_run.h"
#include "tools/data_source.h"

namespace zolk::testing {
namespace {

// The members a script reads, in one line: whether it was found, the
// message, each end's kind and name, the suggestions, and the legs.
const std::string summary =
    "[.found, .message, .from.kind, .from.found, .to.kind, .to.found, .suggestions,"
    " [.legs[] | [.mode, (.route // .line), .board, .alight, (.toward // .stops)]]]";

class JsonAnswer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixture_ = make_fixture_dir(sample_sources());
    bundled_ = make_temp_dir();
    const char* source = std::getenv("ZOLK_SOURCE");
    if (source == nullptr || !build_data_dir(std::string(source) + "/data/boston", bundled_).empty())
      bundled_.clear();
    scratch_ = make_temp_dir();
  }
  static void TearDownTestSuite() {
    remove_fixture_dir(fixture_);
    remove_fixture_dir(bundled_);
    remove_fixture_dir(scratch_);
  }
  void SetUp() override {
    if (run_program("/usr/bin/env", {"jq", "--version"}, {}, scratch_).status != 0)
      GTEST_SKIP() << "jq is not installed (.ci/install-deps installs it)";
    ASSERT_FALSE(fixture_.empty());
    ASSERT_FALSE(bundled_.empty()) << "the bundled data does not build";
  }

  static std::vector<std::string> trip(const std::string& from, const std::string& to) {
    return {"from", from, "to", to};
  }
  static ProgramResult answer(const std::string& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> with = {"--json"};
    with.insert(with.end(), arguments.begin(), arguments.end());
    return run_program(program_path("planner"), with, {}, dir);
  }
  // What jq makes of the JSON with the filter (-r: strings as they are); a
  // JSON text that jq cannot read fails the test.
  static std::string jq(const std::string& json, const std::string& filter, const char* mode = "-c") {
    const std::string file = scratch_ + "/answer.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << json;
    ProgramResult run = run_program("/usr/bin/env", {"jq", mode, filter, file}, {}, scratch_);
    EXPECT_EQ(run.status, 0) << "jq cannot read:\n" << json << run.err;
    if (!run.out.empty() && run.out.back() == '\n') run.out.pop_back();
    return run.out;
  }
  static std::string fixture_, bundled_, scratch_;
};
std::string JsonAnswer::fixture_, JsonAnswer::bundled_, JsonAnswer::scratch_;

TEST_F(JsonAnswer, TellsTheTripItsLegsAndItsFailure) {
  struct Case {
    const char* what;
    const std::string* dir;
    const char* from;
    const char* to;
    const char* summary;
  };
  const Case cases[] = {
      {"a subway ride", &fixture_, "harvard", "park street",
       R"([true,null,"station","harvard","station","park street",[],[["subway","red","harvard","park street",4]]])"},
      {"a bus to the subway", &fixture_, "Brookline Street", "harvard",
       R"([true,null,"stop","brookline street","station","harvard",[],)"
       R"([["bus","47","brookline street","central","central"],["subway","red","central","harvard",1]]])"},
      {"one commuter rail ride", &fixture_, "readville", "franklin",
       R"([true,null,"stop","readville","stop","franklin",[],[["commuter rail","C1","readville","franklin","franklin"]]])"},
      {"points of interest by their stops", &fixture_, "symphony hall", "aquarium entrance",
       R"([true,null,"point of interest","symphony hall","point of interest","aquarium entrance",[],)"
       R"([["subway","orange","massachusetts avenue","state",5],["subway","blue","state","aquarium",1]]])"},
      {"a name not found", &fixture_, "havard", "central",
       R"([false,"YOUR ROUTE NOT FOUND",null,null,"station","central",["harvard","harvard avenue"],[]])"},
      {"neighbours", &fixture_, "copley", "back bay",
       R"([false,"Why not walk?","station","copley","station","back bay",[],[]])"},
      // The plain trip ends quietly here; the answer still says why nothing was planned.
      {"the same place", &fixture_, "harvard", "harvard",
       R"([false,"Why not walk?","station","harvard","station","harvard",[],[]])"},
      {"bundled: a subway ride with the hop to the Blue line", &bundled_, "harvard", "aquarium",
       R"([true,null,"station","harvard","station","aquarium",[],[["subway","red","harvard","park street",4],)"
       R"(["subway","green","park street","government center",1],["subway","blue","government center","aquarium",2]]])"},
      {"bundled: buses at both ends", &bundled_, "mount auburn & belmont street", "washington & walk hill street",
       R"([true,null,"stop","mount auburn & belmont street","stop","washington & walk hill street",[],)"
       R"([["bus","71","mount auburn & belmont street","harvard","harvard"],)"
       R"(["subway","red","harvard","downtown crossing",5],["subway","orange","downtown crossing","forest hills",10],)"
       R"(["bus","30","forest hills","washington & walk hill street","mattapan"]]])"},
      {"bundled: a name not found", &bundled_, "havard", "central",
       R"([false,"YOUR ROUTE NOT FOUND",null,null,"station","central",["harvard","harvard yard","harvard avenue"],[]])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramResult run = answer(*c.dir, trip(c.from, c.to));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(jq(run.out, summary), c.summary);
    EXPECT_EQ(jq(run.out, "[.from.typed, .to.typed]"), std::string("[\"") + c.from + "\",\"" + c.to + "\"]");
    EXPECT_EQ(jq(run.out, "keys"),
              R"(["error","found","from","itinerary","legs","message","suggestions","to"])");
    EXPECT_EQ(jq(run.out, ".error"), "null");
    // The lines are the itinerary as the plain trip prints it; a trip not
    // found has none.
    ProgramResult plain = run_program(program_path("planner"), trip(c.from, c.to), {}, *c.dir);
    const bool found = jq(run.out, ".found") == "true";
    EXPECT_EQ(jq(run.out, ".itinerary[]", "-r") + (found ? "\n" : ""), found ? plain.out : "");
    // Standard error is the plain trip's.
    EXPECT_EQ(run.err, plain.err);
  }
}

TEST_F(JsonAnswer, NamesAreEscapedAndHighBytesAreTheirCodePageCharacters) {
  struct Case {
    const char* typed;
    const char* raw;  // what jq -r gives back, in UTF-8
  };
  const Case cases[] = {
      {"say \"hi\"", "say \"hi\""},
      {"back\\slash", "back\\slash"},
      {"tab\there", "tab\there"},
      {"bell\a and \x01", "bell\a and \x01"},
      {"del\x7f", "del\x7f"},
      {"caf\xe9", "caf\u0398"},            // code page 437 0xE9 is Theta
      {"caf\xc3\xa9", "caf\u251c\u2310"},  // UTF-8 typed: each byte its own character
      {"x\xff", "x "},  // 255 is a blank, as on the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ProgramResult run = answer(fixture_, {"from", c.typed, "to", "harvard"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(jq(run.out, ".from.typed", "-r"), c.raw);
    EXPECT_EQ(jq(run.out, ".to.found", "-r"), "harvard");
  }
  // Each end has its own suggestions; the answer's list names each place once.
  ProgramResult both = answer(fixture_, trip("havard", "harvad"));
  EXPECT_EQ(jq(both.out, "[.suggestions, .from.suggestions, .to.suggestions]"),
            R"([["harvard","harvard avenue"],["harvard","harvard avenue"],["harvard","harvard avenue"]])");
  // Control characters are escaped in the text itself, never written raw.
  ProgramResult run = answer(fixture_, {"from", "a\tb\x01", "to", "harvard"});
  EXPECT_NE(run.out.find(R"("typed": "a\tb\u0001")"), std::string::npos) << run.out;
}

TEST_F(JsonAnswer, EndsAsTheCommandLineTripEnds) {
  // No trip to answer: nothing on stdout, status 2.
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{}, {"from", "harvard", "to"}, {"harvard", "to", "park", "street"}, {"from", "to", "x"}}) {
    ProgramResult run = answer(fixture_, arguments);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "planner: --json needs a trip: planner --json from START to DESTINATION\n");
  }
  // A key script plays no part in the answer.
  ProgramResult scripted = run_program(program_path("planner"), {"--json", "from", "harvard", "to", "central"},
                                       {{"ZOLK_KEYS", "{Screen}{Entr}"}}, fixture_);
  EXPECT_EQ(scripted.status, 0) << scripted.err;
  EXPECT_EQ(jq(scripted.out, ".found"), "true");

  // A stop name that cannot be read ends the run with status 1 and says so.
  std::string damaged = make_fixture_dir(sample_sources());
  ASSERT_EQ(::truncate((damaged + "/cramdon.drv").c_str(), 40), 0);
  ProgramResult broken = answer(damaged, trip("brookline street", "harvard"));
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(jq(broken.out, "[.found, .itinerary, .legs, .error, .from.typed]"),
            "[false,[],[],\"cannot read cramdon.drv (DOS error 100)\",\"brookline street\"]");
  EXPECT_NE(broken.err.find("cannot read cramdon.drv"), std::string::npos) << broken.err;
  remove_fixture_dir(damaged);

  // An answer that cannot be written fails the run.
  ProgramResult full = run_program("/bin/sh",
                                   {"-c", "exec \"$0\" \"$@\" >/dev/full", program_path("planner"), "--json", "from",
                                    "harvard", "to", "central"},
                                   {}, fixture_);
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("planner: cannot write the answer to standard output: No space left on device"),
            std::string::npos)
      << full.err;
}

}  // namespace
}  // namespace zolk::testing

// Every way a program ends gives a status that its manual page lists under
// EXIT STATUS, and a failure says what failed in one line on stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

// The statuses a manual page lists: the ".B N" items of its EXIT STATUS section.
std::set<int> listed_statuses(const std::string& program) {
  // With ZOLK_SOURCE unset the path is relative, "man/<program>.1". A page that cannot be opened
  // leaves the set empty, so the check of the status against the page fails instead of passing
  // unnoticed.
  const char* source = std::getenv("ZOLK_SOURCE");
  std::ifstream in(fs::path(source != nullptr ? source : "") / "man" / (program + ".1"));
  std::set<int> statuses;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // Each ".SH" line opens or closes the section. The heading has to match to the letter, so a
    // page that quotes or extends it lists nothing.
    if (line.rfind(".SH", 0) == 0) inside = line == ".SH EXIT STATUS";
    // The search starts at index 3, just after ".B ", and accepts digits up to the end of the
    // line: ".B 2" adds 2, while ".B planner" stops at the "p" and is passed over.
    if (inside && line.rfind(".B ", 0) == 0 && line.find_first_not_of("0123456789", 3) == std::string::npos)
      statuses.insert(std::stoi(line.substr(3)));
  }
  return statuses;
}

// A closing newline adds no empty line, so back() is the last line really printed. Empty text
// gives an empty vector, on which back() must not be called.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Points index entry 1 names a record past the end of "charlie.drv".
void point_index_past_the_end(const fs::path& dir) {
  // Opening for both reading and writing keeps the rest of the file, where writing alone would
  // empty it. The two bytes are 9 with the low byte first, the record number that the expected
  // report names. The length is passed because the second byte is NUL.
  std::fstream index(dir / "scullay.drv", std::ios::in | std::ios::out | std::ios::binary);
  index.write("\x09\x00", 2);
}

struct Ending {
  const char* what;
  const char* program;
  std::vector<std::string> arguments;
  // An empty script is not the same as nullptr: ZOLK_KEYS is then set but holds no keys, which is
  // how the dbmanager row runs out at once with status 3.
  const char* keys;  // nullptr: no key script
  std::function<void(const fs::path&)> prepare;
  int status;
  // A third value, nullptr, stands for a report whose wording is not compared; the test then asks
  // just for some output on either stream.
  const char* report;  // the last line on stderr, after the program's name and ": "; "" for none
  const char* data_dir = nullptr;  // ZOLK_DATA, a folder inside the test's directory
};

TEST(ExitStatus, EveryEndGivesAStatusTheManualListsWithItsReport) {
  auto nothing = [](const fs::path&) {};
  const Ending endings[] = {
      {"a trip", "planner", {"from", "harvard", "to", "park", "street"}, nullptr, nothing, 0, ""},
      {"a damaged point index at the Place screen", "planner", {}, "{Alt-M}pkenmore{Enter}{Alt-X}",
       point_index_past_the_end, 1, "run-time error 100: cannot read record 9 of charlie.drv, entry 1 of scullay.drv"},
      {"stop names that cannot be read", "planner", {"from", "brookline", "street", "to", "dudley", "square"}, nullptr,
       [](const fs::path& dir) {
         // A folder under the file's name makes reading fail for root as well, which taking away
         // the read permission would not do.
         fs::remove(dir / "cramdon.drv");
         fs::create_directory(dir / "cramdon.drv");
       },
       1, "cannot read cramdon.drv (DOS error 5)"},
      {"a faulty key script", "planner", {}, "{Nonsense}", nothing, 2, nullptr},
      {"a data directory that is not there", "planner", {"from", "harvard", "to", "park", "street"}, nullptr, nothing,
       2, nullptr, "gone"},
      {"a key script run out", "planner", {}, "{Screen}", nothing, 3,
       "the key script ran out while the program waited for input"},
      {"the maintainer's HALT", "dbmanager", {}, "h{Enter}", nothing, 0, ""},
      {"a copy that cannot be written", "dbmanager", {}, "{Enter}",
       [](const fs::path& dir) { fs::create_directory(dir / "norton.out"); }, 1, "cannot write norton.out (error 5)"},
      {"a faulty key script", "dbmanager", {}, "{Nonsense}", nothing, 2, nullptr},
      {"a key script run out", "dbmanager", {}, "", nothing, 3,
       "the key script ran out while the program waited for input"},
      {"a configuration written", "setup", {}, "nnn4y{Enter}", nothing, 0, ""},
      {"a configuration that cannot be written", "setup", {}, "nnn4y{Enter}",
       [](const fs::path& dir) { fs::create_directory(dir / "tdir.cfg"); }, 1, nullptr},
      {"a faulty key script", "setup", {}, "{Nonsense}", nothing, 2, nullptr},
      {"a key script run out", "setup", {}, "nn", nothing, 3,
       "the key script ran out while the program waited for input"},
      {"a check", "zolkdata", {"check", "."}, nullptr, nothing, 0, ""},
      {"a check that finds a problem", "zolkdata", {"check", "."}, nullptr, point_index_past_the_end, 1, nullptr},
      {"a wrong command line", "zolkdata", {"chek", "."}, nullptr, nothing, 2, nullptr},
  };
  // Every row gets a new fixture, because prepare damages the data and some of the programs write
  // into their directory. Damage from one row would otherwise change the ending of the next.
  for (const Ending& e : endings) {
    SCOPED_TRACE(std::string(e.program) + ": " + e.what);
    std::string dir = make_fixture_dir(sample_sources());
    ASSERT_FALSE(dir.empty());
    e.prepare(dir);
    std::map<std::string, std::string> environment;
    if (e.keys != nullptr) environment["ZOLK_KEYS"] = e.keys;
    // The fixture has no folder "gone", so this path names a directory that does not exist,
    // although its parent does.
    if (e.data_dir != nullptr) environment["ZOLK_DATA"] = dir + "/" + e.data_dir;
    ProgramResult run = run_program(program_path(e.program), e.arguments, environment, dir);
    EXPECT_EQ(run.status, e.status) << run.err;
    // The table and the manual are checked apart: a status changed in both program and table still
    // fails here until the page lists it.
    EXPECT_EQ(listed_statuses(e.program).count(run.status), 1u) << "status " << run.status << " is not in "
                                                                 << e.program << ".1";
    // zolkdata's lines need not start with its name, so it gets an empty list and the prefix loop
    // below has nothing to check. The std::string makes this a comparison of text, not of
    // pointers.
    std::vector<std::string> said = lines_of(e.program == std::string("zolkdata") ? "" : run.err);
    if (e.report == nullptr) {
      // A report of its own kind: the program names itself, or zolkdata names the problem.
      EXPECT_FALSE(run.err.empty() && run.out.empty());
    } else if (*e.report == '\0') {
      EXPECT_EQ(run.err, "");
    } else {
      // Other lines may come before the report, so the last one is compared, and the whole of
      // stderr is shown on failure.
      EXPECT_EQ(said.empty() ? "" : said.back(), std::string(e.program) + ": " + e.report) << run.err;
    }
    for (const std::string& line : said)
      EXPECT_EQ(line.rfind(std::string(e.program) + ": ", 0), 0u) << line;
    remove_fixture_dir(dir);
  }
}

}  // namespace
}  // namespace zolk::testing

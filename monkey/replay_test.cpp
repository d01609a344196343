// Replays the monkey's kept cases (monkey/cases/*.case): key scripts that
// once found a fault, each with the program, data and settings it ran on.
// Each must now pass the monkey's whole verdict: no sanitizer report, crash
// or hang, an exit status its manual page lists, data the checks accept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>

#include "monkey/data_sets.h"
#include "monkey/run_plan.h"
#include "monkey/session.h"

namespace zolk::monkey {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> kept_cases() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(ZOLK_SOURCE_DIR) / "monkey" / "cases"))
    if (entry.path().extension() == ".case") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(MonkeyReplay, EveryKeptCasePasses) {
  std::vector<fs::path> cases = kept_cases();
  ASSERT_FALSE(cases.empty()) << "no kept cases in monkey/cases";
  const char* tmp = std::getenv("TMPDIR");
  std::string work = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/monkey-replay-XXXXXX";
  ASSERT_NE(mkdtemp(work.data()), nullptr);
  struct Removed {
    std::string dir;
    ~Removed() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } removed{work};

  Tools tools;
  const char* bin = std::getenv("ZOLK_BIN");
  ASSERT_NE(bin, nullptr) << "ZOLK_BIN names the programs";
  tools.bin_dir = bin;
  ASSERT_EQ(read_listed_statuses(ZOLK_SOURCE_DIR, tools), "");
  DataSets sets;
  for (const fs::path& file : cases) {
    SCOPED_TRACE(file.filename().string());
    std::string error;
    auto plan = read_case(read_file(file.string()), error);
    ASSERT_TRUE(plan) << error;
    if (sets.find(plan->data) == nullptr) {
      ASSERT_EQ(sets.build_one(plan->data, ZOLK_SOURCE_DIR, work + "/sets"), "");
    }
    Outcome outcome = run_session(*plan, sets, tools, work + "/run");
    for (const Finding& finding : outcome.findings)
      if (is_fault(finding.kind)) ADD_FAILURE() << finding_key(plan->program, finding) << "\n" << finding.detail;
  }
}

}  // namespace
}  // namespace zolk::monkey

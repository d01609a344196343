// A dbmanager session and a zolkdata install cut short at each sync, rename
// and removal they make (killed there by strace, or the call failing), and
// what the maintainer then finds: nothing the check accepts is wrong, no
// confirmed work is lost at the next start, no temporary remains, and the
// files in use are the old set or the new one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "common/records.h"
#include "tests/manager_session.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

// A stop, 9 and its record of "cramdon.drv" or a subway line and position,
// keeps its area however the records are sorted.
using StopKey = std::pair<int, int>;
using AreaCity = std::pair<int, int>;

constexpr int killed_status = 128 + 9;

std::string strace_path() {
  for (const char* candidate : {"/usr/bin/strace", "/bin/strace"})
    if (access(candidate, X_OK) == 0) return candidate;
  return {};
}

struct Fault {
  const char* call;    // the system call: fsync, rename, unlink
  const char* action;  // what strace does at it: signal=KILL, error=EIO
};

std::string fault_name(const ::testing::TestParamInfo<Fault>& info) {
  std::string name = std::string(info.param.call) + "_" + info.param.action;
  for (char& c : name)
    if (c == '=') c = '_';
  return name;
}

class CutShort : public ManagerSession, public ::testing::WithParamInterface<Fault> {
 protected:
  void SetUp() override {
    strace_ = strace_path();
    if (strace_.empty()) GTEST_SKIP() << "strace is not installed (.ci/install-deps installs it)";
  }

  // The program run with its n-th call of the fault's system call cut short.
  // `hit` says whether the run came that far.
  ProgramResult run_cut(int n, const std::string& program, const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment, bool& hit) {
    const Fault& fault = GetParam();
    std::string log = log_dir_ + "/strace.log";
    std::vector<std::string> strace_arguments = {
        "-qq", "-o", log, "-E", "ASAN_OPTIONS=exitcode=86:detect_leaks=0", "-e", std::string("trace=") + fault.call,
        "-e", std::string("inject=") + fault.call + ":" + fault.action + ":when=" + std::to_string(n), program};
    strace_arguments.insert(strace_arguments.end(), arguments.begin(), arguments.end());
    ProgramResult run = run_program(strace_, strace_arguments, environment, dir_);
    hit = run.status == killed_status || read_text(log).find("(INJECTED)") != std::string::npos;
    return run;
  }

  std::string read_text(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::vector<std::string> temporaries() const {
    std::vector<std::string> found;
    for (const auto& name : names_in_dir())
      if (name.find(".zolktmp-") != std::string::npos) found.push_back(name);
    return found;
  }

  // Every stop's area and city as the working set has them, and the new stop's.
  std::map<StopKey, AreaCity> expected_areas() const {
    std::map<StopKey, AreaCity> areas;
    auto stops = records<RouteStopRecord>("ralph.drv");
    auto cities = records<StopAreaRecord>("norton.drv");
    for (std::size_t n = 0; n < stops.size() && n < cities.size(); ++n)
      areas[{stops[n].line, stops[n].stop_number}] = {cities[n].area, cities[n].city};
    auto names = records<StopNameRecord>("cramdon.drv");
    for (std::size_t n = 0; n < names.size(); ++n)  // appended by the session, if it came that far
      if (names[n].name == "abbotsford road") areas[{other_stop_line, static_cast<int>(n + 1)}] = {3, 2};
    return areas;
  }

  // A set the check accepts: record n of "norton.out" is the area of the stop
  // of record n of "ralph.out".
  void expect_areas_belong_to_their_stops(const std::string& when) const {
    auto expected = expected_areas();
    auto stops = records<RouteStopRecord>("ralph.out");
    auto cities = records<StopAreaRecord>("norton.out");
    ASSERT_EQ(stops.size(), cities.size()) << when;
    for (std::size_t n = 0; n < stops.size(); ++n) {
      auto found = expected.find({stops[n].line, stops[n].stop_number});
      ASSERT_NE(found, expected.end()) << when << ": record " << n + 1 << " is stop " << stops[n].line << "/"
                                       << stops[n].stop_number;
      EXPECT_EQ(AreaCity(cities[n].area, cities[n].city), found->second) << when << ": record " << n + 1;
    }
  }

  std::string strace_;
  std::string log_dir_ = make_temp_dir();
};

using SessionCutShort = CutShort;
using InstallCutShort = CutShort;

TEST_P(SessionCutShort, LeavesNothingWrongNothingLostNoTemporary) {
  int points = 0;
  for (int n = 1;; ++n) {
    use(sample_sources());
    const std::string when = std::string(GetParam().call) + " " + GetParam().action + " #" + std::to_string(n);
    bool hit = false;
    ProgramResult cut = run_cut(n, program_path("dbmanager"), {}, {{"ZOLK_KEYS", whole_edit_session}}, hit);
    if (!hit) {
      EXPECT_EQ(cut.status, 0) << when << cut.err;
      break;
    }
    ++points;
    // What the session had written that the working set does not hold.
    std::map<std::string, Bytes> work;
    for (std::size_t i = 0; i < 4; ++i)
      if (fs::is_regular_file(path(copy_files[i])) && bytes(copy_files[i]) != bytes(working_files[i]))
        work[copy_files[i]] = bytes(copy_files[i]);

    ProgramResult check = zolkdata({"check", "--out", "."});
    if (check.status == 0) {
      if (check.out == ".: no problems\n") expect_areas_belong_to_their_stops(when);
    } else {
      EXPECT_EQ(check.out.find("no problems"), std::string::npos) << when;
    }

    ProgramResult next = manager("h{Enter}");
    EXPECT_EQ(next.status, 0) << when << next.err;
    EXPECT_EQ(temporaries(), std::vector<std::string>{}) << when;
    for (const auto& [copy, content] : work) {
      bool kept = false;
      for (const auto& name : names_in_dir())
        if (name.rfind("out-kept-", 0) == 0 && exists(name + "/" + copy) && bytes(name + "/" + copy) == content)
          kept = true;
      EXPECT_TRUE(kept) << when << ": " << copy << " was lost";
    }
    EXPECT_EQ(zolkdata({"check", "--out", "."}).out, ".: no problems\n") << when;
  }
  EXPECT_GT(points, 3);
}

INSTANTIATE_TEST_SUITE_P(Calls, SessionCutShort,
                         ::testing::Values(Fault{"fsync", "signal=KILL"}, Fault{"rename", "signal=KILL"},
                                           Fault{"unlink", "signal=KILL"}, Fault{"fsync", "error=EIO"},
                                           Fault{"rename", "error=EIO"}),
                         fault_name);

TEST_P(InstallCutShort, LeavesTheOldSetOrTheNewOne) {
  use(sample_sources());
  ASSERT_EQ(manager(whole_edit_session).status, 0);
  const std::string edited = make_temp_dir();
  fs::copy(dir_, edited, fs::copy_options::recursive);
  fs::remove(fs::path(edited) / "zolk.lock");
  const std::vector<Bytes> old_set = contents(working_files);
  const std::vector<Bytes> new_set = contents(copy_files);

  int points = 0;
  for (int n = 1;; ++n) {
    drop_dir();
    dir_ = make_temp_dir();
    fs::copy(edited, dir_, fs::copy_options::recursive);
    const std::string when = std::string(GetParam().call) + " " + GetParam().action + " #" + std::to_string(n);
    bool hit = false;
    ProgramResult cut = run_cut(n, program_path("zolkdata"), {"install", "."}, {}, hit);
    if (!hit) {
      EXPECT_EQ(cut.status, 0) << when << cut.err;
      break;
    }
    ++points;
    if (exists("install.journal")) {
      ProgramResult trip = run_program(program_path("planner"), {"from", "harvard", "to", "central"}, {}, dir_);
      EXPECT_NE(trip.err.find("an install of new data files was cut short here"), std::string::npos) << when;
    } else {
      std::vector<Bytes> in_use = contents(working_files);
      EXPECT_TRUE(in_use == old_set || in_use == new_set) << when << ": a mixed set is in use";
    }

    ProgramResult again = zolkdata({"install", "."});
    EXPECT_EQ(again.status, 0) << when << again.out << again.err;
    EXPECT_EQ(contents(working_files), new_set) << when;
    EXPECT_FALSE(exists("install.journal")) << when;
    EXPECT_EQ(temporaries(), std::vector<std::string>{}) << when;
    bool backed_up = false;
    for (const auto& name : names_in_dir()) {
      if (name.rfind("drv-backup-", 0) != 0) continue;
      bool whole = true;
      for (std::size_t i = 0; i < 4; ++i)
        whole = whole && exists(name + "/" + working_files[i]) && bytes(name + "/" + working_files[i]) == old_set[i];
      backed_up = backed_up || whole;
    }
    EXPECT_TRUE(backed_up) << when << ": no backup holds the previous files";
  }
  EXPECT_GT(points, 0);
  remove_fixture_dir(edited);
}

INSTANTIATE_TEST_SUITE_P(Calls, InstallCutShort,
                         ::testing::Values(Fault{"fsync", "signal=KILL"}, Fault{"rename", "signal=KILL"},
                                           Fault{"unlink", "signal=KILL"}, Fault{"rename", "error=EIO"}),
                         fault_name);

}  // namespace
}  // namespace zolk::testing

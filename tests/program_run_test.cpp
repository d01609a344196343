// The helper that runs programs in tests: a hang is killed and fails the test,
// and a sanitizer report fails it whatever status the program ends with.
#include "tests/program_run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace zolk::testing {
namespace {

// If only the shell were killed, its sleep would keep the pipes open and run_program would go on
// reading until the 60 seconds were over. The bound of 30 seconds on the time taken therefore
// shows that the whole process group was killed.
TEST(RunProgram, AHangIsKilledWithWhatItStartedAndFails) {
  std::string dir = make_temp_dir();
  ProgramResult run;
  auto start = std::chrono::steady_clock::now();
  // The shell waits on a sleep of its own, which holds the output pipes too.
  EXPECT_NONFATAL_FAILURE(run = run_program("/bin/sh", {"-c", "sleep 60; echo late"}, {}, dir, 1),
                          "was still running after 1 s");
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(run.timed_out);
  // Signal 9 is SIGKILL.
  EXPECT_EQ(run.status, 128 + 9);
  EXPECT_EQ(run.out, "");
  EXPECT_LT(took, std::chrono::seconds(30));
}

// A status other than 0 is handed back as a plain answer and does not fail the test by itself.
TEST(RunProgram, AProgramWithinItsLimitIsNotKilled) {
  std::string dir = make_temp_dir();
  ProgramResult run = run_program("/bin/sh", {"-c", "echo done; exit 1"}, {}, dir);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "done\n");
}

// The shell only echoes a report line and ends with 1, so the text on stderr is all that can give
// it away.
TEST(RunProgram, ASanitizerReportFailsEvenWithTheStatusOfADefinedAnswer) {
  std::string dir = make_temp_dir();
  EXPECT_NONFATAL_FAILURE(
      run_program("/bin/sh", {"-c", "echo '==7==ERROR: AddressSanitizer: heap-buffer-overflow' >&2; exit 1"}, {},
                  dir),
      "sanitizer report");
}

#ifdef SANITIZER_PROBE
// A leak of the program's own is reported with the suppressions in force.
TEST(RunProgram, SanitizersEndWithTheirOwnStatus) {
  std::string dir = make_temp_dir();
  // Each fault has to show both signs, the status from the sanitizer settings and the report text
  // on stderr.
  for (const char* fault : {"heap", "overflow", "leak"}) {
    ProgramResult run;
    EXPECT_NONFATAL_FAILURE(run = run_program(SANITIZER_PROBE, {fault}, {}, dir), "sanitizer report");
    EXPECT_EQ(run.status, sanitizer_status) << fault << "\n" << run.err;
    EXPECT_TRUE(holds_sanitizer_report(run.err)) << fault << "\n" << run.err;
  }
}
#endif

// The near misses matter most here: "run-time error" with a hyphen is the planner's own wording
// and must not count as a report.
TEST(SanitizerReport, IsToldApartFromTheProgramsOwnReports) {
  struct Case {
    const char* err;
    bool report;
  };
  for (const Case& c : {
           Case{"==12==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x6020", true},
           Case{"==12==ERROR: LeakSanitizer: detected memory leaks", true},
           Case{"common/records.cpp:40:9: runtime error: signed integer overflow", true},
           Case{"SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior a.cpp:3:1", true},
           Case{"planner: run-time error 100: read error in ralph.drv", false},
           Case{"Error reading data file cramdon.drv\n", false},
           Case{"", false},
       })
    EXPECT_EQ(holds_sanitizer_report(c.err), c.report) << c.err;
}

TEST(TempDir, IsMadeInTheTestsTemporaryFolder) {
  const char* tmp = std::getenv("TMPDIR");
  // Fatal, because building a string from a null pointer below would be undefined.
  ASSERT_NE(tmp, nullptr) << "TMPDIR is not set for the tests";
  std::string dir = make_temp_dir();
  // rfind with position 0 matches only at the start, which makes this a prefix test.
  EXPECT_EQ(dir.rfind(std::string(tmp) + "/", 0), 0u) << dir;
}

// program_path falls back to "bin" and sanitizer_settings leaves out the suppressions when these
// variables are unset, so a missing setting is reported here by name.
TEST(TestSettings, NameTheProgramsAndTheSourceTree) {
  for (const char* setting : {"ZOLK_BIN", "ZOLK_SOURCE"}) {
    const char* value = std::getenv(setting);
    ASSERT_NE(value, nullptr) << setting << " is not set for the tests";
    EXPECT_NE(*value, '\0') << setting;
  }
  EXPECT_EQ(access((std::string(std::getenv("ZOLK_SOURCE")) + "/data/boston/points.txt").c_str(), R_OK), 0);
  EXPECT_EQ(access(program_path("planner").c_str(), X_OK), 0);
}

}  // namespace
}  // namespace zolk::testing

// Running a real program the way a test needs it: in a chosen directory, with
// a chosen environment (nothing inherited but PATH and HOME, which the chosen
// one may replace), its stdout and
// stderr captured and its exit status returned. A run fails the running test
// when the program outlives its time limit (it is then killed) or when a
// sanitizer reports, whatever status the program ends with.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zolk::testing {

// The exit status of a program ended by a sanitizer report, distinct from
// every status the programs give themselves.
inline constexpr int sanitizer_status = 86;

// Seconds a program may run before run_program kills it.
inline constexpr int default_time_limit = 10;

struct ProgramResult {
  int status = -1;  // the exit status, or 128 + signal
  bool timed_out = false;
  std::string out;
  std::string err;
  // The screens a scripted run printed, split at the form-feed lines.
  std::vector<std::string> screens() const;
};

// The sanitizer settings every program a test runs gets (NAME=VALUE): their
// own exit status, and the leaks of libraries that tests/lsan.supp names.
// A program run on a terminal gets the full unwinder those need.
std::vector<std::string> sanitizer_settings(bool on_a_terminal = false);

// The path of a built program (from ZOLK_BIN).
std::string program_path(const std::string& name);

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment, const std::string& directory,
                          int time_limit_seconds = default_time_limit);

// True when stderr text holds a sanitizer's report.
bool holds_sanitizer_report(const std::string& err);

// Standard error without the planner's lines about places it cannot know: a
// name that is no known place ("planner: no place called ..."), which a trip
// that was not found adds, and a directory without data files ("planner: no
// data files in ...").
std::string without_place_notes(const std::string& err);

// A fresh empty directory under the system's temporary folder (TMPDIR),
// removed with everything in it when the test program ends.
std::string make_temp_dir();

// Row `row` (1-based) of a printed 25-row screen, without its line end.
std::string screen_row(const std::string& screen, int row);

// The text from column `column` (1-based, counted in characters) of a row.
std::string from_column(const std::string& row, int column);

}  // namespace zolk::testing

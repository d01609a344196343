// Running a real program the way a test needs it: in a chosen directory, with
// a chosen environment (nothing inherited but PATH and HOME), its stdout and
// stderr captured and its exit status returned.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zolk::testing {

struct ProgramResult {
  int status = -1;  // the exit status, or 128 + signal
  std::string out;
  std::string err;
  // The screens a scripted run printed, split at the form-feed lines.
  std::vector<std::string> screens() const;
};

// The path of a built program (from ZOLK_BIN).
std::string program_path(const std::string& name);

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment, const std::string& directory);

// A fresh empty directory under the system's temporary folder.
std::string make_temp_dir();

// Row `row` (1-based) of a printed 25-row screen, without its line end.
std::string screen_row(const std::string& screen, int row);

// The text from column `column` (1-based, counted in characters) of a row.
std::string from_column(const std::string& row, int column);

}  // namespace zolk::testing

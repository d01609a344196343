// The interactive planner as a key script drives it in a data directory, and
// the text of the screens it prints.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/program_run.h"

namespace zolk::testing {

// The screens printed at the script's {Screen} items; the run ends with
// Alt-X, and must end well.
inline std::vector<std::string> planner_screens(const std::string& dir, const std::string& keys) {
  EXPECT_FALSE(dir.empty());
  ProgramResult result = run_program(program_path("planner"), {}, {{"ZOLK_KEYS", keys + "{Alt-X}"}}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<std::string> screens = result.screens();
  if (!screens.empty()) screens.pop_back();  // the one printed at the end
  return screens;
}

// Columns from..to of a printed row, without trailing blanks.
inline std::string screen_cut(const std::string& screen, int row, int from, int to) {
  std::string rest = from_column(screen_row(screen, row), from);
  std::string after = from_column(screen_row(screen, row), to + 1);
  std::string text = rest.substr(0, rest.size() - after.size());
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace zolk::testing

// The notice box as a printed screen shows it: a frame from (25,9) to
// (55,15) whose text starts at column 27 of row 11.
#pragma once

#include <string>

#include "tests/program_run.h"

namespace zolk::testing {

// Whether the box's right frame stands whole: a text wider than the box
// overwrites it.
inline bool notice_frame_whole(const std::string& screen) {
  for (int row = 10; row <= 14; ++row)
    if (from_column(screen_row(screen, row), 55).rfind("\u2551", 0) != 0) return false;
  return from_column(screen_row(screen, 9), 55).rfind("\u2557", 0) == 0 &&
         from_column(screen_row(screen, 15), 55).rfind("\u255d", 0) == 0;
}

// The notice's text: row 11 from column 27 up to the frame, without the
// blanks after it.
inline std::string notice_text(const std::string& screen) {
  std::string text = from_column(screen_row(screen, 11), 27);
  std::size_t frame = text.find("\u2551");
  if (frame != std::string::npos) text.resize(frame);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace zolk::testing

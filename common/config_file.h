// The configuration file "tdir.cfg": four text lines, written by the setup
// dialogue and read at start-up by the other two programs.
//   1  "color", or "mono" for monochrome colours
//   2  "mouse", or "nomouse"
//   3  the place called "here" (lower case, trimmed, at most 30 characters)
//   4  mouse sensitivity, one digit 1 (slow) to 4 (fast)
#pragma once

#include <string>

#include "common/fixed_string.h"

namespace zolk {

inline constexpr char configuration_file[] = "tdir.cfg";

struct Configuration {
  bool colour_wanted = false;
  bool mouse_wanted = true;
  Name here_place = "here";
  int sensitivity = 4;
};

// Reads the file (LF or CRLF line ends). A missing or unopenable file gives
// the defaults above. Otherwise: colour unless line 1 is exactly "mono"; no
// mouse when line 2 is exactly "nomouse"; an empty line 3 is "here"; line 4
// must be a whole number 1..4, anything else is 4. Lines 1 to 3 are read up to
// 30 characters. Missing lines read as empty. A read error stops the reading:
// what was not read yet counts as after an error (no colour, no mouse, "here",
// 4). Returns 0 or the DOS result code of the first failure (2 for a missing
// file).
[[nodiscard]] int read_configuration(Configuration& config, const std::string& file = configuration_file);

// Writes the four lines, each ended by CR LF. The here place is trimmed and
// lower-cased first, and written as "here" when that leaves it empty; a
// sensitivity outside 1..4 is written as 4. The file is replaced whole or not
// at all (platform/atomic_file.h). Returns 0 or the DOS code of the first
// failure: 101 for a failed write, flush or close, another code when the file
// cannot be created or put in place.
[[nodiscard]] int write_configuration(const Configuration& config, const std::string& file = configuration_file);

}  // namespace zolk

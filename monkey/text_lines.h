// Text as lines, for the monkey's readers of case files, landmarks, manual
// pages and the checks' reports.
#pragma once

#include <string_view>
#include <vector>

namespace zolk::monkey {

// The lines of a text without their line ends (LF or CR LF); a last line
// without one counts too.
std::vector<std::string_view> lines_of(std::string_view text);

}  // namespace zolk::monkey

// The version of the programs and the data tool: the one in CMakeLists.txt's
// project(), passed to every compile as ZOLK_VERSION.
#pragma once

#include <string_view>

namespace zolk {

inline constexpr std::string_view version = ZOLK_VERSION;

}  // namespace zolk

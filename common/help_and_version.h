// The two options every interactive program answers before it starts the
// machine: --help (the usage text, then the data directory it would use now)
// and --version ("PROGRAM (ZOLK) VERSION"), both on stdout.
#pragma once

#include <string_view>

#include "common/data_directory.h"

namespace zolk {

// True when `first_argument` was one of them and has been answered: the
// program then ends with status 0.
bool answer_help_or_version(std::string_view program, std::string_view first_argument, std::string_view usage,
                            DataFallback fallback);

}  // namespace zolk

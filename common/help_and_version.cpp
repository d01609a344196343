/*
 * Compares the first argument exactly with the two options and prints the answer; anything else
 * returns false with nothing printed.
 */
#include "common/help_and_version.h"

#include <cstdio>
#include <string>

#include "common/version.h"

namespace zolk {

bool answer_help_or_version(std::string_view program, std::string_view first_argument, std::string_view usage,
                            DataFallback fallback) {
  if (first_argument == "--help") {
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    std::fputs(describe_data_directory(fallback).c_str(), stdout);
    return true;
  }
  if (first_argument == "--version") {
    // The precision bounds the output, as a string_view need not end in a zero byte.
    std::printf("%.*s (ZOLK) %.*s\n", static_cast<int>(program.size()), program.data(), static_cast<int>(version.size()),
                version.data());
    return true;
  }
  return false;
}

}  // namespace zolk

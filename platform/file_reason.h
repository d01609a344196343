// Why a file could not be opened or read, in words a maintainer can act on:
// what stands in its place, or the system's reason.
#pragma once

#include <string>

namespace platform {

// `code` is the DOS result code the failed operation gave; it is the answer
// only when the file itself tells nothing more.
std::string why_unreadable(const std::string& name, int code);

}  // namespace platform

// The manager from start to end: the data files checked and created, loading,
// the fresh ".out" copies, the main menu loop, and HALT with the final commit.
#pragma once

#include <string>
#include <vector>

namespace zolk {

// Runs the manager; never returns (every end goes through the exit chain).
[[noreturn]] void start_dbmanager(const std::vector<std::string>& arguments);

}  // namespace zolk

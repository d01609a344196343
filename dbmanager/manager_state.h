// The run state of the database manager: what decides whether HALT commits,
// and the result of the last file operation the manager handles itself, which
// the closing screen reports.
#pragma once

#include <cstdint>

namespace zolk {

struct ManagerState {
  // Set when the route-stop or area table was changed; never cleared.
  bool route_data_changed = false;
  // The final commit ran (or began and failed): every way out runs it once.
  bool commit_attempted = false;
  // 0, or the DOS code of the last failed file operation the manager handled.
  std::int16_t last_io_result = 0;
};

extern ManagerState manager;

}  // namespace zolk

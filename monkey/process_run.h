// Running a program as the monkey needs it: in a chosen directory, with only
// the environment it is given, stdin from /dev/null, stdout and stderr
// captured, killed with everything it started when it outlives its time
// limit. Safe to call from several threads at once.
#pragma once

#include <string>
#include <vector>

namespace zolk::monkey {

struct ProcessResult {
  int status = -1;  // the exit status, when it exited
  int signal = 0;   // the signal that ended it, or 0
  bool timed_out = false;
  std::string out;
  std::string err;
};

ProcessResult run_process(const std::string& path, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment, const std::string& directory,
                          int time_limit_seconds);

}  // namespace zolk::monkey

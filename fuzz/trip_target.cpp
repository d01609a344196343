// A whole command-line trip on data files made from the fuzzer's bytes.
//
// Input: a line "START to DESTINATION" (the words the planner's command line
// would hold after "from"), then one chunk per data file (fuzz_input.h) and one
// for "tdir.cfg".
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "planner/command_line.h"
#include "planner/planner_state.h"
#include "planner/program_start.h"

namespace zolk::fuzz {

int trip(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  std::vector<std::string> arguments = {"from"};
  std::istringstream words{std::string(in.line())};
  for (std::string word; words >> word;) arguments.push_back(word);
  ScratchDir dir;
  write_data_files(dir, in);
  if (auto config = in.chunk()) dir.write("tdir.cfg", *config);

  // Each input as a fresh program would meet it.
  reset_planner_state();
  CommandLine request = read_command_line(arguments);
  if (!plans_command_line_trip(request)) return 0;
  use_quiet_backend(true);
  int status = run_quietly([&] { start_planner(request, arguments); });
  // A trip ends normally, with the stop-name report (1) or a run-time error.
  if (status < 0 || status > 255) broken("a trip ended with an impossible status");
  return 0;
}

}  // namespace zolk::fuzz

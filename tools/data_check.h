// Checking a directory of data files for everything the programs' readers
// rely on: whole records, names in lower case and within capacity, route
// stops in name order with the records of a stop together, each route's
// links one descending cycle, subway stations on their highest line, stop
// numbers within "cramdon.drv", "norton.drv" as long as "ralph.drv",
// schedules in order and unique, the point index in order and pointing at
// live points only and at all of them, timetable keys pointing at pages.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zolk {

struct Problem {
  std::string file;     // "ralph.drv"
  std::size_t record = 0;  // 1-based; 0 for the file as a whole
  std::string field;    // the record's field, or empty
  std::string message;
};
// "ralph.drv record 5 route_link: 3, expected 2 (the previous record of route 47)"
std::string describe(const Problem& problem);

// Which files stand for the route stops, areas, schedules and stop names:
// the ".drv" files the planner reads, or the ".out" copies the editor wrote
// ("cramdon.drv" standing in for a "cramdon.out" that no commit wrote).
enum class CheckedFiles { drv, out };

// Checks the eight data files in dir. Never trusts a byte: any content,
// truncated or random, gives problems, never a crash. Fills the subway tables.
std::vector<Problem> check_data_dir(const std::string& dir, CheckedFiles set = CheckedFiles::drv);

}  // namespace zolk

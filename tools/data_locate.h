// What the planner makes of typed place names in a data directory: the name
// cleaned as the trip request cleans it, then looked up over all subway lines,
// the stops and the points of interest, as a planning pass does; for a name
// not found, the known names closest to it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zolk {

// One line of answer per name. Returns 0, or 1 when the data could not be read.
int locate_names(const std::string& dir, const std::vector<std::string>& names, std::ostream& out,
                 std::ostream& err);

// Every place name a trip can name in a data directory, one a line, sorted.
// Returns 0, or 1 when the data could not be read.
int list_names(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace zolk

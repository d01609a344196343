// The line search of a planning pass: both ends looked up line by line, 1 to
// 8, with the substitutions between stations that lie next to each other,
// until one line holds both. The cost estimate of the bus transfer search runs
// the same search with its own variant of the rules.
#pragma once

#include "common/fixed_string.h"

namespace zolk {

enum class SearchRules {
  planning_pass,  // the request's names; substitutions rewrite start_name and dest_name
  cost_estimate,  // names only; "chestnut hill ave", no symphony rules, one lookup a call
};

struct LineSearch {
  bool both_found = false;
  // The last line on which the start was found.
  bool start_seen = false;
  int seen_line = 0, seen_pos = 0;
  // What the last line searched gave for each end.
  int start_line = 0, start_pos = 0;
  bool start_found = false;
  int dest_line = 0, dest_pos = 0;
  bool dest_found = false;
};

// Looks `start` and `dest` up on lines 1 to 8 until both are found on one
// line. A destination substitution rewrites `dest`; under the planning-pass
// rules it also rewrites the trip's dest_name, and a start substitution its
// start_name. The first call for each end may look it up among the stops.
LineSearch search_lines(Name& start, Name& dest, SearchRules rules);

}  // namespace zolk

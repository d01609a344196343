// Random runs from a seed: the keys a rider, a maintainer or an installer
// might press, biased to reach every screen. The keys follow the paths of the
// screens (menu letters and moves, the questions of the editors and their
// answers, the pick lists and information screens, setup's questions) with
// names and numbers from the data in use, slips of the hand in between, and
// end with the keys that leave every screen, so that a run that does not end
// has met a screen that keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "monkey/run_plan.h"

namespace zolk::monkey {

// The names of a data set the keys type.
struct Vocabulary {
  std::vector<std::string> places;  // every name a trip can name
  std::vector<std::string> stops;   // bus and commuter rail stop names
  std::vector<std::string> points;  // points of interest
  std::vector<std::string> routes;  // route designations ("47", "C1")
};

// A data set a run may start from, and how often.
struct DataChoice {
  std::string name;
  const Vocabulary* words = nullptr;
  int weight = 1;
};

// The seed of run `index` of a monkey run started with `seed`.
std::uint64_t run_seed(std::uint64_t seed, std::uint64_t index);

// Which program run `index` starts, among `programs`, in the proportions
// the monkey gives them (the planner and dbmanager have the most screens).
Program program_of_run(std::uint64_t seed, std::uint64_t index, const std::vector<Program>& programs);

// A whole plan for `program` from `seed`: data set (from `choices`, by
// weight), configuration, printer, date, arguments and keys.
RunPlan plan_run(std::uint64_t seed, Program program, const std::vector<DataChoice>& choices);

// The keys alone, for a program on a data set with these words.
std::string make_keys(std::uint64_t seed, Program program, const Vocabulary& words);

}  // namespace zolk::monkey

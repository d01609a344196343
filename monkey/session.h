// One run of a plan: a fresh directory with the plan's data, the program
// started on it with the plan's keys under its time limit, the checks that
// follow a dbmanager session, and the verdict.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "monkey/data_sets.h"
#include "monkey/run_plan.h"
#include "monkey/verdict.h"

namespace zolk::monkey {

struct Tools {
  std::string bin_dir;                        // planner, dbmanager, setup, zolkdata
  std::map<Program, std::set<int>> listed;    // exit statuses from the manual pages
  int time_limit = 10;                        // seconds a run may take
};

// Reads the exit statuses of the three programs from man/PROGRAM.1 under
// source_dir; an empty text, or what could not be read.
std::string read_listed_statuses(const std::string& source_dir, Tools& tools);

struct Outcome {
  RunFacts facts;
  std::vector<Finding> findings;
  std::vector<std::string> screens;  // every screen the run printed
  bool installed = false;  // the copies were installed and the planner run on them
};

// Runs the plan in run_dir (emptied first; the program runs in run_dir/data).
Outcome run_session(const RunPlan& plan, const DataSets& sets, const Tools& tools, const std::string& run_dir);

}  // namespace zolk::monkey

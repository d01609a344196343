// The data the monkey's runs start from, built once per monkey run from the
// text sources of the tree and copied fresh into each run's directory (a
// session may change its data):
//   bundled  data/boston
//   small    monkey/fixtures/small: a few routes, a long one among them, a
//            stop with many points of interest, timetable pages
//   limits   data/boston with generated routes and points up to the limits
//            of the formats (1000 route-stop records, 1000 points)
//   empty    no data files at all
#pragma once

#include <map>
#include <string>
#include <vector>

#include "monkey/run_plan.h"
#include "monkey/script_maker.h"

namespace zolk::monkey {

struct DataTemplate {
  std::string dir;  // the built files, never run in
  Vocabulary words;
};

class DataSets {
 public:
  // Builds every data set under root from the tree at source_dir. Returns
  // what failed, or an empty text.
  std::string build(const std::string& source_dir, const std::string& root);
  // Only the one named.
  std::string build_one(const std::string& name, const std::string& source_dir, const std::string& root);

  const DataTemplate* find(const std::string& name) const;
  // The data sets a program's runs start from, and how often.
  std::vector<DataChoice> choices(Program program) const;

 private:
  std::map<std::string, DataTemplate> sets_;
};

// What a file holds; empty when it cannot be read.
std::string read_file(const std::string& path);

// Makes `dir` hold exactly what the plan starts from: the data set's files,
// tdir.cfg as planned, and the planned damage.
void prepare_run_dir(const DataTemplate& data, const RunPlan& plan, const std::string& dir);

}  // namespace zolk::monkey

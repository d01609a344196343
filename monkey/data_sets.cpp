/*
 * Builds a few named data folders, remembers each with the words found in it, and later copies one
 * into a folder for a single run. DataSets::build has to come first, since find and choices see
 * only the sets it has stored. prepare_run_dir works on the copy, so the configuration and damage
 * of a run never reach the built folder. The build steps report failure as text, and an empty
 * string means success.
 */
#include "monkey/data_sets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "bench/limits_data.h"
#include "common/subway_tables.h"
#include "tools/data_locate.h"
#include "tools/data_source.h"

namespace zolk::monkey {

namespace fs = std::filesystem;

namespace {

constexpr const char* set_names[] = {"bundled", "small", "limits", "empty"};

std::string describe_all(const std::vector<SourceError>& errors) {
  std::string text;
  for (const SourceError& error : errors) text += describe(error) + "\n";
  return text;
}

// The place names are listed from dir, so the data must already be written there; the other words
// come from the sources and records in memory.
Vocabulary words_of(const SourceFiles& files, const DataSet& data, const std::string& dir) {
  Vocabulary words;
  std::ostringstream names, ignored;
  list_names(dir, names, ignored);
  std::istringstream lines(names.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) words.places.push_back(line);
  for (const StopNameRecord& record : data.stop_names) words.stops.push_back(record.name.str());
  for (const PointRecord& point : data.points) words.points.push_back(point.name.str());
  // A set, because a route often has both a source file and schedules and should be listed once.
  std::set<std::string> routes;
  for (const auto& [path, text] : files)
    if (path.rfind("routes/", 0) == 0 && path.size() > 11) routes.insert(path.substr(7, path.size() - 11));
  for (const ScheduleRecord& schedule : data.schedules) routes.insert(schedule.route.str());
  words.routes.assign(routes.begin(), routes.end());
  return words;
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stores the set only at the very end, so one that fails to read, build or write is not entered in
// sets_.
std::string DataSets::build_one(const std::string& name, const std::string& source_dir, const std::string& root) {
  fill_subway_tables(2, 4, 6, 9);
  DataTemplate made;
  made.dir = (fs::path(root) / name).string();
  std::error_code ignored;
  // Files of an earlier build would otherwise stay beside the new ones.
  fs::remove_all(made.dir, ignored);
  fs::create_directories(made.dir);
  // This set is a folder without files and a vocabulary without words, so no sources are read for
  // it.
  if (name == "empty") {
    sets_[name] = made;
    return {};
  }
  // "limits" starts from the same sources as "bundled" and has its own added to them below.
  std::string sources = (fs::path(source_dir) / (name == "small" ? "monkey/fixtures/small" : "data/boston")).string();
  SourceFiles files;
  std::vector<SourceError> errors;
  if (!read_source_dir(sources, files, errors)) return name + ": " + describe_all(errors);
  if (name == "limits") add_limits_sources(files);
  DataSet data;
  if (!build_data_set(files, data, errors)) return name + ": " + describe_all(errors);
  if (std::string failure = write_data_set(data, made.dir); !failure.empty()) return name + ": " + failure;
  // Must follow write_data_set, as words_of reads the folder back.
  made.words = words_of(files, data, made.dir);
  sets_[name] = made;
  return {};
}

std::string DataSets::build(const std::string& source_dir, const std::string& root) {
  for (const char* name : set_names)
    if (std::string failure = build_one(name, source_dir, root); !failure.empty()) return failure;
  return {};
}

// The pointer leads into sets_, so it is good only as long as that entry stays.
const DataTemplate* DataSets::find(const std::string& name) const {
  auto it = sets_.find(name);
  return it == sets_.end() ? nullptr : &it->second;
}

std::vector<DataChoice> DataSets::choices(Program program) const {
  // The small set reaches the long route and the crowded stop; setup reads
  // no data, so one set does for it.
  std::vector<std::pair<const char*, int>> weights;
  switch (program) {
    case Program::planner: weights = {{"bundled", 50}, {"small", 25}, {"limits", 15}, {"empty", 10}}; break;
    case Program::dbmanager: weights = {{"bundled", 35}, {"small", 35}, {"limits", 20}, {"empty", 10}}; break;
    case Program::setup: weights = {{"small", 1}}; break;
  }
  std::vector<DataChoice> choices;
  // A set that was not built is left out and the others keep their weights, so the weights count
  // relative to each other and need not add up to 100.
  for (const auto& [name, weight] : weights)
    if (const DataTemplate* data = find(name)) choices.push_back({name, &data->words, weight});
  return choices;
}

// Order matters here: the data is copied, then the configuration is written, then the damage is
// done, so that the damage can also hit tdir.cfg.
void prepare_run_dir(const DataTemplate& data, const RunPlan& plan, const std::string& dir) {
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(data.dir)) fs::copy_file(entry.path(), fs::path(dir) / entry.path().filename());
  fs::path config = fs::path(dir) / "tdir.cfg";
  // Damage text that does not parse counts as a default Damage.
  Damage damage = parse_damage(plan.damage).value_or(Damage{});
  // A folder takes the place of tdir.cfg, and the plan's own configuration lines are then not
  // used.
  if (damage.kind == "config-dir") {
    fs::create_directory(config);
  } else if (plan.config) {
    // Binary mode keeps the line ends exactly as the CR LF written here.
    std::ofstream out(config, std::ios::binary);
    for (const std::string& line : *plan.config) out << line << "\r\n";
  }
  if (damage.file.empty()) return;
  fs::path file = fs::path(dir) / damage.file;
  // A file that is not there cannot be cut or scrambled, but "dir" can still put a folder under
  // its name.
  if (!fs::exists(file) && damage.kind != "dir") return;
  std::string bytes = read_file(file.string());
  // Every kind except "cut" and "bytes" removes the file, which is why its bytes were read first;
  // "dir" then needs the name free for its folder.
  if (damage.kind != "cut" && damage.kind != "bytes") fs::remove(file, ignored);
  if (damage.kind == "dir") fs::create_directory(file);
  // The remainder is below the size, so the file always gets shorter: number 250 on 100 bytes
  // keeps 50. An empty file is skipped, as there is no remainder by 0.
  if (damage.kind == "cut" && !bytes.empty()) write_file(file, bytes.substr(0, damage.number % bytes.size()));
  if (damage.kind == "bytes") write_file(file, scrambled(bytes, damage.number));
}

}  // namespace zolk::monkey

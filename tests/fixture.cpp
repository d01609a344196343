/*
 * Turns short text sources into a data directory, and can load that directory into the shared
 * state of the running test process. make_fixture_dir is the base: it writes the sources to one
 * temporary directory, builds them into a second and hands that one to the caller, who must remove
 * it. edit_route_stops can then damage the built data before a program reads it. LoadedNetwork
 * goes further, entering the directory and filling the global tables, so loading and unloading
 * follow a fixed order. Failures are reported to the running test, and the caller sees an empty
 * path or false.
 */
#include "tests/fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/program_state.h"
#include "common/run_mode.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/key_script.h"
#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "platform/test_folder.h"
#include "tools/data_source.h"

namespace zolk::testing {

namespace fs = std::filesystem;

namespace {

std::string fresh_temp_dir() { return platform::testing::make_fresh_folder("zolk-fixture"); }

}  // namespace

std::string make_fixture_dir(const FixtureSources& sources) {
  std::string source_dir = fresh_temp_dir();
  std::string data_dir = fresh_temp_dir();
  if (source_dir.empty() || data_dir.empty()) {
    ADD_FAILURE() << "cannot make a temporary directory";
    return {};
  }
  // A key such as "routes/1.txt" includes a folder, which has to exist before the stream can
  // create the file.
  for (const auto& [path, content] : sources) {
    fs::path file = fs::path(source_dir) / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  std::vector<SourceError> errors = build_data_dir(source_dir, data_dir);
  remove_fixture_dir(source_dir);
  if (!errors.empty()) {
    std::string report;
    for (const auto& error : errors) report += "\n  " + describe(error);
    ADD_FAILURE() << "the fixture's sources do not build:" << report;
    remove_fixture_dir(data_dir);
    return {};
  }
  return data_dir;
}

void edit_route_stops(const std::string& dir, const std::function<void(std::vector<RouteStopRecord>&)>& edit) {
  const fs::path file = fs::path(dir) / "ralph.drv";
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The division drops a part record at the end: a file of two records and a few bytes more is
  // read, and written back, as two.
  std::vector<RouteStopRecord> records(bytes.size() / RouteStopRecord::size);
  for (std::size_t n = 0; n < records.size(); ++n)
    records[n].decode(reinterpret_cast<const std::uint8_t*>(bytes.data()) + n * RouteStopRecord::size);
  edit(records);
  // The size is taken after edit has run, so an edit that adds or removes records changes the
  // length of the file to match.
  std::string out(records.size() * RouteStopRecord::size, '\0');
  for (std::size_t n = 0; n < records.size(); ++n)
    records[n].encode(reinterpret_cast<std::uint8_t*>(out.data()) + n * RouteStopRecord::size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
}

// Tests count on these exact contents. There are three points, for instance, so a test that adds
// one expects four index entries.
FixtureSources sample_sources() {
  return {
      {"routes/1.txt",
       "# Harvard to Dudley by Massachusetts Avenue\n"
       "last bus: 1:15 am\n"
       "last saturday bus: 12:45 am\n"
       "sunday service: yes\n"
       "headway: 10\n"
       "\n"
       "harvard | Cambridge\n"
       "central | Cambridge\n"
       "Massachusetts Avenue | Central\n"
       "Dudley Square | Roxbury\n"},
      {"routes/47.txt",
       "last bus: 12:30 am\n"
       "last saturday bus: 6:45 pm\n"
       "sunday service: no\n"
       "headway: 20\n"
       "central | Cambridge\n"
       "Brookline Street | Cambridge | 3\n"
       "Dudley Square | Roxbury | 9\n"},
      {"routes/C1.txt",
       "south station | Central\n"
       "Readville | South Outer\n"
       "Franklin | South Outer\n"},
      {"points.txt",
       "# name | stop | blurb\n"
       "Fenway Park | kenmore | Home of the Red Sox\n"
       "Symphony Hall | massachusetts avenue | Concerts\n"
       "Aquarium Entrance | aquarium\n"},
      {"timetables/1.txt", "Route 1 weekdays\n  Harvard   6:00  6:10\n"},
      {"timetables/1y.txt", "Route 1 weekends\n"},
      {"timetables/c1.txt", "Commuter rail \u2502 every line\n"},
      {"timetables/qv.txt", "hidden page\n"},
  };
}

void use_key_script(const std::string& keys, std::FILE* sink) {
  std::string error;
  auto script = platform::parse_key_script(keys, error);
  // A failed ASSERT returns from this function alone. The caller carries on, with whatever backend
  // was installed before.
  ASSERT_TRUE(script) << error;
  platform::ScriptedBackend::Options options;
  options.out = sink;
  platform::install_backend(std::make_unique<platform::ScriptedBackend>(*script, options));
}

bool LoadedNetwork::load(const FixtureSources& sources) {
  // Unloading first lets one object load several networks in turn without leaving files open or
  // the process inside an old directory.
  unload();
  dir_ = make_fixture_dir(sources);
  if (dir_.empty()) return false;
  in_.emplace(dir_);
  if (!in_->entered()) {
    ADD_FAILURE() << "cannot enter " << dir_;
    return false;
  }
  // Each test starts from the state a program has before start-up.
  reset_shared_state();
  // The backend is in place before load_planner, so anything start-up prints or asks goes to an
  // empty script with no sink, not to the terminal.
  use_key_script("");
  load_planner({});
  return true;
}

void LoadedNetwork::unload() {
  // The order matters: the exit chain and the closing of files come while the directory still
  // exists and is current, then in_ goes back to the earlier directory, and the data is removed
  // last. Clearing dir_ makes a second call, as from the destructor after an explicit unload, skip
  // the exit chain and the removal.
  if (!dir_.empty()) platform::run_exit_chain();
  data_tables.stop_names.close_after_reading();
  data_tables.points.close_after_reading();
  in_.reset();
  remove_fixture_dir(dir_);
  dir_.clear();
}

void remove_fixture_dir(const std::string& dir) {
  // The error_code overload reports failure without throwing, which matters because a destructor
  // ends up here. An empty path, the result of a failed make_fixture_dir, is ignored.
  std::error_code ignored;
  if (!dir.empty()) fs::remove_all(dir, ignored);
}

}  // namespace zolk::testing

// Data fixtures for tests: a few lines of text sources built into .drv files
// by the same code as `zolkdata build`.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"
#include "platform/test_folder.h"

namespace zolk::testing {

// Source files by path relative to the source directory, as data/README.md
// describes them: "routes/47.txt", "points.txt", "timetables/47.txt".
using FixtureSources = std::map<std::string, std::string>;

// Writes the sources into a fresh temporary directory, builds them into
// another fresh temporary directory and returns that one's path (the sources'
// directory is removed again). A source error fails the running test with
// every error the build reported, and the result is then "".
std::string make_fixture_dir(const FixtureSources& sources);

// A small network that exercises every file: two bus routes sharing a stop
// and a subway station, a commuter rail line, schedules, points of interest
// and timetable pages (a hidden one among them).
FixtureSources sample_sources();

// Reads "ralph.drv" of a data directory, lets `edit` change its records (index
// 0 is record 1) and writes them back: how a test damages the links or stop
// numbers of a built network.
void edit_route_stops(const std::string& dir, const std::function<void(std::vector<RouteStopRecord>&)>& edit);

// Removes a directory and everything in it.
void remove_fixture_dir(const std::string& dir);

// Installs a scripted backend that answers `keys` (a key script); what it
// prints goes to `sink`, or nowhere. A faulty script fails the test.
void use_key_script(const std::string& keys, std::FILE* sink = nullptr);

// A data directory built from sources, entered and loaded as a program loads
// its data at start-up. Unloading (or the destructor, or the next load) closes
// the open data files, goes back to the directory it came from and removes
// the data.
class LoadedNetwork {
 public:
  LoadedNetwork() = default;
  LoadedNetwork(const LoadedNetwork&) = delete;
  LoadedNetwork& operator=(const LoadedNetwork&) = delete;
  ~LoadedNetwork() { unload(); }

  // False (the test has then failed) when the sources do not build.
  bool load(const FixtureSources& sources);
  void unload();
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  std::optional<platform::testing::InFolder> in_;
};

}  // namespace zolk::testing

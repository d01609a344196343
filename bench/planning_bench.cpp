// Whole requests of the planning pass on the bundled data, as command-line
// trips: the line search, the rail and bus search, the bus transfer search,
// the itinerary written to screen memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "common/loading.h"
#include "common/rider_options.h"
#include "common/run_mode.h"
#include "common/stop_access.h"
#include "common/trip_state.h"
#include "planner/command_line.h"
#include "planner/planning_pass.h"
#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "tools/data_source.h"

namespace {

using namespace zolk;

void plan_once(const char* start, const char* dest) {
  command_line.command_line_mode = true;
  command_line.command_line_start = start;
  command_line.command_line_dest = dest;
  trip = TripState{};
  // A command-line trip ends the program after its itinerary: that end is
  // the pass's finish here.
  static_cast<void>(platform::ending_of(run_planning_pass));
}

void request(benchmark::State& state, const char* start, const char* dest, bool ignore_subway) {
  reset_rider_options();
  options.ignore_subway = ignore_subway;
  for (auto _ : state) plan_once(start, dest);
}

BENCHMARK_CAPTURE(request, subway_trip, "harvard", "park street", false);
BENCHMARK_CAPTURE(request, subway_with_change, "alewife", "riverside", false);
BENCHMARK_CAPTURE(request, bus_to_subway, "brighton center", "aquarium", false);
BENCHMARK_CAPTURE(request, bus_at_both_ends, "watertown square", "revere center", false);
BENCHMARK_CAPTURE(request, bus_and_rail_with_changes, "waltham", "quincy center", false);
BENCHMARK_CAPTURE(request, four_rides_ignoring_subway, "waltham", "revere center", true);
// The slowest of 36,450 requests sampled over every third pair of stop names,
// with and without "ignore subway".
BENCHMARK_CAPTURE(request, worst_found_ignoring_subway, "roslindale village", "north station", true);

// The stop names are read from "cramdon.drv" at every probe, the file opened
// and closed each time: the price of one lookup.
void stop_lookup(benchmark::State& state) {
  for (auto _ : state) {
    std::int16_t index = 0;
    bool found = false;
    find_stop("roslindale village", index, found, true);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(stop_lookup);

}  // namespace

int main(int argc, char** argv) {
  const char* source = std::getenv("ZOLK_SOURCE");
  std::string sources = std::string(source != nullptr ? source : ".") + "/data/boston";
  std::string dir = (std::filesystem::temp_directory_path() / "zolk-bench-data").string();
  if (!build_data_dir(sources, dir).empty()) {
    std::cerr << "planning_bench: the bundled data in " << sources << " does not build\n";
    return 1;
  }
  if (chdir(dir.c_str()) != 0) return 1;
  platform::ScriptedBackend::Options quiet;
  quiet.out = nullptr;
  quiet.command_line_trip = true;
  platform::install_backend(std::make_unique<platform::ScriptedBackend>(platform::KeyScript{}, quiet));
  run_mode.command_line_mode = true;
  load_planner({});

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

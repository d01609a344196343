// Whole processes against the floor: the CPU time (user + system) of a
// command-line trip, or of an interactive start that ends at once, against
// `/bin/true` started the same way, in pairs run back to back (the order
// alternating), over the bundled data and over a data set at the formats'
// limits. The figure is the median of the pairs' ratios. The worst pair of
// each data set is found first: one run of each pair of a sample spread over
// every station, stop and point, the slowest re-measured in pairs.
//
//   trip_bench [--runs N] [--stride S] [--planner PATH] [--no-search]
//
// --no-search measures the fixed trips only.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/limits_data.h"
#include "common/subway_tables.h"
#include "tools/data_source.h"

namespace {

using namespace zolk;

struct Command {
  std::vector<std::string> arguments;  // arguments[0] is the program
  bool keys = false;                   // run with ZOLK_KEYS={Alt-X}
};

// Runs the command in the current directory with its output thrown away; its
// CPU time in microseconds, or -1 when it could not run or ended badly.
double cpu_microseconds(const Command& command) {
  std::vector<char*> argv;
  for (const auto& a : command.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (command.keys) setenv("ZOLK_KEYS", "{Alt-X}", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
  auto micro = [](const timeval& t) { return t.tv_sec * 1e6 + t.tv_usec; };
  return micro(usage.ru_utime) + micro(usage.ru_stime);
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Figure {
  double ratio = 0;       // median of the paired ratios
  double trip_us = 0;     // median CPU time of the command
  double floor_us = 0;    // median CPU time of /bin/true
};

Figure measure(const Command& command, int runs) {
  const Command floor{{"/bin/true"}};
  std::vector<double> ratios, trips, floors;
  for (int n = 0; n < runs; ++n) {
    double t = 0, f = 0;
    if (n % 2 == 0) {
      f = cpu_microseconds(floor);
      t = cpu_microseconds(command);
    } else {
      t = cpu_microseconds(command);
      f = cpu_microseconds(floor);
    }
    if (t < 0 || f < 0) continue;
    trips.push_back(t);
    floors.push_back(f);
    // A floor measured as 0 (below the clock's grain) counts as one microsecond.
    ratios.push_back(t / std::max(f, 1.0));
  }
  return {median(ratios), median(trips), median(floors)};
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

Command trip(const std::string& planner, const std::string& from, const std::string& to) {
  Command c{{planner, "from"}};
  for (auto& w : words(from)) c.arguments.push_back(w);
  c.arguments.push_back("to");
  for (auto& w : words(to)) c.arguments.push_back(w);
  return c;
}

// Every station, stop and point name of a data set, in one list.
std::vector<std::string> place_names(const std::string& source_dir, bool limits) {
  fill_subway_tables(2, 4, 6, 9);
  std::vector<std::string> names;
  for (int line = 1; line <= line_count; ++line)
    for (int p = 1; p <= subway.line_length[line]; ++p) names.push_back(subway.station_names[line][p].str());
  SourceFiles files;
  DataSet data;
  std::vector<SourceError> errors;
  if (read_source_dir(source_dir, files, errors)) {
    if (limits) add_limits_sources(files);
    build_data_set(files, data, errors);
  }
  for (const auto& s : data.stop_names) names.push_back(s.name.str());
  for (const auto& p : data.points) names.push_back(p.name.str());
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

struct Pair {
  std::string from, to;
  double cpu = 0;
};

// The slowest of the candidates and of a sample taking every stride-th
// ordered pair.
Pair worst_pair(const std::string& planner, const std::vector<std::string>& places, std::size_t stride, int runs,
                std::vector<Pair> candidates) {
  std::vector<Pair> sample;
  const std::size_t n = places.size();
  for (std::size_t k = 0; k < n * n; k += stride) {
    std::size_t i = k / n, j = k % n;
    if (i != j) sample.push_back({places[i], places[j]});
  }
  for (auto& p : sample) p.cpu = cpu_microseconds(trip(planner, p.from, p.to));
  std::sort(sample.begin(), sample.end(), [](const Pair& a, const Pair& b) { return a.cpu > b.cpu; });
  sample.resize(std::min<std::size_t>(sample.size(), 8));
  sample.insert(sample.end(), candidates.begin(), candidates.end());
  std::cerr << "  " << n * n / stride << " pairs sampled; the slowest and the fixed trips, measured again:\n";
  Pair worst;
  double worst_ratio = -1;
  for (auto& p : sample) {
    Figure f = measure(trip(planner, p.from, p.to), std::max(runs / 3, 5));
    std::cerr << "    " << p.from << " -> " << p.to << ": " << f.ratio << "\n";
    if (f.ratio > worst_ratio) {
      worst_ratio = f.ratio;
      worst = p;
    }
  }
  return worst;
}

void report(const std::string& what, const Figure& f) {
  std::printf("%-58s %6.2f  %8.0f  %8.0f\n", what.c_str(), f.ratio, f.trip_us, f.floor_us);
  std::fflush(stdout);
}

void bench_data_set(const std::string& title, const std::string& planner, const std::string& dir,
                    const std::vector<std::string>& places, std::size_t stride, int runs, bool search) {
  if (chdir(dir.c_str()) != 0) {
    std::cerr << "trip_bench: cannot enter " << dir << "\n";
    std::exit(1);
  }
  const std::vector<Pair> trips = {
      {"harvard", "park street"},
      {"alewife", "riverside"},
      {"roslindale village", "north station"},
      {"fenway park", "logan airport"},
      {"dudley square", "brighton center"},
  };
  Pair worst;
  if (search) {
    std::cerr << title << ": finding the worst pair\n";
    worst = worst_pair(planner, places, stride, runs, trips);
  }
  std::printf("\n%s (CPU time against /bin/true, median of %d pairs)\n", title.c_str(), runs);
  std::printf("%-58s %6s  %8s  %8s\n", "request", "ratio", "trip us", "true us");
  for (const auto& t : trips) report(t.from + " to " + t.to, measure(trip(planner, t.from, t.to), runs));
  if (search)
    report("worst found: " + worst.from + " to " + worst.to, measure(trip(planner, worst.from, worst.to), runs));
  report("interactive start, ZOLK_KEYS={Alt-X}", measure(Command{{planner}, true}, runs));
  report("planner --version", measure(Command{{planner, "--version"}}, runs));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 25;
  std::size_t stride = 53;
  bool search = true;
  std::string planner = (std::filesystem::absolute(argv[0]).parent_path() / "planner").string();
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (option == "--no-search") {
      search = false;
    } else if (option == "--runs" && value != nullptr) {
      runs = std::max(1, std::atoi(value));
      ++i;
    } else if (option == "--stride" && value != nullptr) {
      stride = static_cast<std::size_t>(std::max(1, std::atoi(value)));
      ++i;
    } else if (option == "--planner" && value != nullptr) {
      planner = std::filesystem::absolute(value).string();
      ++i;
    } else {
      std::cerr << "usage: trip_bench [--runs N] [--stride S] [--planner PATH] [--no-search]\n";
      return 2;
    }
  }
  const char* source = std::getenv("ZOLK_SOURCE");
  std::string sources = std::string(source != nullptr ? source : ".") + "/data/boston";
  auto temp = std::filesystem::temp_directory_path();
  std::string bundled = (temp / "zolk-trip-bench-data").string();
  std::string limits = (temp / "zolk-trip-bench-limits").string();
  if (!build_data_dir(sources, bundled).empty() || !build_limits_data(sources, limits).empty()) {
    std::cerr << "trip_bench: the data in " << sources << " does not build\n";
    return 1;
  }
  std::printf("planner: %s\n", planner.c_str());
  bench_data_set("bundled data", planner, bundled, place_names(sources, false), stride, runs, search);
  // The limits set has more places; a wider stride keeps its sample as large.
  bench_data_set("data set at the limits (1000 route-stop records, 1000 points)", planner, limits,
                 place_names(sources, true), stride * 3, runs, search);
  return 0;
}

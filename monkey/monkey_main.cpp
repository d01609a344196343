// The key monkey: random key scripts for the three programs, run on fresh
// data under their sanitizers and time limits, each run judged (verdict.h).
// Every fault found is shrunk to the fewest keys that still show it and
// written as a case file that `make test` can replay once it is fixed.
//
//   monkey --seed N --runs N [--jobs N] [--programs planner,dbmanager,setup]
//          [--source DIR] [--bin DIR] [--work DIR] [--time-limit S] [--shrink N]
//          [--reach FILE]
//   monkey --replay CASE...   runs case files and says what each shows now
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "monkey/data_sets.h"
#include "monkey/key_items.h"
#include "monkey/landmarks.h"
#include "monkey/run_plan.h"
#include "monkey/script_maker.h"
#include "monkey/session.h"
#include "monkey/shrink.h"

namespace fs = std::filesystem;
using namespace zolk::monkey;

namespace {

const char* const usage =
    "usage: monkey --seed N --runs N [--jobs N] [--programs LIST] [--source DIR]\n"
    "              [--bin DIR] [--work DIR] [--time-limit SECONDS] [--shrink TRIALS]\n"
    "              [--reach FILE]\n"
    "       monkey [--source DIR] [--bin DIR] [--work DIR] --replay CASE...\n"
    "Runs planner, dbmanager and setup (LIST: any of them, comma-separated) on\n"
    "random key scripts and reports crashes, sanitizer reports, hangs, exit\n"
    "statuses the manual pages do not list and data the checks reject. What it\n"
    "finds is written as case files to WORK/findings/; --reach writes the first rows\n"
    "of the screens each program showed to FILE. Exit status: 0 nothing found,\n"
    "1 faults found, 2 a wrong command line or a monkey that cannot start.\n";

// The defaults of a run without options. parse_options overwrites them in the order of the command
// line, so the last of two equal options counts. time_limit is in seconds, shrink_budget in trial
// sessions per fault.
struct Options {
  std::uint64_t seed = 1;
  std::uint64_t runs = 1000;
  int jobs = 4;
  std::vector<Program> programs{std::begin(all_programs), std::end(all_programs)};
  std::string source = ".";
  std::string bin = "build/bin";
  std::string work = "build/monkey";
  int time_limit = 10;
  int shrink_budget = 300;
  std::vector<std::string> replay;
  std::string reach;
};

// Digits only, so "-1", "+5" and "5s" are refused here; stoull alone would take the sign or stop
// quietly at the letter. value is left as it was on failure.
bool parse_number(const std::string& text, std::uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoull(text);
  return true;
}

// Reads the arguments as pairs of option and value, except --replay, which ends the list. On
// false, error holds the message main prints before the usage text.
bool parse_options(int argc, char** argv, Options& options, std::string& error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--replay") {
      // Takes all arguments that are left, so --source, --bin and --work must stand before
      // --replay; after it they would be read as case files.
      options.replay.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      if (options.replay.empty()) error = "--replay needs case files";
      return error.empty();
    }
    if (i + 1 >= args.size()) {
      // Reached by a last argument with nothing after it. One that starts with "--" is told that
      // its value is missing, even when no such option exists.
      error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
      return false;
    }
    const std::string& value = args[++i];
    std::uint64_t number = 0;
    if (arg == "--seed" || arg == "--runs" || arg == "--jobs" || arg == "--time-limit" || arg == "--shrink") {
      if (!parse_number(value, number)) {
        error = arg + " needs a number, not " + value;
        return false;
      }
      if (arg == "--seed") options.seed = number;
      if (arg == "--runs") options.runs = number;
      // Clamped while still 64 bits wide, so the cast to int cannot cut a large number: 0 gives 1
      // job, 500 gives 64.
      if (arg == "--jobs") options.jobs = static_cast<int>(std::clamp<std::uint64_t>(number, 1, 64));
      if (arg == "--time-limit") options.time_limit = static_cast<int>(std::clamp<std::uint64_t>(number, 1, 600));
      // Zero is allowed: each fault is then run once more to see whether it repeats, but no keys
      // are dropped.
      if (arg == "--shrink") options.shrink_budget = static_cast<int>(std::min<std::uint64_t>(number, 100000));
    } else if (arg == "--programs") {
      // The list starts out holding all programs, so it is emptied before the named ones are
      // added.
      options.programs.clear();
      std::stringstream list(value);
      for (std::string name; std::getline(list, name, ',');) {
        auto program = program_named(name);
        if (!program) {
          error = "unknown program " + name;
          return false;
        }
        options.programs.push_back(*program);
      }
      if (options.programs.empty()) {
        error = "--programs names none";
        return false;
      }
    } else if (arg == "--source") {
      options.source = value;
    } else if (arg == "--bin") {
      options.bin = value;
    } else if (arg == "--work") {
      options.work = value;
    } else if (arg == "--reach") {
      options.reach = value;
    } else {
      error = "unknown argument " + arg;
      return false;
    }
  }
  return true;
}

// A rough measure of reach: the screens' first non-blank rows.
std::string first_row(const std::string& screen) {
  std::istringstream rows(screen);
  for (std::string row; std::getline(rows, row);) {
    std::size_t first = row.find_first_not_of(' ');
    if (first != std::string::npos) return row.substr(first);
  }
  return {};
}

// A distinct fault with the plan and number of the run that first brought it. The shrinking later
// overwrites the plan's keys in place; times counts every finding with the same key.
struct Found {
  Finding finding;
  RunPlan plan;
  std::uint64_t run = 0;
  int times = 0;
};

// What the runs of one program added up to. Status -1 stands for a run stopped at the time limit.
// screens holds hashes instead of the texts, and landmarks holds indexes into that program's list.
struct ProgramFigures {
  std::uint64_t runs = 0;
  std::map<int, std::uint64_t> statuses;
  std::set<std::string> first_rows;
  std::set<std::size_t> screens;
  std::set<std::size_t> landmarks;
  std::uint64_t installs = 0;  // sessions whose copies were installed and planned on
};

// Shared by all workers: take changes it under lock, and main reads it without the lock once the
// workers are joined. order is kept beside found because the map sorts by key and would lose the
// order of discovery.
struct Tally {
  std::mutex lock;
  std::map<Program, ProgramFigures> programs;
  std::vector<std::string> order;  // keys of findings, as first found
  std::map<std::string, Found> found;
  std::uint64_t done = 0;
};

// Adds one finished run to the tally. Called by several workers at once.
void take(Tally& tally, const Landmarks& landmarks, std::uint64_t run, const RunPlan& plan, const Outcome& outcome) {
  // The landmark search needs nothing from the tally, so it is done before the lock is taken and
  // other workers do not wait for it.
  std::set<std::size_t> shown;
  for (const std::string& screen : outcome.screens)
    for (std::size_t landmark : landmarks_shown(landmarks, plan.program, screen)) shown.insert(landmark);
  std::lock_guard<std::mutex> hold(tally.lock);
  ProgramFigures& figures = tally.programs[plan.program];
  ++figures.runs;
  ++figures.statuses[outcome.facts.timed_out ? -1 : outcome.facts.status];
  figures.landmarks.insert(shown.begin(), shown.end());
  figures.installs += outcome.installed;
  for (const std::string& screen : outcome.screens) {
    figures.first_rows.insert(first_row(screen));
    figures.screens.insert(std::hash<std::string>{}(screen));
  }
  for (const Finding& finding : outcome.findings) {
    std::string key = finding_key(plan.program, finding);
    // try_emplace leaves an existing entry alone, so the plan of the first run stays. times starts
    // at 0 and is raised for new and known faults alike, so a fault found once counts 1. With
    // several jobs, first means first to get the lock, not the lowest run number.
    auto [it, fresh] = tally.found.try_emplace(key, Found{finding, plan, run, 0});
    ++it->second.times;
    if (fresh) {
      tally.order.push_back(key);
      std::cerr << "monkey: run " << run << ": " << key << '\n';
    }
  }
  if (++tally.done % 1000 == 0) std::cerr << "monkey: " << tally.done << " runs\n";
}

// Compares keys, not whole findings, so a trial counts only when it shows the same fault of the
// same program; another fault that turns up while shrinking does not.
bool shows(const Outcome& outcome, Program program, const std::string& key) {
  for (const Finding& finding : outcome.findings)
    if (finding_key(program, finding) == key) return true;
  return false;
}

// Runs the case files one after another in a single directory. The first file that cannot be read
// as a case ends the replay with 2, and the files after it are not run.
int replay(const Options& options, const DataSets& sets, const Tools& tools) {
  int status = 0;
  for (const std::string& file : options.replay) {
    std::string error;
    auto plan = read_case(read_file(file), error);
    if (!plan) {
      std::cerr << file << ": " << error << '\n';
      return 2;
    }
    Outcome outcome = run_session(*plan, sets, tools, options.work + "/replay");
    std::cout << file << ": status " << outcome.facts.status << (outcome.findings.empty() ? ", passes\n" : "\n");
    for (const Finding& finding : outcome.findings) {
      std::cout << "  " << finding_key(plan->program, finding) << '\n' << finding.detail << '\n';
      // Refused entries are printed like faults but leave the exit status at 0.
      if (is_fault(finding.kind)) status = 1;
    }
  }
  return status;
}

}  // namespace

// Checks the tools and builds the data first, then replays or runs. The random runs go in
// parallel; shrinking and the report follow on this thread, when the tally no longer changes.
int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (argc < 2 || !parse_options(argc, argv, options, error)) {
    if (!error.empty()) std::cerr << "monkey: " << error << '\n';
    std::cerr << usage;
    return 2;
  }
  Tools tools;
  // Made absolute so that the path still leads to the programs from another working directory.
  tools.bin_dir = fs::absolute(options.bin).string();
  tools.time_limit = options.time_limit;
  if (std::string failure = read_listed_statuses(options.source, tools); !failure.empty()) {
    std::cerr << "monkey: " << failure << '\n';
    return 2;
  }
  // All four are required, even when --programs leaves some out or only a replay is asked for.
  for (const char* tool : {"planner", "dbmanager", "setup", "zolkdata"}) {
    if (!fs::exists(fs::path(tools.bin_dir) / tool)) {
      std::cerr << "monkey: no " << tool << " in " << tools.bin_dir << '\n';
      return 2;
    }
  }
  fs::create_directories(options.work);
  DataSets sets;
  if (std::string failure = sets.build(options.source, options.work + "/data-sets"); !failure.empty()) {
    std::cerr << "monkey: cannot build the data sets: " << failure << '\n';
    return 2;
  }
  // Must come before the findings directory is removed below, since the files to replay may lie in
  // it.
  if (!options.replay.empty()) return replay(options, sets, tools);
  Landmarks landmarks = read_landmarks(read_file(options.source + "/monkey/landmarks.txt"), error);
  if (!error.empty()) {
    std::cerr << "monkey: monkey/landmarks.txt: " << error << '\n';
    return 2;
  }

  // What an earlier run found is not this run's.
  fs::path findings_dir = fs::path(options.work) / "findings";
  std::error_code ignored;
  fs::remove_all(findings_dir, ignored);
  auto started = std::chrono::steady_clock::now();
  Tally tally;
  // Hands each run number to one worker. Program and plan are worked out from the seed and this
  // number, so they do not depend on which worker draws it or how many jobs there are.
  std::atomic<std::uint64_t> next{0};
  std::vector<std::thread> workers;
  for (int job = 0; job < options.jobs; ++job) {
    // job is copied because the loop changes it while the thread starts. The rest is captured by
    // reference and outlives the threads, which are joined in this function.
    workers.emplace_back([&, job] {
      std::string dir = options.work + "/run-" + std::to_string(job);
      // The number is drawn before the test, so each worker ends by drawing one past the last run:
      // with 10 runs and 4 jobs the counter stops at 14.
      for (std::uint64_t run; (run = next++) < options.runs;) {
        Program program = program_of_run(options.seed, run, options.programs);
        RunPlan plan = plan_run(run_seed(options.seed, run), program, sets.choices(program));
        take(tally, landmarks, run, plan, run_session(plan, sets, tools, dir));
      }
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    });
  }
  // After this the tally can be read without its lock.
  for (std::thread& worker : workers) worker.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // Each distinct fault, shrunk to the fewest keys that still show it.
  std::vector<std::string> reports, entries;
  int number = 0;
  for (const std::string& key : tally.order) {
    // A reference, so the shrunk keys go into the stored plan that write_case gets below.
    Found& found = tally.found[key];
    std::string shrink_dir = options.work + "/shrink";
    std::vector<std::string> items = split_items(found.plan.keys);
    std::size_t before = items.size();
    // The fault is tried again as found before anything is dropped. One that does not show again
    // gives shrinking nothing to test against, so its plan is written unchanged.
    bool repeats = shows(run_session(found.plan, sets, tools, shrink_dir), found.plan.program, key);
    int trials = 0;
    if (repeats) {
      auto still_fails = [&](const RunPlan& trial) {
        return shows(run_session(trial, sets, tools, shrink_dir), trial.program, key);
      };
      // The planner's keys after the install go when the fault is not theirs.
      RunPlan trial = found.plan;
      // One trial that may drop the whole second script, before trials are spent on its items.
      if (!trial.after.empty() && options.shrink_budget > 0) {
        trial.after.clear();
        ++trials;
        if (still_fails(trial)) found.plan.after.clear();
      }
      // The same steps for both scripts through a pointer to member. keys goes first, so after is
      // shrunk against keys already reduced. Both share the budget: with 300 trials allowed, 1
      // spent above and 120 on keys, after may use 179.
      for (std::string RunPlan::*keys : {&RunPlan::keys, &RunPlan::after}) {
        if ((found.plan.*keys).empty() || trials >= options.shrink_budget) continue;
        // Started afresh from the stored plan, because trial still holds the last attempt, which
        // may be one that lost the fault.
        trial = found.plan;
        int used = 0;
        std::vector<std::string> fewer = shrink_items(
            split_items(found.plan.*keys),
            [&](const std::vector<std::string>& some) {
              trial.*keys = join_items(some);
              return still_fails(trial);
            },
            options.shrink_budget - trials, used);
        trials += used;
        found.plan.*keys = join_items(fewer);
      }
      // Only the items of keys are counted, before and after; those of after are not in the
      // report's figures.
      items = split_items(found.plan.keys);
    }
    fs::remove_all(shrink_dir, ignored);
    fs::create_directories(findings_dir);
    // Holds the widest prefix: ten digits of an int, the dash and the closing zero take 12.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", ++number);
    fs::path file = findings_dir / (prefix + std::string(program_name(found.plan.program)) + "-" +
                                    std::string(kind_name(found.finding.kind)) + ".case");
    std::string detail = found.finding.detail.substr(0, 1500);
    std::ofstream(file) << write_case(found.plan, key + "\nfound by run " + std::to_string(found.run) + " of seed " +
                                                      std::to_string(options.seed) + "\n" + detail);
    std::ostringstream line;
    line << "  " << key << "  [" << found.times << (found.times == 1 ? " run" : " runs") << "]\n    " << file.string()
         << (repeats ? " (" + std::to_string(before) + " items shrunk to " + std::to_string(items.size()) + " in " +
                           std::to_string(trials) + " trials)"
                     : " (did not repeat: kept as found)");
    (is_fault(found.finding.kind) ? reports : entries).push_back(line.str());
  }

  std::printf("monkey: seed %llu, %llu runs in %.0f s (%d jobs)\n", static_cast<unsigned long long>(options.seed),
              static_cast<unsigned long long>(options.runs), seconds, options.jobs);
  for (auto& [program, figures] : tally.programs) {
    std::string statuses;
    // The map is sorted, so -1, printed as "killed", comes first, as in " killed:2 0:90 1:8".
    for (const auto& [status, count] : figures.statuses)
      statuses += " " + (status < 0 ? std::string("killed") : std::to_string(status)) + ":" + std::to_string(count);
    // operator[] gives a program without landmarks an empty list, which prints as 0 of 0.
    const std::vector<std::string>& marks = landmarks[program];
    std::printf("  %-9s %7llu runs  statuses%s\n            screens %zu, first rows %zu, landmarks %zu of %zu\n",
                std::string(program_name(program)).c_str(), static_cast<unsigned long long>(figures.runs),
                statuses.c_str(), figures.screens.size(), figures.first_rows.size(), figures.landmarks.size(),
                marks.size());
    if (figures.installs > 0)
      std::printf("            %llu sessions' copies installed and the planner run on them\n",
                  static_cast<unsigned long long>(figures.installs));
    for (std::size_t i = 0; i < marks.size(); ++i)
      if (!figures.landmarks.contains(i)) std::printf("            never shown: %s\n", marks[i].c_str());
  }
  if (!options.reach.empty()) {
    std::ofstream out(options.reach);
    for (auto& [program, figures] : tally.programs)
      for (const std::string& row : figures.first_rows) out << program_name(program) << ": " << row << '\n';
  }
  std::printf("  faults: %zu distinct\n", reports.size());
  for (const std::string& report : reports) std::printf("%s\n", report.c_str());
  std::printf("  entries refused (what the maintainer typed, kept out of an install): %zu distinct\n",
              entries.size());
  for (const std::string& entry : entries) std::printf("%s\n", entry.c_str());
  // Refused entries alone still give 0.
  return reports.empty() ? 0 : 1;
}

/*
 * Carries out one planned run in a directory of its own and collects what the verdict needs.
 * run_session prepares the directory, and run_and_observe runs the program there and compares
 * snapshots of the data from before and after; judge turns these facts into findings. When the
 * edited copies check clean, they are installed and the planner runs on the same directory, so the
 * steps build on each other. read_listed_statuses fills the exit statuses in Tools, which have to
 * be there before a run if the facts are to carry them.
 */
#include "monkey/session.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "monkey/process_run.h"

namespace zolk::monkey {

namespace fs = std::filesystem;

namespace {

// The sanitizers end a run with their own status, so that a report never
// passes for one of the programs' answers.
const char* const sanitizer_settings[] = {
    "ASAN_OPTIONS=exitcode=86:detect_leaks=1",
    "UBSAN_OPTIONS=exitcode=86:print_stacktrace=1:halt_on_error=1",
    "LSAN_OPTIONS=exitcode=86",
};
// The settings spell the number inside string literals, so a change of the constant alone stops
// the build here.
static_assert(sanitizer_status == 86, "the settings above name the status");

// Two entries are equal when both digest and size are. Anything but a regular file keeps the
// zeros, so only its name is tracked.
struct Entry {
  std::size_t digest = 0;  // of what a file holds; 0 for anything else
  std::size_t size = 0;
  bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

Snapshot snapshot(const fs::path& dir) {
  Snapshot entries;
  std::error_code ignored;
  // Only the top level is read. A directory that cannot be opened gives an empty snapshot instead
  // of an exception.
  for (const auto& entry : fs::directory_iterator(dir, ignored)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file()) {
      std::string bytes = read_file(entry.path().string());
      entries[name] = {std::hash<std::string>{}(bytes), bytes.size()};
    } else {
      entries[name] = {};
    }
  }
  return entries;
}

// A point or a stop name the maintainer entered: the files the editors
// write at once changed (files made empty at the start do not count).
bool edits_reached(const Snapshot& before, const Snapshot& after) {
  for (const char* name : {"cramdon.drv", "charlie.drv", "scullay.drv"}) {
    // A file that was absent counts only once it holds something; one that was there counts when
    // it changed or is gone.
    auto was = before.find(name);
    auto is = after.find(name);
    if (was == before.end() ? is != after.end() && is->second.size > 0
                            : is == after.end() || !(is->second == was->second))
      return true;
  }
  return false;
}

std::vector<std::string> differences(const Snapshot& before, const Snapshot& after, const std::string& allowed) {
  std::vector<std::string> names;
  for (const auto& [name, digest] : after) {
    auto it = before.find(name);
    // The search result is tested before it is used: a new name has no earlier entry to compare
    // with.
    if ((it == before.end() || it->second != digest) && name != allowed) names.push_back(name);
  }
  // The first pass sees only names that still exist; this one adds those that vanished.
  for (const auto& [name, digest] : before)
    if (!after.contains(name) && name != allowed) names.push_back(name);
  return names;
}

std::vector<std::string> environment_of(const RunPlan& plan, const fs::path& run_dir) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + run_dir.string(), "ZOLK_KEYS=" + plan.keys,
                                  "ZOLK_DATE=" + plan.date};
  for (const char* setting : sanitizer_settings) env.emplace_back(setting);
  if (plan.no_color) env.emplace_back("NO_COLOR=1");
  // Both output files lie beside the data directory, not in it, so printing does not show up as a
  // changed file. On /dev/full each write fails for lack of space.
  std::string printer;
  if (plan.printer == "file") printer = (run_dir / "printed.txt").string();
  else if (plan.printer == "full") printer = "/dev/full";
  else if (plan.printer == "missing") printer = (run_dir / "no-such-folder" / "printer").string();
  else printer = "|cat >>" + (run_dir / "piped.txt").string();
  env.push_back("ZOLK_PRINTER=" + printer);
  return env;
}

ProcessResult run_zolkdata(const Tools& tools, const std::vector<std::string>& arguments, const std::string& dir) {
  // None of the plan's settings are passed on, only the path and the sanitizers' options.
  std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
  for (const char* setting : sanitizer_settings) env.emplace_back(setting);
  return run_process(tools.bin_dir + "/zolkdata", arguments, env, dir, tools.time_limit);
}

CheckResult check(const Tools& tools, const std::string& dir, bool copies) {
  std::vector<std::string> arguments = {"check"};
  if (copies) arguments.emplace_back("--out");
  arguments.push_back(dir);
  ProcessResult run = run_zolkdata(tools, arguments, dir);
  CheckResult result{run.status, run.out + run.err};
  // The later lines override the earlier ones: a timeout replaces status and text, while a signal
  // or a sanitizer report replaces the text and leaves the status.
  if (run.timed_out) result = {-1, "zolkdata check did not end in time\n"};
  if (run.signal != 0 || run.status == sanitizer_status) result.output = "zolkdata check failed:\n" + run.err;
  return result;
}

}  // namespace

std::string read_listed_statuses(const std::string& source_dir, Tools& tools) {
  // Stops at the first page without statuses and returns the message; the programs before it stay
  // filled in. An empty result means success.
  for (Program program : all_programs) {
    fs::path page = fs::path(source_dir) / "man" / (std::string(program_name(program)) + ".1");
    std::vector<int> statuses = exit_statuses_of_page(read_file(page.string()));
    if (statuses.empty()) return "no EXIT STATUS section in " + page.string();
    tools.listed[program] = std::set<int>(statuses.begin(), statuses.end());
  }
  return {};
}

namespace {

// The program run on the directory, and the facts the verdict needs.
RunFacts run_and_observe(const RunPlan& plan, Program program, const std::string& keys, const Tools& tools,
                         const fs::path& run, const fs::path& dir, std::string& out) {
  auto before = snapshot(dir);
  // environment_of takes the keys from the plan, so a copy carries the keys of this run and the
  // caller's plan stays unchanged.
  RunPlan as_run = plan;
  as_run.keys = keys;
  // The plan's arguments belong to its own program; a planner run after dbmanager gets none.
  ProcessResult result = run_process(tools.bin_dir + "/" + std::string(program_name(program)),
                                     program == plan.program ? plan.arguments : std::vector<std::string>{},
                                     environment_of(as_run, run), dir.string(), tools.time_limit);
  RunFacts facts;
  facts.program = program;
  facts.status = result.status;
  facts.signal = result.signal;
  facts.timed_out = result.timed_out;
  facts.time_limit = tools.time_limit;
  facts.err = result.err;
  if (auto it = tools.listed.find(program); it != tools.listed.end()) facts.listed_statuses = it->second;
  // Temporary files count as left behind only if the program ended within its time.
  auto after = snapshot(dir);
  for (const auto& [name, digest] : after)
    if (name.find(".zolktmp-") != std::string::npos && !result.timed_out) facts.temporaries_left.push_back(name);
  // The planner may change nothing and setup only tdir.cfg. For dbmanager no list is made, since
  // changing files is its work.
  if (!result.timed_out) {
    if (program == Program::planner) facts.changed_files = differences(before, after, "");
    if (program == Program::setup) facts.changed_files = differences(before, after, "tdir.cfg");
  }
  facts.edits_reached_data = edits_reached(before, after);
  for (const char* name : {"cramdon.drv", "ralph.drv", "norton.drv", "alice.drv", "charlie.drv", "scullay.drv",
                           "kinko.drv", "newyork.drv"})
    if (!before.contains(name)) facts.absent_before.insert(name);
  // Data damaged on purpose does not check clean before the run either.
  if (wants_data_check(facts) && !damages_checked_files(parse_damage(plan.damage).value_or(Damage{}))) {
    facts.data_check = check(tools, dir.string(), false);
    // Stays unset unless this second check runs, and run_session then installs nothing.
    if (wants_copies_check(facts, after.contains("out.manifest"))) facts.copies_check = check(tools, dir.string(), true);
  }
  // The printer's file and pipe gather every run on the directory.
  for (const char* printer : {"printed.txt", "piped.txt"}) facts.printed += read_file((run / printer).string());
  out = std::move(result.out);
  return facts;
}

}  // namespace

Outcome run_session(const RunPlan& plan, const DataSets& sets, const Tools& tools, const std::string& run_dir) {
  const DataTemplate* data = sets.find(plan.data);
  if (data == nullptr) throw std::runtime_error("no data set " + plan.data);
  // Absolute, so that the home and printer paths built from it hold in whatever directory the
  // program works.
  fs::path run = fs::absolute(run_dir);
  std::error_code ignored;
  // Everything under run_dir is deleted, so it must belong to this run alone. A failure here is
  // ignored, but one in creating the directory throws.
  fs::remove_all(run, ignored);
  fs::create_directories(run);
  fs::path dir = run / "data";
  prepare_run_dir(*data, plan, dir.string());

  Outcome outcome;
  std::string out;
  outcome.facts = run_and_observe(plan, plan.program, plan.keys, tools, run, dir, out);
  outcome.findings = judge(outcome.facts);

  // The maintainer's round: copies that check clean are installed, and the
  // planner runs on them.
  const RunFacts& facts = outcome.facts;
  // The test of copies_check guards the access after it. Any finding from the first run also skips
  // this round, so later findings are not mixed with its effects.
  if (!plan.after.empty() && facts.copies_check && facts.copies_check->status == 0 && outcome.findings.empty()) {
    ProcessResult install = run_zolkdata(tools, {"install", dir.string()}, dir.string());
    if (install.status != 0 || install.signal != 0 || install.timed_out) {
      outcome.findings.push_back({FindingKind::install_refused, "status " + std::to_string(install.status),
                                  install.out + install.err});
    } else {
      outcome.installed = true;
      std::string ignored_out;
      // The first snapshot of this run is taken after the install, so the installed files do not
      // count as the planner's changes.
      RunFacts planner = run_and_observe(plan, Program::planner, plan.after, tools, run, dir, ignored_out);
      for (Finding finding : judge(planner)) {
        // The prefix tells these findings from the same ones met in a planner run without an
        // install.
        finding.signature = "after the install, planner " + finding.signature;
        outcome.findings.push_back(std::move(finding));
      }
    }
  }

  std::size_t start = 0;
  while (true) {
    // Each screen ends with a form feed and a newline: "A\f\nB\f\nrest" gives "A" and "B", and the
    // text after the last mark is dropped. Only the output of the first run is split.
    std::size_t mark = out.find("\f\n", start);
    if (mark == std::string::npos) break;
    outcome.screens.push_back(out.substr(start, mark - start));
    start = mark + 2;
  }
  return outcome;
}

}  // namespace zolk::monkey

// The verdict on one run: what the monkey counts as a fault of the programs.
//
// - a sanitizer report (the status the runs give sanitizers, or a report on
//   stderr, whatever the status);
// - a crash (the process ended by a signal it was not sent by the monkey);
// - a hang (still running at the time limit, then killed);
// - the keys at the end of every script not ending the program (the script
//   ran out: a screen kept the program);
// - an exit status that the program's manual page does not list;
// - after a dbmanager session: data files that `zolkdata check` rejects,
//   ".out" copies of a session that ended normally that `zolkdata check
//   --out` rejects, temporaries left behind; where a check names a value the
//   maintainer typed (an end mark, a city, a time: dbmanager takes them
//   as they come, and the check keeps them out of an install), the finding
//   is told apart as entries refused;
// - the planner changing anything in its data directory, or setup anything
//   but tdir.cfg;
// - copies that `zolkdata check --out` accepted refused by `zolkdata
//   install`, and any of the above in the planner run on the installed copies
//   (named "after the install");
// - a printed itinerary that is not whole 66-line pages of at most 65
//   printable characters a line.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "monkey/run_plan.h"

namespace zolk::monkey {

// The status the runs give the sanitizers (ASAN_OPTIONS exitcode), which no
// program gives itself.
inline constexpr int sanitizer_status = 86;

// The statuses of the EXIT STATUS section of a manual page (".TP" then
// ".B N" lines), in the order they stand; empty without the section.
std::vector<int> exit_statuses_of_page(std::string_view page);

struct CheckResult {
  int status = 0;
  std::string output;
};

// What a run did, as the session observed it.
struct RunFacts {
  Program program = Program::planner;
  int status = 0;       // the exit status when it exited
  int signal = 0;       // the signal that ended it, or 0
  bool timed_out = false;
  int time_limit = 0;   // seconds
  std::string err;      // stderr
  std::set<int> listed_statuses;
  // The files of the data directory that changed, appeared or went, by name.
  std::vector<std::string> changed_files;
  std::vector<std::string> temporaries_left;
  // A dbmanager session wrote an edit to the data files themselves (a
  // point, a stop name): what the maintainer typed reached them.
  bool edits_reached_data = false;
  std::optional<CheckResult> data_check;    // `zolkdata check` after the run
  std::optional<CheckResult> copies_check;  // `zolkdata check --out`
  std::string printed;                      // what reached the printer
  // Files of the directory that were not there when the run started: the
  // check's "missing" for one of them is no fault of the run's.
  std::set<std::string> absent_before;
};

enum class FindingKind {
  sanitizer,
  crash,
  hang,
  keys_ignored,
  unlisted_status,
  data_rejected,
  copies_rejected,
  temporaries_left,
  data_changed,
  entries_refused,
  install_refused,
  print_torn,
};
std::string_view kind_name(FindingKind kind);

struct Finding {
  FindingKind kind;
  // What tells this fault from another of its kind: the sanitizer's summary,
  // the signal, the status, the first problem the check named.
  std::string signature;
  std::string detail;  // more of what happened, for the report
};

// Every kind but entries refused: those are what the maintainer typed, kept
// out of an install by the check as they should be.
bool is_fault(FindingKind kind);

// The same fault found again: program, kind and signature.
std::string finding_key(Program program, const Finding& finding);

// Which checks a dbmanager run wants once it has ended: the data files after
// every session that ended on its own (not killed, no crash), the copies
// after one that ended normally (status 0) and left a manifest.
bool wants_data_check(const RunFacts& facts);
bool wants_copies_check(const RunFacts& facts, bool manifest_present);

// Whether a problem line of `zolkdata check` names a value that dbmanager
// takes from the maintainer as typed: a route without a start or a far end,
// an area or city code, a schedule time or headway, a route designation with
// a blank, a point whose serving stop is not in the route files.
bool names_entered_value(std::string_view problem);

// What is wrong with printed pages (empty when nothing is): each page is 66
// lines ending in CR LF, each line at most 65 printable ASCII characters.
std::string print_problem(std::string_view printed);

// The faults of a run, most serious first; empty for a good run.
std::vector<Finding> judge(const RunFacts& facts);

}  // namespace zolk::monkey

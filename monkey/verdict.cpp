/*
 * Turns what was observed of one run into a list of findings, with the small readers this needs
 * for sanitizer reports, check output, printed pages and manual pages. judge goes through the
 * facts in a fixed order: how the process ended, then the check results, leftovers, printed text
 * and changed files. The wants_ functions come before it, to tell which checks should fill
 * data_check and copies_check. Signatures leave out much that varies between runs, such as record
 * numbers and directories, so that finding_key can match a fault found again.
 */
#include "monkey/verdict.h"

#include "monkey/text_lines.h"

#include <csignal>
#include <cstring>

namespace zolk::monkey {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Digits as '#': the same fault in another record or at another size.
std::string without_numbers(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (out.empty() || out.back() != '#') out += '#';
    } else {
      out += c;
    }
  }
  return out;
}

// The first frame of a sanitizer's stack that lies in the system's own code:
// "in zolk::stop_name_of(int) stop_access.cpp:152".
std::string own_frame(std::string_view err) {
  // A frame counts as the system's own when one of these folder names stands anywhere in its line,
  // so frames of the sanitizer or a library above it are passed over. A new source folder must be
  // added here to be found.
  static constexpr std::string_view folders[] = {"/platform/", "/common/", "/planner/",
                                                 "/dbmanager/", "/setup/", "/tools/"};
  for (std::string_view line : lines_of(err)) {
    line = trimmed(line);
    if (line.size() < 2 || line[0] != '#') continue;
    for (std::string_view folder : folders) {
      std::size_t at = line.find(folder);
      if (at == std::string_view::npos) continue;
      // In "#1 0x4f in zolk::stop_name_of(int) /src/common/stop_access.cpp:152" the function runs
      // from after " in " to the last blank, and the file from after the last slash.
      std::size_t in = line.find(" in ");
      std::size_t file_start = line.rfind('/', line.size()) + 1;
      std::string_view function =
          in == std::string_view::npos ? std::string_view() : line.substr(in + 4, line.rfind(' ') - in - 4);
      return "in " + std::string(function) + " " + std::string(line.substr(file_start));
    }
  }
  return {};
}

std::optional<Finding> sanitizer_finding(const RunFacts& facts) {
  static constexpr std::string_view marks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                               "SUMMARY: UndefinedBehaviorSanitizer", ": runtime error: "};
  bool reported = false;
  for (std::string_view mark : marks) reported = reported || holds(facts.err, mark);
  if (!reported && facts.status != sanitizer_status) return std::nullopt;
  std::string what = "status " + std::to_string(facts.status) + " without a report";
  for (std::string_view line : lines_of(facts.err)) {
    if (std::size_t at = line.find(": runtime error: "); at != std::string_view::npos) {
      std::size_t slash = line.rfind('/', at);
      what = std::string(line.substr(slash == std::string_view::npos ? 0 : slash + 1));
      break;
    }
    if (std::size_t at = line.find("ERROR: "); at != std::string_view::npos && holds(line, "Sanitizer")) {
      // "ERROR: AddressSanitizer: heap-buffer-overflow on address 0x..."
      std::string_view rest = line.substr(at + 7);
      // The address after " on " changes from run to run, and without_numbers would leave its hex
      // letters in. Without " on " the whole rest is kept.
      std::size_t on = rest.find(" on ");
      what = std::string(rest.substr(0, on));
      if (holds(rest, "detected memory leaks")) what = "LeakSanitizer: memory leak";
      break;
    }
  }
  std::string frame = own_frame(facts.err);
  // Only the summary loses its digits; the frame keeps its line number, so the same kind of error
  // at two places in the code gives two signatures.
  Finding finding{FindingKind::sanitizer, without_numbers(what) + (frame.empty() ? "" : " " + frame), {}};
  std::size_t cut = facts.err.find("SUMMARY:");
  // Keeps the stack and the start of the summary line: with "SUMMARY:" at 1000 the detail ends at
  // 1200 characters, at 3900 it ends at 4000.
  finding.detail = facts.err.substr(0, cut == std::string::npos ? 4000 : std::min<std::size_t>(cut + 200, 4000));
  return finding;
}

// Quoted names as "*", digits as '#' and paths as DIR: the same fault in
// another route or another run's directory.
std::string problem_signature(std::string_view line) {
  std::string out;
  bool quoted = false;
  bool path = false;
  for (char c : without_numbers(line)) {
    // The blank, colon or semicolon that ends a path is not skipped but handled below, so
    // "/tmp/r1/data: bad" gives "DIR: bad".
    if (path && c != ' ' && c != ':' && c != ';') continue;
    path = false;
    if (c == '"') {
      // The opening quote writes the whole "*" and the closing one nothing: route "-1" has no
      // start becomes route "*" has no start.
      if (!quoted) out += "\"*\"";
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '/' && (out.empty() || out.back() == ' ')) {
      out += "DIR";
      path = true;
    } else {
      out += c;
    }
  }
  return out;
}

// The findings of a check that failed: the program's own faults, and the
// values the maintainer typed that the check keeps out.
void judge_check(const CheckResult& check, FindingKind kind, const RunFacts& facts, bool entries_possible,
                 std::vector<Finding>& findings) {
  if (check.status == 0) return;
  std::vector<std::string> own, entered;
  bool dropped = false;
  for (std::string_view line : lines_of(check.output)) {
    // The directory's own lines (its summary, notes on temporaries) start
    // with its path; problems start with a file name.
    if (line.empty() || line.front() == '/') continue;
    // A missing file that was already absent is left out but remembered, so a check that failed
    // for nothing else gives no finding instead of the "without a problem named" one. The 9 is the
    // length of ": missing".
    if (line.ends_with(": missing") && facts.absent_before.contains(std::string(line.substr(0, line.size() - 9)))) {
      dropped = true;
      continue;
    }
    (entries_possible && names_entered_value(line) ? entered : own).emplace_back(line);
  }
  if (own.empty() && entered.empty() && !dropped) own.push_back("status " + std::to_string(check.status) + " without a problem named");
  if (!own.empty()) findings.push_back({kind, problem_signature(own.front()), check.output});
  if (!entered.empty()) findings.push_back({FindingKind::entries_refused, problem_signature(entered.front()), check.output});
}

}  // namespace

bool names_entered_value(std::string_view problem) {
  struct Entered {
    std::string_view file;  // its name before the extension: the copy and the file alike
    std::string_view field;
    std::string_view message;   // a part of it; empty for any
  };
  static constexpr Entered entered[] = {
      {"ralph", "end_mark", "has no start"},
      {"ralph", "end_mark", "has no far end"},
      {"ralph", "route", "holds a blank"},
      {"norton", "area", ""},
      {"norton", "city", ""},
      {"alice", "route", "holds a blank"},
      {"alice", "last_bus", ""},
      {"alice", "last_saturday_bus", ""},
      {"alice", "sunday_service", ""},
      {"alice", "headway", ""},
      {"charlie", "stop_name", "is neither a subway station nor a stop"},
  };
  // "ralph.out record 66 end_mark: route "-1" has no start, ..."
  std::size_t colon = problem.find(": ");
  if (colon == std::string_view::npos) return false;
  // The example splits into file "ralph", field "end_mark" (the last word before the colon) and a
  // message that holds "has no start", which matches the first entry.
  std::string_view head = problem.substr(0, colon);
  std::string_view message = problem.substr(colon + 2);
  std::size_t dot = head.find('.');
  std::size_t space = head.rfind(' ');
  if (dot == std::string_view::npos || space == std::string_view::npos) return false;
  std::string_view file = head.substr(0, dot);
  std::string_view field = head.substr(space + 1);
  // File and field must match exactly, the message only in part. An empty part is found in any
  // text, so norton's area matches whatever the check says of it.
  for (const Entered& e : entered)
    if (file == e.file && field == e.field && holds(message, e.message)) return true;
  return false;
}

std::string print_problem(std::string_view printed) {
  std::size_t lines = 0;
  std::size_t start = 0;
  // Empty text skips the loop and counts 0 lines, which passes as whole pages: a run that printed
  // nothing has no problem.
  while (start < printed.size()) {
    std::size_t end = printed.find("\r\n", start);
    if (end == std::string_view::npos) return "the last line has no CR LF";
    std::string_view line = printed.substr(start, end - start);
    ++lines;
    if (line.size() > 65) return "line " + std::to_string(lines) + " has " + std::to_string(line.size()) + " characters";
    // Bytes above 127 fail whether char is signed or not: signed they are below 32, unsigned above
    // 126. The cast then reports them as 128 to 255, not as negative numbers.
    for (char c : line)
      if (c < 32 || c > 126) return "line " + std::to_string(lines) + " holds character code " + std::to_string(static_cast<unsigned char>(c));
    start = end + 2;
  }
  if (lines % 66 != 0) return std::to_string(lines) + " lines, not whole pages of 66";
  return {};
}

std::vector<int> exit_statuses_of_page(std::string_view page) {
  std::vector<int> statuses;
  bool inside = false;
  bool after_tp = false;
  for (std::string_view line : lines_of(page)) {
    line = trimmed(line);
    if (line.rfind(".SH", 0) == 0) {
      std::string_view title = trimmed(line.substr(3));
      if (!title.empty() && title.front() == '"') title = title.substr(1, title.size() - 2);
      inside = title == "EXIT STATUS";
      after_tp = false;
      continue;
    }
    if (!inside) continue;
    if (line == ".TP") {
      after_tp = true;
      continue;
    }
    if (after_tp && line.rfind(".B ", 0) == 0) {
      std::string_view number = trimmed(line.substr(3));
      int value = 0;
      bool digits = !number.empty();
      for (char c : number) {
        if (c < '0' || c > '9') digits = false;
        else value = value * 10 + (c - '0');
      }
      if (digits) statuses.push_back(value);
    }
    // Any other line ends the wait, so a .B line counts only directly after .TP; bold numbers in
    // running text are not taken for statuses.
    after_tp = false;
  }
  return statuses;
}

std::string_view kind_name(FindingKind kind) {
  // These names go into finding_key, so a new spelling changes the keys of faults already known.
  switch (kind) {
    case FindingKind::sanitizer: return "sanitizer";
    case FindingKind::crash: return "crash";
    case FindingKind::hang: return "hang";
    case FindingKind::keys_ignored: return "keys-ignored";
    case FindingKind::unlisted_status: return "unlisted-status";
    case FindingKind::data_rejected: return "data-rejected";
    case FindingKind::copies_rejected: return "copies-rejected";
    case FindingKind::temporaries_left: return "temporaries-left";
    case FindingKind::data_changed: return "data-changed";
    case FindingKind::entries_refused: return "entries-refused";
    case FindingKind::install_refused: return "install-refused";
    case FindingKind::print_torn: return "print-torn";
  }
  return "?";
}

bool is_fault(FindingKind kind) { return kind != FindingKind::entries_refused; }

std::string finding_key(Program program, const Finding& finding) {
  return std::string(program_name(program)) + " " + std::string(kind_name(finding.kind)) + ": " + finding.signature;
}

bool wants_data_check(const RunFacts& facts) {
  return facts.program == Program::dbmanager && !facts.timed_out && facts.signal == 0 &&
         facts.status != sanitizer_status;
}

bool wants_copies_check(const RunFacts& facts, bool manifest_present) {
  return wants_data_check(facts) && facts.status == 0 && manifest_present;
}

std::vector<Finding> judge(const RunFacts& facts) {
  std::vector<Finding> findings;
  if (auto report = sanitizer_finding(facts)) findings.push_back(*report);
  // Tested before the signal, as a run killed at the limit can show the kill's signal and must not
  // count as a crash.
  if (facts.timed_out) {
    findings.push_back({FindingKind::hang, "still running after the time limit",
                        "killed after " + std::to_string(facts.time_limit) + " s; stderr:\n" + facts.err});
  } else if (facts.signal != 0) {
    const char* name = strsignal(facts.signal);
    findings.push_back({FindingKind::crash, "signal " + std::to_string(facts.signal) + " (" + (name ? name : "?") + ")",
                        facts.err});
  } else if (findings.empty()) {
    // Reached only without a sanitizer finding, which already explains the status. Status 3 alone
    // is not enough: without the message it is looked up among the listed statuses like any other.
    if (facts.status == 3 && holds(facts.err, "key script ran out")) {
      findings.push_back({FindingKind::keys_ignored, "the exit keys did not end it", facts.err});
    } else if (!facts.listed_statuses.contains(facts.status)) {
      findings.push_back({FindingKind::unlisted_status, "status " + std::to_string(facts.status), facts.err});
    }
  }
  // Typed values can stand in the data files only if an edit was written to them; otherwise a bad
  // value there counts against the program. The copies can hold what was typed, so the call below
  // passes true.
  if (facts.data_check)
    judge_check(*facts.data_check, FindingKind::data_rejected, facts, facts.edits_reached_data, findings);
  if (facts.copies_check) judge_check(*facts.copies_check, FindingKind::copies_rejected, facts, true, findings);
  if (!facts.temporaries_left.empty()) {
    std::string names;
    for (const std::string& name : facts.temporaries_left) names += (names.empty() ? "" : " ") + name;
    std::string first = facts.temporaries_left.front();
    findings.push_back({FindingKind::temporaries_left, first.substr(0, first.find(".zolktmp")), names});
  }
  if (std::string problem = print_problem(facts.printed); !problem.empty())
    findings.push_back({FindingKind::print_torn, without_numbers(problem), problem});
  // Whatever the program, each name here counts as a fault, so the caller must leave out files the
  // program is meant to write.
  if (!facts.changed_files.empty()) {
    std::string names;
    for (const std::string& name : facts.changed_files) names += (names.empty() ? "" : " ") + name;
    findings.push_back({FindingKind::data_changed, names, names});
  }
  return findings;
}

}  // namespace zolk::monkey

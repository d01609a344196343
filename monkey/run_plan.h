// One run of the monkey: which program it starts, on which data and
// configuration, and the keys it types. A plan is all a run depends on, so a
// run is repeated exactly from its plan; the cases kept in monkey/cases/ are
// plans written as text:
//
//   # what the case once found (comment lines start with '#')
//   program: dbmanager
//   data: small
//   damage: none
//   config: color|mouse|here|4
//   printer: file
//   date: 2026-12-25
//   no-color: no
//   arguments: mono
//   after: harvard{Enter}kenmore{Enter}{Alt-X}
//   keys:
//   E47{Enter}A...
//
// Everything after "keys:" is the key script, its line ends ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolk::monkey {

enum class Program { planner, dbmanager, setup };
inline constexpr Program all_programs[] = {Program::planner, Program::dbmanager, Program::setup};

std::string_view program_name(Program program);
std::optional<Program> program_named(std::string_view name);

struct RunPlan {
  Program program = Program::planner;
  // The data set the run starts from (data_sets.h): "bundled", "small",
  // "limits" or "empty", copied fresh into the run's own directory.
  std::string data = "bundled";
  // What is wrong with the directory before the start (see Damage).
  std::string damage = "none";
  // The lines of tdir.cfg; no file at all when absent.
  std::optional<std::vector<std::string>> config;
  // Where printed pages go: "file" (a file of the run), "full" (/dev/full),
  // "missing" (a path in no directory) or "pipe" (a command).
  std::string printer = "file";
  std::string date = "2026-06-15";  // ZOLK_DATE
  bool no_color = false;
  std::vector<std::string> arguments;
  std::string keys;  // ZOLK_KEYS
  // For dbmanager: the planner's keys once the session's copies, checked
  // clean, are installed (the maintainer's whole round); none when empty.
  std::string after;
  bool operator==(const RunPlan&) const = default;
};

// What is wrong with a run's directory before the program starts:
//   none               nothing
//   config-dir         a directory where tdir.cfg is written
//   missing FILE       FILE is not there
//   dir FILE           a directory stands in place of FILE
//   cut FILE N         FILE keeps only its first N bytes (N modulo its size)
//   bytes FILE SEED    about one byte in a hundred of FILE (at least one) is
//                      replaced, as SEED says
// (cut and bytes leave a file that is not there as it is.)
struct Damage {
  std::string kind = "none";
  std::string file;
  std::uint64_t number = 0;
};
std::optional<Damage> parse_damage(std::string_view text);
std::string damage_text(const Damage& damage);

// Whether the damage touches what `zolkdata check` reads of a directory (the
// data files, an install's journal): it then does not check clean before
// the run, so the check after it says nothing of the run.
bool damages_checked_files(const Damage& damage);

// The bytes damaged as "bytes FILE SEED" damages them.
std::string scrambled(std::string bytes, std::uint64_t seed);

// The plan as a case file, with `comment` (any number of lines) at its head.
std::string write_case(const RunPlan& plan, std::string_view comment);

// Reads a case file; nullopt with `error` naming the line when it is faulty.
std::optional<RunPlan> read_case(std::string_view text, std::string& error);

}  // namespace zolk::monkey

// How a program ends. Every end, normal or not, runs the exit-handler chain:
// the most recently installed handler runs first and passes control on by
// reinstating the handler it replaced (the value its installation returned).
// Then the backend finishes (terminal restored, or the final screen printed;
// a final screen that cannot be written fails the run with status 1) and,
// after a run-time error, a one-line report goes to stderr.
//
// Deep code ends the program through end_program() (or exit_program(),
// run_time_error(), end_for_signal(), which say it in their terms); it unwinds
// to run_program(), which owns the one place where the process ends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using ExitHandler = void (*)();

// Installs a handler and returns the one it replaces (possibly null).
ExitHandler install_exit_handler(ExitHandler handler);

// The handler that runs first at the end, as it stands (possibly null).
ExitHandler installed_exit_handler();

// One handler's place in the chain, held for the whole run by the code the
// handler belongs to. install() puts the handler first and remembers the one
// it replaced; the handler calls pass_on() before its own work, which puts
// that one back, so the chain goes on. Installing again while installed does
// nothing, so the chain never meets a handler twice; leaving the scope while
// still installed puts back the replaced handler too.
class ExitHandlerScope {
 public:
  explicit constexpr ExitHandlerScope(ExitHandler handler) : handler_(handler) {}
  ~ExitHandlerScope();
  ExitHandlerScope(const ExitHandlerScope&) = delete;
  ExitHandlerScope& operator=(const ExitHandlerScope&) = delete;

  void install();
  // Installs the handler so that it passes on to `below` rather than to the
  // one it replaces (which is thereby superseded).
  void install_over(ExitHandler below);
  void pass_on();

 private:
  ExitHandler handler_;
  ExitHandler replaced_ = nullptr;
  bool installed_ = false;
};

// The code the program is ending with, for handlers that care.
int exit_code();

// What unwinds the stack to run_program(). Only run_program() and ending_of()
// catch it.
struct ProgramEnd {
  int code = 0;
  std::string report;  // empty for a normal exit
  int signal = 0;      // a signal that ended the program: raised again at the very end
};

// Ends the program with `code`; a non-empty report is the last line on
// stderr. Every end is one of these.
[[noreturn]] void end_program(int code, std::string report = {});
// Ends the program as `end` says (an end held back and passed on later).
[[noreturn]] void end_program(const ProgramEnd& end);
// Ends the program because signal `signo` arrived: status 128 + signo, and
// the signal raised again once everything has finished.
[[noreturn]] void end_for_signal(int signo);

// Runs `body`; returns how it ended the program, if it did, so the caller can
// finish its own work first and then pass the end on with end_program(end).
std::optional<ProgramEnd> ending_of(const std::function<void()>& body);

[[noreturn]] void exit_program(int code);
// The exit status of every run-time error: the status the manual pages give
// a file that could not be read or written. The code is in the report.
inline constexpr int run_time_error_status = 1;
// Ends the program with run_time_error_status and the report "run-time error
// CODE: WHAT", CODE being the DOS code of what failed.
[[noreturn]] void run_time_error(int code, std::string_view what);

// A line for stderr once the program has ended and the terminal is restored
// (the same line only once a run): what a maintainer should know but the
// screen does not say.
void report_at_end(std::string_view line);

// The program's name in reports (argv[0] without its folder).
void set_program_name(std::string_view name);
const std::string& program_name();

// Runs the program body and every end of it; returns the process exit status.
// When a signal ended it, the process ends by that signal instead (after the
// exit chain, the backend's finish and the reports), as it would have without
// a handler; so does a program that ended on its own after such a signal
// arrived. Before the reports, print commands still running get a moment to
// end (none when a signal ends the program; see printer.h).
int run_program(const std::function<void()>& body);

// Runs the exit chain now (for run_program and tests of handlers).
void run_exit_chain();

}  // namespace platform

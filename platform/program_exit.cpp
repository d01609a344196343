#include "platform/program_exit.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/printer.h"

namespace platform {

namespace {
ExitHandler installed_handler = nullptr;
int ending_code = 0;
std::string name_in_reports = "zolk";
std::vector<std::string> reports_at_end;
}  // namespace

void report_at_end(std::string_view line) {
  if (std::find(reports_at_end.begin(), reports_at_end.end(), line) == reports_at_end.end())
    reports_at_end.emplace_back(line);
}

ExitHandler install_exit_handler(ExitHandler handler) {
  ExitHandler previous = installed_handler;
  installed_handler = handler;
  return previous;
}

ExitHandler installed_exit_handler() { return installed_handler; }

ExitHandlerScope::~ExitHandlerScope() {
  if (installed_ && installed_handler == handler_) installed_handler = replaced_;
}

void ExitHandlerScope::install() {
  if (installed_) return;
  replaced_ = install_exit_handler(handler_);
  installed_ = true;
}

void ExitHandlerScope::install_over(ExitHandler below) {
  install();
  replaced_ = below;
}

void ExitHandlerScope::pass_on() {
  install_exit_handler(replaced_);
  installed_ = false;
}

int exit_code() { return ending_code; }

void end_program(int code, std::string report) { throw ProgramEnd{code, std::move(report)}; }

void end_program(const ProgramEnd& end) { throw end; }

void end_for_signal(int signo) { throw ProgramEnd{128 + signo, {}, signo}; }

std::optional<ProgramEnd> ending_of(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end;
  }
  return std::nullopt;
}

void exit_program(int code) { end_program(code); }

void run_time_error(int code, std::string_view what) {
  end_program(run_time_error_status, "run-time error " + std::to_string(code) + ": " + std::string(what));
}

void set_program_name(std::string_view name) {
  auto slash = name.rfind('/');
  name_in_reports = std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

const std::string& program_name() { return name_in_reports; }

void run_exit_chain() {
  // A handler that fails ends only itself: the chain goes on with whatever it
  // had reinstated, and never runs the same handler twice.
  while (installed_handler != nullptr) {
    ExitHandler handler = installed_handler;
    installed_handler = nullptr;
    try {
      handler();
    } catch (const ProgramEnd& end) {
      // Reported with the others once the backend has finished: a handler
      // that waits for a key ends again as the body did when a script has run
      // out, and its report is then the body's.
      if (!end.report.empty()) {
        ending_code = end.code;
        report_at_end(end.report);
      }
    }
  }
}

namespace {
[[noreturn]] void end_by(int signo, int code) {
  std::fflush(nullptr);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signo, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signo);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signo);
  // A signal whose default is to be ignored (none that backends end for).
  std::_Exit(code);
}
}  // namespace

int run_program(const std::function<void()>& body) {
  std::string report;
  ending_code = 0;
  int ending_signal = 0;
  try {
    body();
  } catch (const ProgramEnd& end) {
    ending_code = end.code;
    report = end.report;
    ending_signal = end.signal;
  }
  run_exit_chain();
  try {
    backend().finish();
  } catch (const ProgramEnd& end) {
    // Finishing never asks for input; it ends only when the final screen
    // could not be written, which fails a run that would have succeeded.
    if (ending_code == 0) ending_code = end.code;
    if (!end.report.empty()) std::fprintf(stderr, "%s: %s\n", name_in_reports.c_str(), end.report.c_str());
  }
  // Print commands still at work get a moment, unless a signal is ending the
  // program; one that arrives meanwhile cuts it short.
  try {
    let_print_commands_end(ending_signal != 0 ? std::chrono::milliseconds(0) : print_moment_at_exit);
  } catch (const ProgramEnd& end) {
    if (end.signal != 0) ending_signal = end.signal;
  }
  // A signal that arrived after the last wait (while a file was written, say)
  // still ends the program by that signal.
  if (ending_signal == 0) ending_signal = backend().signal_received();
  if (ending_signal != 0) ending_code = 128 + ending_signal;
  // What the backend wrote on its way out (the terminal's reset) goes first;
  // the report of the end itself comes last, and each line once.
  std::fflush(nullptr);
  if (!report.empty()) {
    std::erase(reports_at_end, report);
    reports_at_end.push_back(report);
  }
  for (const std::string& line : reports_at_end) std::fprintf(stderr, "%s: %s\n", name_in_reports.c_str(), line.c_str());
  reports_at_end.clear();
  if (ending_signal != 0) end_by(ending_signal, ending_code);
  return ending_code;
}

}  // namespace platform

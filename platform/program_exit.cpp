#include "platform/program_exit.h"

#include <cstdio>

#include "platform/backend.h"

namespace platform {

namespace {
ExitHandler installed_handler = nullptr;
int ending_code = 0;
std::string name_in_reports = "zolk";
}  // namespace

ExitHandler install_exit_handler(ExitHandler handler) {
  ExitHandler previous = installed_handler;
  installed_handler = handler;
  return previous;
}

int exit_code() { return ending_code; }

void exit_program(int code) { throw ProgramEnd{code, {}}; }

void run_time_error(int code, std::string_view what) {
  throw ProgramEnd{code == 0 ? 1 : code, "run-time error " + std::to_string(code) + ": " + std::string(what)};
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
      if (!end.report.empty()) {
        ending_code = end.code;
        std::fprintf(stderr, "%s: %s\n", name_in_reports.c_str(), end.report.c_str());
      }
    }
  }
}

int run_program(const std::function<void()>& body) {
  std::string report;
  ending_code = 0;
  try {
    body();
  } catch (const ProgramEnd& end) {
    ending_code = end.code;
    report = end.report;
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
  if (!report.empty()) std::fprintf(stderr, "%s: %s\n", name_in_reports.c_str(), report.c_str());
  return ending_code;
}

}  // namespace platform

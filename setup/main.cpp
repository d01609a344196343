// setup: writes the configuration "tdir.cfg" from four questions.

#include "common/data_directory.h"
#include "common/help_and_version.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "setup/setup_dialogue.h"

namespace {

// Starts the setup program and turns the outcome of each starting step into the exit status. A
// request for help or the version is answered before the data directory is entered or the machine
// started, so it needs neither. After that, a nonzero status from a step is returned at once and
// the later steps are skipped. Only when both give 0 does the dialogue run.
constexpr const char* usage_text =
    "Usage: setup [--help | --version]\n"
    "\n"
    "Asks four questions in the terminal (80 x 25 or larger) and writes the\n"
    "answers to tdir.cfg, which planner and dbmanager read when they start:\n"
    "a colour monitor (Y/N), a mouse (Y/N), the place to call \"here\" (optional),\n"
    "and the mouse sensitivity (1 slow to 4 fast). The settings are shown for\n"
    "confirmation; any key but Y asks all four again. An existing tdir.cfg is\n"
    "not read; it is replaced whole, and only when the new one was written whole.\n"
    "\n"
    "Keys: Y or N at the first two questions (any other key ends setup without\n"
    "writing); Enter or Esc ends the place; Alt X or F6 quits without writing.\n"
    "\n"
    "Files, in the data directory (the one named by ZOLK_DATA, else the current\n"
    "directory):\n"
    "  tdir.cfg   four lines: color or mono, mouse or nomouse, the place called\n"
    "             \"here\", the sensitivity 1 to 4\n"
    "\n"
    "Environment:\n"
    "  ZOLK_DATA  the directory to write tdir.cfg in, instead of the current one\n"
    "  ZOLK_KEYS  a key script (or @FILE) to run without a terminal, for tests\n"
    "  NO_COLOR   run as on a monochrome screen\n"
    "\n"
    "Exit status: 0 when the file was written or the dialogue ended without\n"
    "writing, 1 when the file could not be written (the old one is kept), 2 when\n"
    "setup cannot start. A signal such as SIGTERM ends setup by that signal,\n"
    "once a file being written is whole (or the old one is left whole).\n";

}  // namespace

int main(int argc, char** argv) {
  // A process can be started with argc 0, when argv[0] is null, so a fixed name stands in.
  platform::set_program_name(argc > 0 ? argv[0] : "setup");
  // With no argument an empty string is passed, so argv[1] is not read when it is null.
  if (zolk::answer_help_or_version("setup", argc > 1 ? argv[1] : "", usage_text, zolk::DataFallback::none)) return 0;
  // Other arguments are ignored: setup takes none.
  if (int status = zolk::enter_data_directory(zolk::DataFallback::none, "setup"); status != 0) return status;
  if (int status = platform::start_machine({}); status != 0) return status;
  // run_setup() never returns: it leaves through exit_program() or end_program(), which are given
  // the status, 0 or 1.
  return platform::run_program([] { zolk::run_setup(); });
}

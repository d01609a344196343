// dbmanager: the maintainer's editor of the data files.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/data_directory.h"
#include "common/help_and_version.h"
#include "dbmanager/manager_start.h"
#include "platform/directory_lock.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace {

constexpr const char* usage_text =
    "Usage: dbmanager [mono | MONO | /m]\n"
    "\n"
    "Edits the ZOLK data files in the current directory: routes and stops, bus\n"
    "times and points of interest, and shows every stop name. Route, stop and\n"
    "schedule changes go into copies with the extension .out, written as one\n"
    "set; check them with zolkdata check --out . and put them in place of\n"
    "the .drv files with zolkdata install . to make them effective for the\n"
    "planner. One session per directory. Runs in the terminal (80 x 25 or\n"
    "larger).\n"
    "\n"
    "  mono      as the only argument: white on black\n"
    "  MONO, /m  as the first argument: white on black\n"
    "  --help    this text      --version  the version\n"
    "\n"
    "Keys: Up, Down and a letter choose in a menu, Enter confirms, Esc goes back;\n"
    "PgDn and PgUp turn the pages of View Stopnames; Alt X or F6 at any question\n"
    "or key wait ends the program, through the closing screen.\n"
    "\n"
    "Files, in the directory named by ZOLK_DATA, else the current directory:\n"
    "  reads     tdir.cfg, ralph.drv, norton.drv, alice.drv, cramdon.drv,\n"
    "            charlie.drv, scullay.drv (missing data files are created empty)\n"
    "  writes    ralph.out, norton.out, alice.out, cramdon.out and their\n"
    "            manifest out.manifest (one whole set or nothing); extends\n"
    "            cramdon.drv with new stop names; changes charlie.drv and\n"
    "            scullay.drv in place; holds zolk.lock; trixie.out is a probe\n"
    "            removed again at start; copies never installed are kept in\n"
    "            out-kept-YYYYMMDD-HHMMSS/ at the next start\n"
    "  never     writes ralph.drv, norton.drv or alice.drv\n"
    "\n"
    "Environment:\n"
    "  ZOLK_DATA     the data directory to work in instead of the current one\n"
    "  ZOLK_KEYS     a key script (or @FILE) to run without a terminal, for tests\n"
    "  NO_COLOR      run as on a monochrome screen\n";

// One session per data directory, for the whole run. A second one is refused
// before anything is touched; a folder where no lock can be made is one
// where nothing can be written either, which the start then says itself.
// Something other than a file where zolk.lock stands (a folder, a FIFO)
// is refused as well: it can never be locked, and two sessions could then
// edit the directory at once.
bool lock_data_directory(platform::DirectoryLock& lock) {
  // The "." is the data directory, because main has already entered it.
  if (lock.acquire(".", "dbmanager") == platform::io::ok) return true;
  // With an error code status() reports a failure through its result instead of throwing. A kind
  // that cannot be determined is neither not_found nor regular, so it is refused below.
  std::error_code ignored;
  auto kind = std::filesystem::status(platform::lock_file_name, ignored).type();
  // In a folder that cannot be written and has no zolk.lock the kind is not_found, and the start
  // goes on without a lock. A folder named zolk.lock gives directory, and the start is refused.
  bool no_lock_file = kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular;
  if (!lock.held_by_other() && !no_lock_file) return true;
  char here[4096];
  // getcwd gives null when it fails or the path does not fit the buffer; the message then names
  // the directory as ".".
  std::string dir = ::getcwd(here, sizeof here) != nullptr ? here : ".";
  if (!lock.held_by_other()) {
    std::cerr << "dbmanager: cannot lock the data in " << dir << ": " << platform::lock_file_name
              << " is not a plain file; nothing was changed\n";
    return false;
  }
  // The holder's name and process number may each be unknown, as an empty text or 0. With both
  // known the message reads, for example, "dbmanager (process 4321)"; with neither, "another
  // program".
  std::string holder = lock.holder_program().empty() ? "another program" : lock.holder_program();
  if (lock.holder_pid() != 0) holder += " (process " + std::to_string(lock.holder_pid()) + ")";
  std::cerr << "dbmanager: the data in " << dir << " is being edited by " << holder
            << "; nothing was changed\n";
  return false;
}

}  // namespace

// The order of the steps matters. Help and version are answered before a directory is entered or
// locked, so they work while another session runs. The directory comes before the lock, which is
// taken on ".", and the lock before the machine is started and the data files are opened.
int main(int argc, char** argv) {
  platform::set_program_name(argc > 0 ? argv[0] : "dbmanager");
  // The program name is skipped only when there is one. With argc 0 the start would otherwise lie
  // behind the end of the range.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (zolk::answer_help_or_version("dbmanager", arguments.empty() ? "" : arguments[0], usage_text,
                                   zolk::DataFallback::none))
    return 0;
  if (int status = zolk::enter_data_directory(zolk::DataFallback::none, "dbmanager"); status != 0) return status;
  // Static, so the lock is not tied to main's frame: the session normally ends through
  // exit_program, not by returning here, and the lock has to last as long as the process edits the
  // files.
  static platform::DirectoryLock session_lock;
  if (!lock_data_directory(session_lock)) return 1;
  if (int status = platform::start_machine(platform::MachineOptions{}); status != 0) return status;
  // The arguments are captured by reference, which holds because main's frame is still there while
  // run_program runs.
  return platform::run_program([&] { zolk::start_dbmanager(arguments); });
}

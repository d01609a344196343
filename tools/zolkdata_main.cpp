// zolkdata: the data maintainer's tool. Builds the data files from the text
// sources, dumps any data file as text, checks a directory of data files.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/version.h"
#include "tools/data_check.h"
#include "tools/data_dump.h"
#include "tools/data_install.h"
#include "common/copy_set.h"
#include "tools/data_locate.h"
#include "tools/data_source.h"

namespace {

// Goes to standard error after a wrong command line and to standard output for --help. The
// commands here are matched by hand in main, so a new one has to be added in both places.
constexpr const char* usage_text =
    "usage: zolkdata build SOURCE_DIR DATA_DIR\n"
    "       zolkdata check [--out] DATA_DIR\n"
    "       zolkdata install DATA_DIR\n"
    "       zolkdata dump [--kind=KIND] FILE...\n"
    "       zolkdata locate DATA_DIR NAME...\n"
    "       zolkdata names DATA_DIR\n"
    "       zolkdata --help | --version\n";

// Starts with an empty line because --help prints it straight after usage_text.
constexpr const char* help_text =
    "\n"
    "build   reads the text sources in SOURCE_DIR (routes/*.txt, points.txt,\n"
    "        timetables/*.txt; the format is in data/README.md) and writes\n"
    "        cramdon.drv, ralph.drv, norton.drv, alice.drv, charlie.drv,\n"
    "        scullay.drv, kinko.drv and newyork.drv into DATA_DIR (created when\n"
    "        missing). A source error is reported as FILE:LINE: what is wrong,\n"
    "        and then nothing is written.\n"
    "check   checks the eight data files in DATA_DIR for everything the\n"
    "        programs rely on and names each record and field that breaks it.\n"
    "        With --out it checks the copies dbmanager wrote instead: first that\n"
    "        they are one whole set, as their manifest out.manifest says, then\n"
    "        ralph.out, norton.out, alice.out and cramdon.out (cramdon.drv when\n"
    "        there is no cramdon.out), with the other files as they are.\n"
    "        Temporaries that a program cut short left behind are named.\n"
    "install checks the copies as check --out does and puts them in place of\n"
    "        the .drv files as one step, keeping the previous .drv files in a\n"
    "        folder drv-backup-YYYYMMDD-HHMMSS; an install cut short is finished\n"
    "        (or undone) by the next install or dbmanager. Refused while\n"
    "        dbmanager edits the directory.\n"
    "dump    prints data files as text, one record a line. The kind of file is\n"
    "        known by its name (ralph.drv, ralph.out, ...); for any other name\n"
    "        give --kind=KIND: cramdon, ralph, norton, alice, charlie, scullay,\n"
    "        kinko or newyork.\n"
    "locate  shows what the planner makes of each NAME (quote names of several\n"
    "        words) in DATA_DIR: the name as the trip request cleans it, and the\n"
    "        station (line and position), the stop (its first record and its\n"
    "        routes) or the point of interest found, or that nothing was found\n"
    "        and the known names closest to it.\n"
    "names   lists every place name a trip can name in DATA_DIR: the subway\n"
    "        stations, the stop names and the points of interest, one a line.\n"
    "\n"
    "Exit status: 0 done (check: no problem), 1 source errors, problems,\n"
    "unreadable files or a refused install, 2 a wrong command line.\n";

// Returns the exit status, so that callers can report and leave in one statement. 2 sets a wrong
// command line apart from the 1 of work that failed.
int usage_error(const std::string& what) {
  std::cerr << "zolkdata: " << what << "\n" << usage_text;
  return 2;
}

// Success means an empty error list: build_data_dir reports source errors and write failures alike
// through it. The errors go to standard error and the one line of success to standard output.
int build(const std::string& source, const std::string& out) {
  std::vector<zolk::SourceError> errors = zolk::build_data_dir(source, out);
  for (const auto& error : errors) std::cerr << zolk::describe(error) << '\n';
  if (!errors.empty()) {
    std::cerr << "zolkdata: " << errors.size() << (errors.size() == 1 ? " error" : " errors")
              << "; nothing was written\n";
    return 1;
  }
  std::cout << "built the data files in " << out << '\n';
  return 0;
}

// Findings are the result of this command, so they go to standard output, problems included; only
// a missing directory is reported on standard error.
int check(const std::string& dir, zolk::CheckedFiles set) {
  std::error_code failure;
  // Has to come first: a mistyped directory must end with status 1 and not reach the answer for a
  // directory without copies, which is status 0. With the error code given, a path that cannot be
  // examined also counts as no directory instead of throwing.
  if (!std::filesystem::is_directory(dir, failure)) {
    std::cerr << "zolkdata: " << dir << " is not a directory; nothing was checked\n";
    return 1;
  }
  // What this notes does not enter the exit status; only the problems found further down do.
  zolk::note_stale_temporaries(dir, std::cout);
  // Having no copies is a normal state, not a problem, so it ends with 0 before check_data_dir is
  // asked about them. The copy set is looked at only for --out.
  if (set == zolk::CheckedFiles::out && !zolk::check_copy_set(dir).any_copy) {
    std::cout << dir << ": no copies (dbmanager writes them): nothing to copy\n";
    return 0;
  }
  std::vector<zolk::Problem> problems = zolk::check_data_dir(dir, set);
  for (const auto& problem : problems) std::cout << zolk::describe(problem) << '\n';
  if (problems.empty()) {
    std::cout << dir << ": no problems\n";
    return 0;
  }
  std::cout << dir << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << '\n';
  return 1;
}

// Reads all the arguments before dumping anything, so --kind applies to every file, wherever it
// stands among them, and the last --kind wins. A wrong kind is therefore refused before any output
// is printed.
int dump(const std::vector<std::string>& arguments) {
  zolk::FileKind forced = zolk::FileKind::unknown;
  std::vector<std::string> files;
  for (const auto& argument : arguments) {
    if (argument.rfind("--kind=", 0) == 0) {
      // The 7 is the length of "--kind=".
      forced = zolk::kind_from_word(argument.substr(7));
      // FileKind::unknown also stands for "no kind given", so a word that is not recognized must
      // stop here; otherwise the kind would silently be taken from the file name.
      if (forced == zolk::FileKind::unknown) return usage_error("unknown kind " + argument.substr(7));
    } else {
      files.push_back(argument);
    }
  }
  if (files.empty()) return usage_error("dump needs a file");
  int status = 0;
  for (const auto& file : files) {
    zolk::FileKind kind = forced != zolk::FileKind::unknown ? forced : zolk::kind_of_file(file);
    // A file that fails does not stop the others, and a later success does not clear the status:
    // with the first of three files unreadable, the other two are still dumped and the result is
    // 1.
    if (zolk::dump_file(file, kind, std::cout, std::cerr) != 0) status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Leaves out the program name, so arguments[0] is the command and the sizes tested below count
  // it: "build SOURCE_DIR DATA_DIR" is 3.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Must precede the next statement, which takes a reference to the first element.
  if (arguments.empty()) return usage_error("no command");
  const std::string& command = arguments[0];
  if (command == "--help" || command == "-h") {
    std::cout << usage_text << help_text;
    return 0;
  }
  if (command == "--version") {
    std::cout << "zolkdata " << zolk::version << "\n";
    return 0;
  }
  if (command == "build") {
    if (arguments.size() != 3) return usage_error("build needs SOURCE_DIR and DATA_DIR");
    return build(arguments[1], arguments[2]);
  }
  if (command == "check") {
    // Only the order "check --out DATA_DIR" is taken; with the option last, the size is 3 but out
    // stays false and the command line is refused.
    bool out = arguments.size() == 3 && arguments[1] == "--out";
    if (arguments.size() != 2 && !out) return usage_error("check needs DATA_DIR (and --out before it for the .out copies)");
    // The directory is the last argument in both forms, at index 1 without --out and at index 2
    // with it.
    return check(arguments.back(), out ? zolk::CheckedFiles::out : zolk::CheckedFiles::drv);
  }
  if (command == "install") {
    if (arguments.size() != 2) return usage_error("install needs DATA_DIR");
    // The result becomes the exit status as it is, as with locate_names and list_names below.
    return zolk::install_copies(arguments[1], std::cout, std::cerr);
  }
  if (command == "locate") {
    if (arguments.size() < 3) return usage_error("locate needs DATA_DIR and a NAME");
    // Skips the command and the directory; the size test above leaves at least one name.
    return zolk::locate_names(arguments[1], std::vector<std::string>(arguments.begin() + 2, arguments.end()),
                              std::cout, std::cerr);
  }
  if (command == "names") {
    if (arguments.size() != 2) return usage_error("names needs DATA_DIR");
    return zolk::list_names(arguments[1], std::cout, std::cerr);
  }
  // No count is tested here because dump finds out itself whether a file is left once the options
  // are taken out.
  if (command == "dump") return dump(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  return usage_error("unknown command " + command);
}

// planner: the rider's trip planner.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/data_directory.h"
#include "common/help_and_version.h"
#include "planner/command_line.h"
#include "planner/program_start.h"
#include "planner/trip_answer.h"
#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace {

// The option names here are plain text: main compares the first argument with "--json" by itself,
// so a renamed option has to change in both places.
constexpr const char* usage_text =
    "Usage: planner [from START... to DESTINATION...] [mono | MONO | /m]\n"
    "       planner --json from START... to DESTINATION...\n"
    "\n"
    "Plans trips on the Boston subway, buses and commuter rail.\n"
    "Without a trip it runs interactively in the terminal (80 x 25 or larger).\n"
    "With one (planner from harvard to park street) it prints the itinerary and ends.\n"
    "\n"
    "  mono      as the only argument: white on black\n"
    "  MONO, /m  as the first argument: white on black\n"
    "  --json    as the first argument: the trip's answer as one JSON object on\n"
    "            stdout, for scripts (see the manual page)\n"
    "  --help    this text      --version  the version\n"
    "\n"
    "Keys: Alt M menu, F2 place screen (of the name typed so far; during a search\n"
    "it cancels the search), Alt P print, Alt X or F6 quit (F10 quits too during\n"
    "the bus search); Enter confirms, Esc goes back or empties the name, Up and Down\n"
    "move, PgUp and PgDn turn list pages; Ins, Del, Backspace, Left, Right,\n"
    "Ctrl-Left and Ctrl-Right edit the name.\n"
    "\n"
    "Files, in the data directory: the directory named by ZOLK_DATA, else the\n"
    "current directory; where that holds neither ralph.drv nor tdir.cfg, the data\n"
    "installed with the planner:\n"
    "  tdir.cfg     configuration, written by setup (colour, mouse, \"here\", sensitivity)\n"
    "  ralph.drv    route stops          norton.drv   areas and neighbourhoods\n"
    "  cramdon.drv  stop names           alice.drv    schedule summaries\n"
    "  charlie.drv  points of interest   scullay.drv  their index by name\n"
    "  kinko.drv, newyork.drv            timetable pages\n"
    "\n"
    "Environment:\n"
    "  ZOLK_DATA     the data directory to use instead of the current one\n"
    "  ZOLK_KEYS     a key script (or @FILE) to run without a terminal, for tests\n"
    "  ZOLK_PRINTER  a file or device to print to, or |COMMAND to pipe to\n"
    "                (default: lp -s, else lpr)\n"
    "  ZOLK_DATE     today's date as YYYY-MM-DD, for tests\n"
    "  NO_COLOR      run as on a monochrome screen; no colours in printed screens\n";

}  // namespace

// The steps run from the cheapest to the most binding: help and version, then the data directory,
// the trip request, the machine and at last the planner. Each step that fails returns its status
// at once, so the later ones can rely on it.
int main(int argc, char** argv) {
  platform::set_program_name(argc > 0 ? argv[0] : "planner");
  // Skips the program's own name. With argc 0 there is no name to skip, and the range stays empty
  // instead of starting beyond its end.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (zolk::answer_help_or_version("planner", arguments.empty() ? "" : arguments[0], usage_text,
                                   zolk::DataFallback::installed))
    return 0;
  zolk::TripAnswer& answer = zolk::trip_answer;
  // Only the first argument counts as --json. It is erased before read_command_line, which so gets
  // "from harvard to park street" alone.
  answer.wanted = !arguments.empty() && arguments[0] == "--json";
  if (answer.wanted) arguments.erase(arguments.begin());

  zolk::DataDirectory data;
  // `data` is filled here and used again near the end, for the note about absent data files.
  if (int status = zolk::enter_data_directory(zolk::DataFallback::installed, "planner", &data); status != 0)
    return status;
  zolk::CommandLine request = zolk::read_command_line(arguments);
  platform::MachineOptions machine;
  machine.command_line_trip = zolk::plans_command_line_trip(request);
  // Tested before start_machine, so a request without a trip ends with status 2 and a plain
  // message on stderr.
  if (answer.wanted && !machine.command_line_trip) {
    std::fprintf(stderr, "planner: --json needs a trip: planner --json from START to DESTINATION\n");
    return 2;
  }
  // The answer is the trip's alone: no key script takes part.
  if (answer.wanted) ::unsetenv("ZOLK_KEYS");
  if (int status = platform::start_machine(machine); status != 0) return status;
  if (answer.wanted) {
    // This backend is installed after start_machine and before run_program, so the trip already
    // runs on it. A null pointer means it could not be made; otherwise ownership passes to
    // install_backend.
    std::unique_ptr<platform::Backend> backend = zolk::make_answer_backend();
    if (!backend) {
      std::fprintf(stderr, "planner: cannot open /dev/null for the screen of the trip\n");
      return 2;
    }
    platform::install_backend(std::move(backend));
  }
  // Without data files every stop and point is "not found": say why once the
  // run is over.
  if (std::string note = zolk::no_data_files_note(data); !note.empty())
    platform::report_at_end(note + ": only trips between subway stations can be planned; ZOLK_DATA names the "
                                   "data directory");
  // The lambdas hold request, arguments and answer by reference, which works because main's locals
  // live until run_program returns.
  return platform::run_program([&] {
    // When start_planner ends the program instead of returning, the ending is held here just long
    // enough to copy its report into the answer; end_program then carries on with that same
    // ending. After a normal return there is no ending and answer.error is not touched.
    if (auto end = platform::ending_of([&] { zolk::start_planner(request, arguments); })) {
      answer.error = end->report;
      platform::end_program(*end);
    }
  });
}

/*
 * Answers what the planner would make of typed names, by running its own loading and lookup code
 * without a screen. in_data_dir() enters the data directory, loads the global tables and calls
 * back with the configuration; the callback cleans a name, look_up() runs the locator, and
 * describe() words the result. The outcome is partly in the Answer and partly in the globals
 * `trip` and `last_point`, so an answer must be described before the next lookup.
 */
#include "tools/data_locate.h"

#include <unistd.h>

#include <memory>

#include "common/config_file.h"
#include "common/data_tables.h"
#include "common/loading.h"
#include "common/name_suggestions.h"
#include "common/locator.h"
#include "common/place_names.h"
#include "common/run_mode.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "platform/program_exit.h"
#include "platform/scripted_backend.h"

namespace zolk {

namespace {

// The lookup as a planning pass starts it, repeated while the locator asks to
// look again.
struct Answer {
  Name name;
  bool station = false;
  int line = 0, position = 0;
};

Answer look_up(Name name) {
  // Both globals are cleared first; otherwise a bus stop or point found for the previous name
  // could show up in this answer.
  trip = TripState{};
  last_point = LastPoint{};
  Answer answer;
  bool look_for_stop = true;
  PlaceFound place = locate_until_settled(name, 1, 8, look_for_stop, 0);
  answer.line = place.line;
  answer.position = place.position;
  answer.station = place.found;
  // Copied after the lookup, which may have replaced the name: describe() shows it as the stop
  // that serves a point of interest.
  answer.name = name;
  return answer;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string routes_at(int first) {
  std::string routes;
  const RouteStopRecord& stop = data_tables.route_stops[first];
  // Relies on the records of one stop standing next to each other, with `first` the earliest: the
  // walk ends at the first record of another line or stop number. Records are counted from 1, so
  // the count itself is a valid index.
  for (int n = first; n <= data_tables.route_stop_count; ++n) {
    const RouteStopRecord& r = data_tables.route_stops[n];
    if (r.line != stop.line || r.stop_number != stop.stop_number) break;
    routes += (routes.empty() ? "" : " ") + r.route.str();
  }
  return routes;
}

std::string describe(const Answer& answer) {
  std::string text;
  if (!last_point.name.empty())
    text += "point of interest " + quoted(last_point.name.view()) + ", served by " + quoted(answer.name.view()) + ": ";
  if (answer.station) {
    text += "station " + quoted(answer.name.view()) + " (" + subway.line_names[answer.line].str() + ", line " +
            std::to_string(answer.line) + " position " + std::to_string(answer.position) + ")";
  }
  if (trip.start_is_bus_stop) {
    if (answer.station) text += "; ";
    text += "stop " + quoted(stop_name_of(trip.start_stop).view()) + " (record " + std::to_string(trip.start_stop) +
            "; routes " + routes_at(trip.start_stop) + ")";
  }
  return text;
}

bool found(const Answer& answer) { return answer.station || trip.start_is_bus_stop; }

// Enters `dir`, loads its data as the planner does at start-up, runs `work`
// and comes back. Returns 0, or 1 when the data could not be read.
template <typename Work>
int in_data_dir(const std::string& dir, std::ostream& err, Work work) {
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr || chdir(dir.c_str()) != 0) {
    err << "zolkdata: cannot enter " << dir << '\n';
    return 1;
  }
  platform::ScriptedBackend::Options options;
  options.out = nullptr;
  platform::install_backend(std::make_unique<platform::ScriptedBackend>(platform::KeyScript{}, options));
  // A lookup that cannot read the stop names reports and ends, as on a
  // command-line trip: it never waits for a key.
  run_mode.command_line_mode = true;
  int status = 0;
  // Loading code that gives up by ending the program is caught here and becomes status 1. `work`
  // runs inside as well, so the same holds for a lookup that ends this way.
  if (auto end = platform::ending_of([&] {
        Configuration config;
        static_cast<void>(read_configuration(config));  // the planner's defaults when unreadable
        fill_subway_tables(15, 15, 15, 15);
        load_point_index();
        load_data_files();
        work(config);
      })) {
    err << "zolkdata: cannot read the data in " << dir << (end->report.empty() ? "" : ": " + end->report) << '\n';
    status = 1;
  }
  data_tables.stop_names.close_after_reading();
  data_tables.points.close_after_reading();
  // Failing to come back counts as an error, since the caller's relative paths would then start
  // from the data directory.
  if (chdir(here) != 0) status = 1;
  return status;
}

}  // namespace

int locate_names(const std::string& dir, const std::vector<std::string>& names, std::ostream& out,
                 std::ostream& err) {
  return in_data_dir(dir, err, [&](const Configuration& config) {
    std::vector<std::string> known;
    for (const std::string& typed : names) {
      Name name = typed;
      clean_place_name(name, config.here_place.view());
      Answer answer = look_up(name);
      out << quoted(typed) << " -> " << quoted(name.view()) << ": ";
      if (found(answer)) {
        out << describe(answer) << '\n';
        continue;
      }
      // Collected at the first name not found and kept for the later ones, so a run that finds all
      // its names does not build the list.
      if (known.empty()) known = known_place_names();
      out << "not found" << did_you_mean(closest_names(name.view(), known)) << '\n';
    }
  });
}

int list_names(const std::string& dir, std::ostream& out, std::ostream& err) {
  return in_data_dir(dir, err, [&](const Configuration&) {
    for (const std::string& name : known_place_names()) out << name << '\n';
  });
}

}  // namespace zolk

// The answer of `planner --json from START to DESTINATION`, for scripts: the
// command-line trip is planned as usual, and in place of the printed
// itinerary one JSON object goes to stdout when the program ends (its members
// are described in the manual page).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/locator.h"
#include "planner/command_line.h"
#include "platform/backend.h"

namespace zolk {

// One end of the trip: the words as typed, what the planner takes them for,
// and the closest known places when that is nothing.
struct EndAnswer {
  std::string typed;
  PlaceLookup place;
  std::vector<std::string> suggestions;
};

struct TripAnswer {
  bool wanted = false;  // --json
  EndAnswer from, to;
  std::string error;  // the report of an end with a run-time error
};

extern TripAnswer trip_answer;

// Looks both ends of the request up, with the data loaded, and starts keeping
// the rides that the itinerary shows.
void describe_trip_ends(const CommandLine& request, std::string_view here_place);

// The JSON object for the trip as the program ends, from its state and the
// screen it leaves.
std::string trip_answer_json();

// A backend that runs the command-line trip on screen memory as an ordinary
// one does, but at its end writes the JSON object to stdout instead of the
// screen (a failed write ends the run with status 1). Null when it cannot be
// made.
std::unique_ptr<platform::Backend> make_answer_backend();

}  // namespace zolk

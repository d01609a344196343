// Asking for a trip on the two prompt lines at the bottom of the screen, and
// cleaning the two names; a command-line trip takes its names from the
// command line instead. Two places next to each other, or the same place,
// get the walking hint.
#pragma once

#include "common/fixed_string.h"

namespace zolk {

// Fills the two names; may clear subway_ok and the trip's request_valid
// ("Why not walk"). A command-line trip ends there instead.
void enter_request(Name& start_name, Name& dest_name, bool& subway_ok);

// Writes the walking hint of the last request, if it got one, on the second
// prompt line: the search notice has cleared the lines it was written on, and
// the hint stays there with the itinerary or the failure report.
void show_walk_hint();

}  // namespace zolk

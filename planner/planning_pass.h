// The planning pass: asks for a trip, plans it over the subway lines, buses
// and commuter rail, shows the itinerary or the failure, and asks again. A
// trip that needs the bus search takes two passes: the first chooses the bus
// legs, the second plans the subway ride between them and prints everything.
#pragma once

#include <string_view>

namespace zolk {

// Never returns: a command-line trip ends after its itinerary or message.
[[noreturn]] void run_planning_pass();

// Clears the state of a request before the prompt.
void reset_request();

// Stations so close that no subway ride is worth it (either order).
bool near_stations(std::string_view a, std::string_view b);

}  // namespace zolk

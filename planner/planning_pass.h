// The planning pass: asks for a trip, plans it, shows the itinerary or the
// failure, and asks again.
#pragma once

namespace zolk {

void run_planning_pass();

}  // namespace zolk

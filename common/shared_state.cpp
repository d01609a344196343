// The program-wide state records, defined once.
#include "common/rider_options.h"
#include "common/run_mode.h"
#include "common/trip_state.h"

namespace zolk {

RunMode run_mode;
TripState trip;
RiderOptions options;

void reset_rider_options() { options = RiderOptions{}; }

}  // namespace zolk

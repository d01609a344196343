// The rider's options, chosen in the menu and read by the searches. They last
// for the run and are never stored.
#pragma once

#include "common/fixed_string.h"

namespace zolk {

struct RiderOptions {
  bool day_travel = true;
  bool short_wait = false;
  FixedString<10> time_of_day_label = "EVENING   ";
  FixedString<10> wait_label = "          ";
  FixedString<3> ignored_route;  // a route to skip when its first character is not a blank
  bool ignore_subway = false;
  bool no_commuter_rail = false;
};

inline RiderOptions options;

// The start-of-run values.
inline void reset_rider_options() { options = RiderOptions{}; }

}  // namespace zolk

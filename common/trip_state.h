// The state of the trip being planned: the request, the subway ride, the bus
// legs and the flags of the search passes. The planning pass owns it; the
// locator, the searches and the itinerary read and change parts of it.
#pragma once

#include <cstdint>

#include "common/fixed_string.h"
#include "common/fixed_table.h"

namespace zolk {

// Record numbers into route_stops; 0 means none.
using Legs = Table<std::int16_t, 4>;

inline constexpr std::int16_t no_bus_cost = 1000;

struct TripState {
  // The request, as entered and cleaned; substitutions and the bus search
  // rewrite the names.
  Name start_name, dest_name;
  Name start_shown, dest_shown;  // as entered, for the heading and the town check
  Name start_work, dest_work;    // the working copies of a search pass
  bool request_valid = true;     // cleared when the entry answered "Why not walk"
  bool request_cancelled = false;

  // The subway ride: one line, or two with one change at transfer_points.
  bool subway_ok = false;
  bool needs_transfer = true;
  std::int16_t ride_line = 0, ride_from = 0, ride_to = 0;
  std::int16_t second_line = 0, second_from = 0, second_to = 0;

  // Ends found among the route stops, with the first record of their run.
  bool start_is_bus_stop = false;
  bool dest_is_bus_stop = false;
  std::int16_t start_stop = 0;
  std::int16_t dest_stop = 0;

  // bus_legs: [1] boarding at the start, [2] alighting at a station, [3]
  // alighting at the destination, [4] boarding at a station. feeder_legs: [1]
  // boarding at the start stop, [2] alighting at the hub, [3] alighting at the
  // destination stop, [4] boarding at the hub.
  Legs bus_legs, feeder_legs, best_bus_legs;
  std::int16_t best_cost = no_bus_cost;
  bool bus_found = false;
  bool bus_used = false;        // set with bus_found, kept for the request
  bool bus_legs_ready = false;  // the next pass plans the subway between the legs
  bool rail_found = false;
  bool rail_shown = false;
  bool no_subway_leg = false;

  // The routes of the bus legs of the last itinerary (start side, destination side).
  Table<Text255, 2> trip_bus_routes;
  bool route_shown = false;  // an itinerary has been shown since start-up

  // The previous entries, offered as defaults at the prompts.
  Name last_start, last_dest;
};

inline TripState trip;

}  // namespace zolk

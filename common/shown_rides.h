// The rides of the itinerary last drawn, in the order it lists them, kept only
// while a command-line trip answers a script: what it tells besides the
// itinerary's lines. The screens that draw an itinerary start the list afresh
// and record each ride as they write it.
#pragma once

#include <string>
#include <vector>

namespace zolk {

struct ShownRide {
  std::string mode;    // "bus", "express bus", "commuter rail" or "subway"
  std::string route;   // the route designation, or the subway line ("red")
  std::string board;   // the stop or station where the ride starts
  std::string alight;  // and where it ends
  std::string toward;  // a bus or rail ride: the end stop it heads for
  int stops = 0;       // a subway ride: the stations it passes to alight
};

struct ShownRides {
  bool kept = false;  // recording is wanted
  std::vector<ShownRide> rides;
};

inline ShownRides shown_rides;

// A new itinerary is drawn: the rides of the last one go.
void begin_shown_rides();
// A bus or commuter rail ride between two records of route_stops.
void record_route_ride(int board, int alight);
// A subway ride on a line (1 to 8) between two positions.
void record_subway_ride(int line, int from, int to);

}  // namespace zolk

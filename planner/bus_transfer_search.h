// The bus transfer search: when an end of the trip is a bus or commuter rail
// stop, it chooses the bus legs that reach the subway. Every route at the
// start stop with every subway station along it, and the same at the
// destination, is scored by the stops ridden on the two bus legs (times 4/3,
// plus 100 for commuter rail) and the subway stops between the two stations;
// the cheapest combination gives trip.bus_legs and the two stations become
// the trip's names, for the next search pass to plan the subway ride between.
// A stop whose routes never touch the subway first rides to the nearest hub
// stop whose routes do (trip.feeder_legs).
//
// The itinerary with one change that the commuter rail and bus search may
// have recorded (best_bus_legs, best_cost) stands unless a combination here
// is cheaper. F2 cancels the search; F10 ends the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/fixed_string.h"

namespace zolk {

// `start_work` and `dest_work` are the trip's names (a station or a stop);
// on success they are the two stations where the legs meet the subway.
// `found` tells success; `cancel` is cleared at entry and set by F2.
void bus_transfer_search(Name& start_work, Name& dest_work, bool& found, bool& cancel);

// An estimate of the subway stops between two stations; 0 when they are the
// same station. A name that no subway line holds costs no_bus_cost (1000),
// so that it can never make a chosen combination.
std::int16_t subway_cost(std::string_view name_a, std::string_view name_b);

// Adds the stops of one subway ride to `cost`: a Green line ride past the
// branch's end of the shared track counts the stops to government center and
// on from there. `line` may become 3 (the C branch serves the ride).
void count_ride_stops(int& line, int from, int to, int& cost);

// Whether the stop of the record is a subway station, or one of the routes
// serving it has a stop marked subway.
bool reaches_subway(int record);

// The feeder leg of a stop whose routes never reach the subway: the nearest
// stop that does on the last of its routes (in record order) that has any.
// `side` is 1 for the start end, 3 for the destination end; sets
// trip.feeder_legs[side], [side + 1] and trip.bus_legs[side] (the hub stop's
// first record). `ok` tells a hub was found.
void find_feeder(int stop, bool& ok, int side);

}  // namespace zolk

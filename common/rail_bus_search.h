// The commuter rail and bus itinerary search: a trip made of bus routes and
// commuter rail lines alone, as one ride or up to four rides with changes at
// shared stops. A single ride is shown at once; rides with changes are shown
// only when the rider avoids the subway, and otherwise the best itinerary
// with one change is recorded (best_bus_legs, best_cost) for the bus transfer
// search to beat. Cost is the stops ridden (differences of `place`) plus 100
// for commuter rail. F2 cancels the search.
//
// Also here: the route filter of every search (the rider's options), the
// inner-stretch rule of the commuter rail lines, and the two iterators over
// trip.bus_legs that the bus transfer search walks with.
//
// Every walk along a route follows route_link and ends when it comes back to
// where it began; on corrupt links it ends at a link out of range or at a
// record it has met before (a loop that misses its start), so that no walk
// meets a record twice and a whole request stays within a small multiple of
// its work on sound data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_string.h"
#include "common/route_kinds.h"
#include "common/stop_access.h"
#include "common/fixed_table.h"
#include "common/text.h"

namespace zolk {

inline constexpr std::int16_t no_ride_cost = 1000;
inline constexpr int rail_penalty = 100;

// The state of one search, kept between its steps and read by its screens.
struct RailBusSearch {
  // Record numbers of route_stops, five rides as (board, alight): ride 1 is
  // entries 1-2, ride 2 3-4, the middle ride 5-6, ride 4 7-8, the last 9-10.
  Table<std::int16_t, 10> itinerary_legs;
  Table<std::int16_t, 10> chosen_itinerary;  // taken when a cheaper itinerary is found
  int ride_limit = 2;                        // rides of the current transfer pass: 2, 3 or 4
  std::int16_t best_ride_cost = no_ride_cost;
  bool found = false;
  bool cancelled = false;
  Name start_name, dest_name;  // for the headings
};

extern RailBusSearch rail_search;

// Looks for an itinerary by bus and commuter rail alone between the trip's
// start_stop and dest_stop (both ends must be stops). Shows a single ride, or
// (with ignore_subway) an itinerary with changes; otherwise records the best
// one-change itinerary. `request_cancelled` is set when the rider pressed F2.
void search_rail_and_bus(std::string_view start_name, std::string_view dest_name, bool& request_cancelled);

// One ride from the stop of `from` to the stop of `to`: the first pair of
// records (in record order) on one route that the filter allows. Adds its
// stops (plus 100 inside a commuter rail inner stretch) to `cost`, puts it in
// itinerary_legs 5-6, and with ride_count 1 shows it (a one-ride itinerary
// wholly inside an inner stretch is not taken).
void search_direct_ride(int from, int to, int ride_count, int& cost, bool& found);

// One level of the transfer passes (the first call passes level 0): for
// every pair of routes at the two stops, every pair of stops along them.
// Reads rail_search.ride_limit and updates its best_ride_cost, found and
// cancelled. `cost` is the cost ridden so far; a second level sets it to 0
// when it found an itinerary good enough to stop at.
void search_transfer_ride(int start, int dest, int level, int& cost);

// Whether the record's route must not be used: commuter rail while the rider
// refuses it, the route the rider ignores (in either letter case), a route
// without evening service in the evening, or one with more than 20 minutes
// between runs while the rider wants short waits. A number that is no record
// is excluded.
bool route_excluded(int record);

// False for a ride (board, alight on one route) wholly inside the inner
// stretch of a commuter rail line.
bool rail_ride_allowed(int board, int alight);

// False when the record's route begins with "C" or "c".
inline bool is_bus_record(int record) {
  return !is_route_record(record) || !is_rail_designation_any_case(route_stop(record).route.view());
}

// The screens: a one-ride itinerary from `board` to `alight`; the chosen
// itinerary with changes; one ride of it at the cursor.
void show_single_ride(int board, int alight);
void show_rail_bus_itinerary();
void show_ride_leg(int board, int alight);

// Iterators over trip.bus_legs for the bus transfer search; k is 1 (start
// side) or 3 (destination side). Both then take one waiting key: F2 sets
// `cancel`, F10 ends the program with exit code 0, any other is dropped.
//
// Moves entry k to the next record of its stop (the next route there), or
// reports done; clears entry k + 1.
void next_route_at_stop(int k, bool& done, bool& cancel);
// Moves entry k + 1 along the route of entry k to the next record marked
// subway (from entry k itself when entry k + 1 is 0); done when it is back at
// entry k.
void next_subway_stop_on_route(int k, bool& done, bool& cancel);

// Whether the record's route begins with "C" and is not "C10": shown as
// commuter rail.
bool shown_as_rail(int record);

}  // namespace zolk

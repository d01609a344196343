#include "planner/bus_transfer_search.h"

#include <algorithm>
#include <cstdlib>

#include "common/data_tables.h"
#include "common/locator.h"
#include "common/rail_bus_search.h"
#include "common/records.h"
#include "common/rider_options.h"
#include "common/stop_access.h"
#include "common/subway_rides.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "planner/line_search.h"

namespace zolk {

namespace {

// With the subway avoided, a combination that needs a subway ride costs this
// much: it can never beat the cost a search starts from.
constexpr int avoided_subway_cost = 10000;


// A bus leg from `board` to `alight`: its stops times 4/3, plus the commuter
// rail penalty when the route of `board` is commuter rail.
int leg_cost(int board, int alight) {
  int cost = std::abs(route_stop(alight).place - route_stop(board).place) * 4 / 3;
  return is_bus_record(board) ? cost : cost + rail_penalty;
}

bool valid_station(int line, int position) {
  return line >= 1 && line <= line_count && position >= 1 && position <= max_line_stations;
}

const Name& station(int line, int position) { return subway.station_names[line][position]; }

// Moves entry k to the next route of its stop that the options do not bar;
// false when there is none (or the rider cancelled).
bool next_allowed_route(int k, bool& cancel) {
  bool done = false;
  do {
    next_route_at_stop(k, done, cancel);
  } while (!done && !cancel && route_excluded(trip.bus_legs[k]));
  return !done && !cancel;
}

}  // namespace

void count_ride_stops(int& line, int from, int to, int& cost) {
  const GreenTrunkRide trunk = green_trunk_ride(line, from, to);
  int real_end = to;
  if (trunk.going_in) to = government_center_position;
  if (trunk.going_out) {
    cost += std::abs(from - government_center_position);
    from = government_center_position;
  }
  cost += std::abs(from - to);
  if (trunk.going_in && real_end < north_station_position) cost += std::abs(government_center_position - real_end);
}

std::int16_t subway_cost(std::string_view name_a, std::string_view name_b) {
  trip.bus_legs_ready = true;  // the names are stations: no lookup among the stops
  int cost = 0;
  bool transfer = true;
  Name a = name_a;
  Name b = name_b;

  LineSearch search = search_lines(a, b, SearchRules::cost_estimate);
  int line = 0, from = 0, ride_end = 0;
  int second_line = 0, second_start = 0, to = 0;
  if (search.both_found) {
    line = search.start_line;
    from = search.start_pos;
    ride_end = search.dest_pos;
    transfer = false;
  } else if (search.start_seen) {
    line = search.seen_line;
    from = search.seen_pos;
    bool look_for_stop = false;
    PlaceFound place = locate_place(b, line, 8, look_for_stop, 1);
    second_line = place.line;
    to = place.position;
    if (!place.found) return no_bus_cost;
  } else {
    return no_bus_cost;
  }

  if (transfer) {
    if (!valid_station(line, from) || !valid_station(second_line, to)) return no_bus_cost;
    const TransferPoint& change = subway.transfer_points[line][second_line];
    ride_end = change.from_position;
    second_start = change.to_position;
    if (!valid_station(line, ride_end) || !valid_station(second_line, second_start)) return no_bus_cost;
    if (station(line, from) == station(second_line, to)) return 0;
    ride_from_change_station(line, from, ride_end);
  } else {
    if (!valid_station(line, from) || !valid_station(line, ride_end)) return no_bus_cost;
    if (station(line, from) == station(line, ride_end)) return 0;
  }

  count_ride_stops(line, from, ride_end, cost);
  if (transfer) {
    if (is_red_line(line) && second_line == blue_line) cost += 1;
    if (line == blue_line && is_red_line(second_line)) {
      cost += 1;
      if (b == "park street") transfer = false;
    }
    if (transfer) count_ride_stops(second_line, second_start, to, cost);
  }
  return static_cast<std::int16_t>(std::min(cost, 32767));
}

bool reaches_subway(int record) {
  if (!is_route_record(record)) return false;
  if (is_subway_station(stop_name_of(record).view())) return true;
  const int first = group_first(record);
  for (int r = first; is_route_record(r) && same_stop(first, r); ++r) {
    for (int i = 1; i <= route_stop_count_used(); ++i)
      if (route_stop(i).route == route_stop(r).route && route_stop(i).subway == 1) return true;
  }
  return false;
}

void find_feeder(int stop, bool& ok, int side) {
  ok = false;
  if (!is_route_record(stop) || (side != 1 && side != 3)) return;
  const int first = group_first(stop);
  for (int a = first; is_route_record(a) && same_stop(first, a); ++a) {
    // The nearest hub is chosen afresh on every route of the stop.
    int best = no_bus_cost;
    if (route_excluded(a)) continue;
    for (int i = 1; i <= route_stop_count_used(); ++i) {
      if (route_stop(i).route != route_stop(a).route || !reaches_subway(i)) continue;
      int distance = std::abs(route_stop(i).place - route_stop(a).place);
      if (distance < best) {
        ok = true;
        best = distance;
        trip.bus_legs[side] = static_cast<std::int16_t>(i);
        trip.feeder_legs[side] = static_cast<std::int16_t>(a);
        trip.feeder_legs[side + 1] = static_cast<std::int16_t>(i);
      }
    }
  }
  if (ok) trip.bus_legs[side] = static_cast<std::int16_t>(group_first(trip.bus_legs[side]));
}

namespace {

// One bus transfer search: the trip's two ends (a station needs no bus leg)
// and what the search has found so far.
class TransferSearch {
 public:
  TransferSearch(Name& start_work, Name& dest_work, bool& cancel)
      : start_work_(start_work),
        dest_work_(dest_work),
        cancel_(cancel),
        start_is_station_(is_subway_station(start_work.view())),
        dest_is_station_(is_subway_station(dest_work.view())),
        start_name_(start_work),
        dest_name_(dest_work) {}

  // Each end a station or a stop of the loaded network, and not both stations.
  bool ends_fit() const {
    const bool s_sub = start_is_station_, d_sub = dest_is_station_;
    if ((!s_sub && !trip.start_is_bus_stop) || (!d_sub && !trip.dest_is_bus_stop) || (s_sub && d_sub)) return false;
    return !((!s_sub && !is_route_record(trip.start_stop)) || (!d_sub && !is_route_record(trip.dest_stop)));
  }

  // The first legs at the two stops, with a feeder leg to a hub where a stop's
  // routes never reach the subway (unless the commuter rail and bus search has
  // an itinerary to beat). False when a stop has no hub.
  bool set_up_legs() {
    Legs& legs = trip.bus_legs;
    trip.feeder_legs.fill(0);
    legs[2] = 0;
    legs[4] = 0;
    legs[1] = trip.start_stop;
    legs[3] = trip.dest_stop;
    bool ok = true;
    if (!start_is_station_ && trip.best_cost == no_bus_cost && !reaches_subway(trip.start_stop)) {
      find_feeder(trip.start_stop, ok, 1);
      if (!ok) return false;
    }
    if (!dest_is_station_ && trip.best_cost == no_bus_cost && !reaches_subway(trip.dest_stop)) {
      find_feeder(trip.dest_stop, ok, 3);
      if (!ok) return false;
    }
    if (start_is_station_) trip.start_is_bus_stop = false;
    if (dest_is_station_) trip.dest_is_bus_stop = false;
    trip.bus_legs_ready = true;
    return true;
  }

  // Every allowed route at the start stop with every subway stop along it,
  // against the same at the destination stop, until the rider cancels or a
  // combination costs nothing.
  void try_every_combination() {
    Legs& legs = trip.bus_legs;
    bool searching = true;
    if (trip.start_is_bus_stop && route_excluded(legs[1])) searching = next_allowed_route(1, cancel_);
    if (searching && trip.dest_is_bus_stop && route_excluded(legs[3])) searching = next_allowed_route(3, cancel_);
    first_dest_route_ = legs[3];

    bool more_start_routes = searching;
    while (more_start_routes && going_on()) {
      bool start_done = false;
      if (!start_is_station_) next_subway_stop_on_route(1, start_done, cancel_);
      while (!start_done && going_on()) {
        legs[3] = first_dest_route_;
        try_destination_side();
        if (start_is_station_) break;
        if (going_on()) next_subway_stop_on_route(1, start_done, cancel_);
      }
      more_start_routes = !start_is_station_ && going_on() && next_allowed_route(1, cancel_);
    }
  }

  // The cheapest combination becomes trip.bus_legs and its two stations the
  // trip's names; without one of its own, the itinerary recorded by the
  // commuter rail and bus search stands (its legs meet at the change stop).
  // False when there is nothing to take.
  bool take_cheapest() {
    if (trip.best_cost >= no_bus_cost || cancel_) return false;
    Legs chosen = trip.best_bus_legs;
    if (!improved_) {
      if (!is_route_record(chosen[2]) || !is_route_record(chosen[4])) return false;
      start_work_ = stop_name_of(chosen[2]);
      dest_work_ = stop_name_of(chosen[4]);
    } else {
      // No bus leg at an end that is a station.
      if (dest_is_station_) chosen[3] = 0;
      if (start_is_station_) chosen[1] = 0;
    }
    trip.bus_legs = chosen;
    trip.bus_legs_ready = true;
    return true;
  }

 private:
  bool going_on() const { return !cancel_ && trip.best_cost > 0; }

  // Every allowed route at the destination stop with every subway stop along
  // it, against the start side's current leg.
  void try_destination_side() {
    bool more_dest_routes = true;
    while (more_dest_routes && going_on()) {
      bool dest_done = false;
      if (!dest_is_station_) next_subway_stop_on_route(3, dest_done, cancel_);
      while (!dest_done && going_on()) {
        consider();
        if (dest_is_station_) break;
        next_subway_stop_on_route(3, dest_done, cancel_);
      }
      more_dest_routes = !dest_is_station_ && going_on() && next_allowed_route(3, cancel_);
    }
  }

  // The combination of the current legs: taken when it is cheaper than the
  // best so far.
  void consider() {
    const Legs& legs = trip.bus_legs;
    const bool s_sub = start_is_station_, d_sub = dest_is_station_;
    if ((!s_sub && !is_route_record(legs[2])) || (!d_sub && !is_route_record(legs[4]))) return;
    Name name_a = s_sub ? start_name_ : stop_name_of(legs[2]);
    Name name_b = d_sub ? dest_name_ : stop_name_of(legs[4]);
    int cost_a = s_sub ? 0 : leg_cost(legs[1], legs[2]);
    int cost_b = d_sub ? 0 : leg_cost(legs[3], legs[4]);
    int sub = subway_cost(name_a.view(), name_b.view());
    if (sub > 0 && options.ignore_subway) sub = avoided_subway_cost;
    int total = sub + cost_a + cost_b;
    // Two legs on one route are a direct ride, which is not this search's.
    if (total < trip.best_cost && (s_sub || d_sub || route_stop(legs[1]).route != route_stop(legs[3]).route)) {
      start_work_ = name_a;
      dest_work_ = name_b;
      trip.best_cost = static_cast<std::int16_t>(total);
      trip.no_subway_leg = false;
      trip.best_bus_legs = legs;
      improved_ = true;
    }
  }

  Name& start_work_;
  Name& dest_work_;
  bool& cancel_;
  const bool start_is_station_;
  const bool dest_is_station_;
  const Name start_name_;
  const Name dest_name_;
  // Every request starts without an improvement of its own.
  bool improved_ = false;
  std::int16_t first_dest_route_ = 0;
};

}  // namespace

void bus_transfer_search(Name& start_work, Name& dest_work, bool& found, bool& cancel) {
  trip.bus_legs_ready = true;
  found = false;
  cancel = false;
  TransferSearch search(start_work, dest_work, cancel);
  auto not_found = [&] {
    trip.bus_legs_ready = false;
    found = false;
  };
  if (!search.ends_fit()) return not_found();
  if (start_work == dest_work) {
    trip.best_cost = 0;
    found = true;
    return;
  }
  if (!search.set_up_legs()) return not_found();
  search.try_every_combination();
  if (!search.take_cheapest()) return not_found();
  found = true;
}

}  // namespace zolk

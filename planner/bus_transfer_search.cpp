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
  } while (!done && !cancel && route_barred(trip.bus_legs[k]));
  return !done && !cancel;
}

}  // namespace

bool route_barred(int record) { return route_excluded(record); }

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
    if ((line == 5 || line == 6) && second_line == 8) cost += 1;
    if (line == 8 && (second_line == 5 || second_line == 6)) {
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
    if (route_barred(a)) continue;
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

void bus_transfer_search(Name& start_work, Name& dest_work, bool& found, bool& cancel) {
  trip.bus_legs_ready = true;
  found = false;
  cancel = false;
  const bool s_sub = is_subway_station(start_work.view());
  const bool d_sub = is_subway_station(dest_work.view());
  const Name start_name = start_work;
  const Name dest_name = dest_work;
  auto not_found = [&] {
    trip.bus_legs_ready = false;
    found = false;
  };

  if ((!s_sub && !trip.start_is_bus_stop) || (!d_sub && !trip.dest_is_bus_stop) || (s_sub && d_sub))
    return not_found();
  if ((!s_sub && !is_route_record(trip.start_stop)) || (!d_sub && !is_route_record(trip.dest_stop)))
    return not_found();
  if (start_work == dest_work) {
    trip.best_cost = 0;
    found = true;
    return;
  }

  Legs& legs = trip.bus_legs;
  trip.feeder_legs.fill(0);
  legs[2] = 0;
  legs[4] = 0;
  legs[1] = trip.start_stop;
  legs[3] = trip.dest_stop;

  bool ok = true;
  if (!s_sub && trip.best_cost == no_bus_cost && !reaches_subway(trip.start_stop)) {
    find_feeder(trip.start_stop, ok, 1);
    if (!ok) return not_found();
  }
  if (!d_sub && trip.best_cost == no_bus_cost && !reaches_subway(trip.dest_stop)) {
    find_feeder(trip.dest_stop, ok, 3);
    if (!ok) return not_found();
  }
  if (s_sub) trip.start_is_bus_stop = false;
  if (d_sub) trip.dest_is_bus_stop = false;
  trip.bus_legs_ready = true;

  // Every request starts without an improvement of its own.
  bool improved = false;
  bool searching = true;
  if (trip.start_is_bus_stop && route_barred(legs[1])) searching = next_allowed_route(1, cancel);
  if (searching && trip.dest_is_bus_stop && route_barred(legs[3])) searching = next_allowed_route(3, cancel);
  const std::int16_t first_dest_route = legs[3];

  auto going_on = [&] { return !cancel && trip.best_cost > 0; };
  auto consider = [&] {
    if ((!s_sub && !is_route_record(legs[2])) || (!d_sub && !is_route_record(legs[4]))) return;
    Name name_a = s_sub ? start_name : stop_name_of(legs[2]);
    Name name_b = d_sub ? dest_name : stop_name_of(legs[4]);
    int cost_a = s_sub ? 0 : leg_cost(legs[1], legs[2]);
    int cost_b = d_sub ? 0 : leg_cost(legs[3], legs[4]);
    int sub = subway_cost(name_a.view(), name_b.view());
    if (sub > 0 && options.ignore_subway) sub = avoided_subway_cost;
    int total = sub + cost_a + cost_b;
    // Two legs on one route are a direct ride, which is not this search's.
    if (total < trip.best_cost && (s_sub || d_sub || route_stop(legs[1]).route != route_stop(legs[3]).route)) {
      start_work = name_a;
      dest_work = name_b;
      trip.best_cost = static_cast<std::int16_t>(total);
      trip.no_subway_leg = false;
      trip.best_bus_legs = legs;
      improved = true;
    }
  };

  bool more_start_routes = searching;
  while (more_start_routes && going_on()) {
    bool start_done = false;
    if (!s_sub) next_subway_stop_on_route(1, start_done, cancel);
    while (!start_done && going_on()) {
      legs[3] = first_dest_route;
      bool more_dest_routes = true;
      while (more_dest_routes && going_on()) {
        bool dest_done = false;
        if (!d_sub) next_subway_stop_on_route(3, dest_done, cancel);
        while (!dest_done && going_on()) {
          consider();
          if (d_sub) break;
          next_subway_stop_on_route(3, dest_done, cancel);
        }
        more_dest_routes = !d_sub && going_on() && next_allowed_route(3, cancel);
      }
      if (s_sub) break;
      if (going_on()) next_subway_stop_on_route(1, start_done, cancel);
    }
    more_start_routes = !s_sub && going_on() && next_allowed_route(1, cancel);
  }

  if (trip.best_cost < no_bus_cost && !cancel) {
    Legs chosen = trip.best_bus_legs;
    if (!improved) {
      // The itinerary recorded by the commuter rail and bus search stands:
      // its legs meet at the change stop.
      if (!is_route_record(chosen[2]) || !is_route_record(chosen[4])) return not_found();
      start_work = stop_name_of(chosen[2]);
      dest_work = stop_name_of(chosen[4]);
    } else {
      // No bus leg at an end that is a station.
      if (d_sub) chosen[3] = 0;
      if (s_sub) chosen[1] = 0;
    }
    legs = chosen;
    found = true;
    trip.bus_legs_ready = true;
    return;
  }
  not_found();
}

}  // namespace zolk

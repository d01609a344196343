/*
 * Settles two special cases of a subway ride by rewriting it through reference arguments.
 * green_trunk_ride works on positions alone, while ride_from_change_station compares station names
 * from the subway tables, so fill_subway_tables must have run before it.
 */
#include "common/subway_rides.h"

#include "common/subway_tables.h"

namespace zolk {

GreenTrunkRide green_trunk_ride(int& line, int from, int to) {
  const bool b_or_d = line == green_b_line || line == green_d_line;
  const bool from_branch = from > copley_position;
  const bool to_branch = to > copley_position;
  GreenTrunkRide ride;
  ride.going_in = to < from && ((b_or_d && to < government_center_position && from_branch) ||
                                (line == green_c_line && to < north_station_position && from_branch));
  ride.going_out = to > from && ((b_or_d && to_branch && from < government_center_position) ||
                                 (line == green_c_line && to_branch && from < north_station_position));
  auto c_branch_serves = [](int trunk_end, int branch_end) {
    return trunk_end >= north_station_position && trunk_end < government_center_position &&
           branch_end <= kenmore_position;
  };
  // Take a D ride from 10 to 4: going_in is set first, then cleared here as line becomes 3. From
  // 12 the branch end lies past kenmore, so line and flag stay.
  if (ride.going_in && b_or_d && c_branch_serves(to, from)) {
    line = green_c_line;
    ride.going_in = false;
  }
  if (ride.going_out && b_or_d && c_branch_serves(from, to)) {
    line = green_c_line;
    ride.going_out = false;
  }
  return ride;
}

bool ride_from_change_station(int& line, int& from, int& to) {
  // An invalid station gives an empty name and matches neither test.
  if (station_name(line, from) == "government center" && station_name(line, to) == "government center") {
    line = green_b_line;
    from = government_center_position;
    to = park_street_position;
    return true;
  }
  if (station_name(line, from) == "park street" && station_name(line, to) == "park street") {
    line = green_b_line;
    from = park_street_position;
    to = government_center_position;
    return true;
  }
  return false;
}

}  // namespace zolk

// Rules of rides on the fixed subway network, shared by the planning pass, the
// ride instructions and the bus transfer search's cost estimate.
#pragma once

namespace zolk {

// A Green line ride that runs on the shared track beyond where its branch's
// cars go toward lechmere: `going_in`, the ride ends at government center and
// a lechmere car goes on; `going_out`, a car to government center comes
// first. Between north station and government center the C branch serves the
// ride instead, and `line` becomes the C branch.
struct GreenTrunkRide {
  bool going_in = false;
  bool going_out = false;
};
GreenTrunkRide green_trunk_ride(int& line, int from, int to);

// A ride with a change that starts at the change station itself: starting at
// government center, or at park street, the ride becomes the one Green line
// stop to the other. True when (line, from, to) was rewritten so.
bool ride_from_change_station(int& line, int& from, int& to);

}  // namespace zolk

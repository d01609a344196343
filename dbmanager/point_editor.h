// The points of interest editors of the manager. Both work directly on
// "charlie.drv" (the points, in order of entry; a deleted point keeps its slot
// named "delete123" until a new point reuses it) and "scullay.drv" (the index
// of the live points in name order); there is no ".out" step for them.
//
// The two files never fall out of step for the planner, which reaches points
// only through the index: the index names a record only once that record holds
// the point. A new point is written to "charlie.drv" first and the index after
// it; a deleted point leaves the index first and is marked after. An
// interruption between the two writes leaves at most a live record that the
// index does not name yet, which the point editor takes back into the index
// the next time that point is entered.
#pragma once

namespace zolk {

// " Points Info        ": enters a new point or changes the stop and the
// blurb of an existing one.
void point_editor();
// " Delete Point       ": marks a point's record "delete123" and drops it
// from the index.
void point_deleter();

// Sorts the point index entries 1..count by the names of the records of
// "charlie.drv" they name (byte-wise, equal names keep their order).
void sort_point_index();
// Writes the point index entries 1..count to "scullay.drv", whole or not at
// all; a failure ends the program through the closing screen.
void write_point_index();

}  // namespace zolk

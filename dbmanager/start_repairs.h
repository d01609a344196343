// What dbmanager puts right at its start, before it writes fresh copies: work
// a session cut short left behind is kept, and a point index out of step
// with "charlie.drv" is rebuilt. Each returns a line for the start screen,
// or "" when there was nothing to do.
#pragma once

#include <string>

namespace zolk {

// ".out" copies that differ from their ".drv" files were never installed:
// the maintainer's work. They move, with their manifest, into a new folder
// "out-kept-YYYYMMDD-HHMMSS" instead of being overwritten. A failure to move
// them ends the program before anything is written.
std::string keep_uncopied_copies();

// A point add or delete cut short can leave "scullay.drv" naming a deleted
// record or missing a live one. The index is then rebuilt from the live
// records (of the first 1000) in name order and written whole.
std::string repair_point_index();

}  // namespace zolk

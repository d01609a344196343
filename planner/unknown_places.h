// Help on a command-line trip that was not found: the rider reads on stderr
// which typed name is no known place, and the known names closest to it.
#pragma once

namespace zolk {

// One line on stderr for each end of the trip that names no station, stop or
// point of interest.
void note_unknown_places();

}  // namespace zolk

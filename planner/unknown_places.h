// Help with a trip that was not found because an end names no station, stop
// or point of interest: which typed name it is, and the known names closest
// to it. A command-line trip says so on stderr; the interactive planner shows
// it in a box under the failure notice while the notice waits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zolk {

// An end of the trip whose name is no known place, and the known names
// closest to it, the closest first.
struct UnknownEnd {
  std::string typed;
  std::vector<std::string> closest;
};

// The ends of the trip as entered (start first) that name no known place; an
// end named the same as the start is told once.
std::vector<UnknownEnd> unknown_ends();

// One line on stderr for each of them.
void note_unknown_places();

// The notice with, under it while it waits, a box that names each unknown end
// and the places closest to it (fewer of them where they would not fit).
// Everything the box covered is put back with the notice.
void show_notice_naming_unknown_places(std::string_view message);

// The box's rows: a note for each end, "No place called ..." and the places
// closest to it, broken into rows of the box's width; each end offers fewer
// places (down to none) until all fit in the box's six rows.
std::vector<std::string> rows_naming_unknown_ends(const std::vector<UnknownEnd>& ends);

}  // namespace zolk

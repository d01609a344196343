#include "planner/unknown_places.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/locator.h"
#include "common/name_suggestions.h"
#include "common/trip_state.h"

namespace zolk {

void note_unknown_places() {
  std::vector<std::string> known;
  for (const Name* typed : {&trip.start_shown, &trip.dest_shown}) {
    if (typed->empty() || is_known_place(*typed)) continue;
    if (known.empty()) known = known_place_names();
    std::string note = not_found_note(typed->view(), closest_names(typed->view(), known));
    std::fprintf(stderr, "planner: %s\n", note.c_str());
  }
}

}  // namespace zolk

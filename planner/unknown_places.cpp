/*
 * Checks the two names in the global trip against the known places and reports the ones that match
 * none, either on stderr or in a box on the screen. Both reports start from unknown_ends(), so the
 * trip's shown names must be set first. The stderr lines carry every suggestion, while the box
 * trims them until its rows fit.
 */
#include "planner/unknown_places.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/locator.h"
#include "common/name_suggestions.h"
#include "common/screen_toolkit.h"
#include "common/text.h"
#include "common/trip_state.h"
#include "platform/console.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

// The box hangs under the notice box (25, 9)-(55, 15), as wide as the work
// area to its right edge, and grows downwards with its rows, at most to row 23.
constexpr int box_left = 1, box_right = 55, box_top = 16, lowest_bottom = 23;
// The two border rows are not counted: 23 - 16 - 1 = 6 rows of text.
constexpr int most_rows = lowest_bottom - box_top - 1;
constexpr std::size_t text_width = box_right - box_left - 3;  // a blank each side

std::string note_of(const UnknownEnd& end, std::size_t most) {
  std::vector<std::string> closest = end.closest;
  if (closest.size() > most) closest.resize(most);
  std::string note = not_found_note(end.typed, closest);
  if (!note.empty()) note[0] = upper_letter(note[0]);
  return note;
}

}  // namespace

std::vector<std::string> rows_naming_unknown_ends(const std::vector<UnknownEnd>& ends) {
  std::vector<std::string> rows;
  std::size_t offered = 0;
  for (const UnknownEnd& end : ends) offered = std::max(offered, end.closest.size());
  // Both ends lose suggestions at the same pace, from the longer list's length downwards. The test
  // for 0 comes before the decrement, which would wrap the unsigned counter.
  for (std::size_t most = offered;; --most) {
    rows.clear();
    for (const UnknownEnd& end : ends)
      for (std::string& row : wrapped_rows(note_of(end, most), text_width)) rows.push_back(std::move(row));
    if (static_cast<int>(rows.size()) <= most_rows || most == 0) break;
  }
  // Reached with too many rows only when the bare notes alone overflow; the last rows are then
  // cut.
  if (static_cast<int>(rows.size()) > most_rows) rows.resize(most_rows);
  return rows;
}

std::vector<UnknownEnd> unknown_ends() {
  std::vector<UnknownEnd> ends;
  std::vector<std::string> known;
  for (const Name* typed : {&trip.start_shown, &trip.dest_shown}) {
    if (typed->empty() || is_known_place(*typed)) continue;
    // With two ends at most, the front is the only earlier one to compare with.
    if (!ends.empty() && ends.front().typed == typed->view()) continue;
    // Fetched only once an end proves unknown, then reused for the second.
    if (known.empty()) known = known_place_names();
    ends.push_back(UnknownEnd{typed->str(), closest_names(typed->view(), known)});
  }
  return ends;
}

void note_unknown_places() {
  for (const UnknownEnd& end : unknown_ends())
    std::fprintf(stderr, "planner: %s\n", not_found_note(end.typed, end.closest).c_str());
}

void show_notice_naming_unknown_places(std::string_view message) {
  const std::vector<UnknownEnd> ends = unknown_ends();
  if (ends.empty()) {
    show_notice(message);
    return;
  }
  const std::vector<std::string> rows = rows_naming_unknown_ends(ends);
  const int bottom = box_top + static_cast<int>(rows.size()) + 1;
  const platform::ConsoleSnapshot saved = platform::save_console();
  const platform::TextWindow box = {box_left, box_top, box_right, bottom};
  const SavedCells covered = save_cells(box);
  draw_box(platform::colour::light_red, box, true);
  platform::set_window(box.inside());
  platform::set_text_colour(platform::colour::black);
  platform::set_text_background(platform::colour::white);
  platform::clear_window();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    platform::go_to(2, static_cast<int>(i) + 1);
    platform::write_text(rows[i]);
  }
  // The notice must start from the caller's window and colours, not the box's.
  platform::restore_console(saved);

  show_notice(message);

  put_back(covered);
  platform::restore_console(saved);
}

}  // namespace zolk

// The regions of the 80 x 25 screen that more than one screen draws in, named
// once. Each is a rectangle with its edges; a frame's inside is
// `frame.inside()`.
#pragma once

#include <array>

#include "platform/console.h"
#include "platform/screen_memory.h"

namespace zolk::region {

using platform::TextWindow;

inline constexpr TextWindow whole_screen = {1, 1, 80, 25};

// --- The planner ----------------------------------------------------------------

// The frame on the left that the itinerary and the information screens stand
// in, and its inside.
inline constexpr TextWindow itinerary_frame = {1, 1, 54, 23};
inline constexpr TextWindow itinerary_area = itinerary_frame.inside();
// The box over the top of the itinerary frame that a commuter rail or bus
// search heads its results with; the results stand below it.
inline constexpr TextWindow search_heading = {1, 1, 54, 5};
inline constexpr TextWindow search_results = {1, 6, 54, 23};
// Where the itinerary is written: from column 2 down to the last row, wide
// enough that the route's stops run out of the frame.
inline constexpr TextWindow itinerary_text = {2, 1, 67, 25};
// Right of the itinerary frame, every row: the small map, the options and the
// shortcut notes.
inline constexpr TextWindow side_panel = {55, 1, 80, 25};
// The frame of the small subway map, in the side panel.
inline constexpr TextWindow map_frame = {55, 2, 80, 17};
// The two trip request lines' fields, after "WHERE STARTING:" and "WHERE GOING:".
inline constexpr TextWindow prompt_rows = {6, 24, 52, 25};
// The two bottom rows, the width of the screen.
inline constexpr TextWindow bottom_rows = {1, 24, 80, 25};
// The frame of every pick list (the planner's and dbmanager's stop names).
inline constexpr TextWindow list_frame = {20, 10, 52, 21};
// The frames of the menu levels 1 to 4; every pick list and the Subway submenu
// use the fourth.
inline constexpr std::array<TextWindow, 4> menu_frames = {{{1, 1, 14, 13}, {7, 7, 23, 17}, {17, 9, 37, 19}, list_frame}};
// The part of the screen the menu levels cover, kept for each level and put
// back as it closes.
inline constexpr TextWindow menu_area = {1, 1, 56, 22};
// The details of the point highlighted in the Metro, Points list, above it.
inline constexpr TextWindow point_details_frame = {1, 4, 56, 10};

// A notice that waits for Enter, in the middle of the screen.
inline constexpr TextWindow notice_box = {25, 9, 55, 15};

// --- dbmanager --------------------------------------------------------------------

// The panel on the right that the main menu and the answers' lists stand in,
// above the last row.
inline constexpr TextWindow manager_panel = {55, 1, 80, 24};
// The list a stop's area or neighbourhood is chosen from, under the panel's
// heading.
inline constexpr TextWindow manager_choices = {55, 5, 80, 25};
// The question rows at the bottom, the rows of the progress of a commit above
// them, and the rows of the start-up notes above those.
inline constexpr TextWindow manager_question_rows = {1, 22, 80, 25};
inline constexpr TextWindow manager_progress_rows = {1, 21, 80, 25};
inline constexpr TextWindow manager_note_rows = {1, 20, 80, 25};
// The frame a route's stops are listed in.
inline constexpr TextWindow route_stop_frame = {1, 1, 80, 22};

// --- setup ------------------------------------------------------------------------

// The frame that setup's questions stand in, at its widest, and the settings
// shown before they are written.
inline constexpr TextWindow setup_frame = {21, 9, 75, 18};

// The console ignores a window that is not on the screen, so a region that
// strays off it would leave every screen that uses it drawing elsewhere.
constexpr bool on_screen(const TextWindow& w) {
  return w.left >= 1 && w.top >= 1 && w.left <= w.right && w.top <= w.bottom && w.right <= platform::screen_columns &&
         w.bottom <= platform::screen_rows;
}
static_assert(on_screen(whole_screen) && on_screen(itinerary_area) && on_screen(search_heading) &&
              on_screen(search_results) && on_screen(itinerary_text) && on_screen(side_panel) &&
              on_screen(map_frame.inside()) && on_screen(prompt_rows) && on_screen(bottom_rows) &&
              on_screen(list_frame.inside()) && on_screen(menu_area) && on_screen(point_details_frame.inside()) &&
              on_screen(notice_box.inside()) && on_screen(manager_panel) && on_screen(manager_choices) &&
              on_screen(manager_question_rows) && on_screen(manager_progress_rows) && on_screen(manager_note_rows) &&
              on_screen(route_stop_frame.inside()) && on_screen(setup_frame.inside()));
static_assert(on_screen(menu_frames[0].inside()) && on_screen(menu_frames[1].inside()) &&
              on_screen(menu_frames[2].inside()) && on_screen(menu_frames[3].inside()));

}  // namespace zolk::region

// The planner's pop-up menu: the command bar and its submenus, the pick lists
// of places, and the rider's options. The trip request line opens it and acts
// on what it hands back.
//
// The menu is a stack of at most four framed boxes in the upper left of the
// screen: the bar, a submenu, an area submenu or a pick list, and a
// neighbourhood list. Esc closes one level and puts back exactly what it
// covered; a place picked from a list closes them all.
#pragma once

#include <array>
#include <cstdint>

#include "common/fixed_string.h"
#include "common/fixed_table.h"

namespace zolk {

// Green line branches E, B and C (lines 1 to 3) run along one street each.
inline constexpr int street_lines = 3;
inline constexpr int street_positions = 32;

struct MenuState {
  // What the menu hands back: at most one of a place and a Go request.
  Name place;
  bool place_chosen = false;
  bool go_requested = false;
  bool reverse_requested = false;  // with go_requested: exchange the two names first

  // Set by the trip request line before it opens the menu.
  bool place_request = false;  // F2: straight to the place screen
  Name typed_place;            // the request line's text at that moment
  Text255 suggested_route;     // the route of the line being edited, for the bus information

  // Set when an information screen was left standing.
  bool screen_used = false;

  // The highlighted item of each level, and per area the city last highlighted.
  std::array<std::uint8_t, 5> menu_choice{0, 1, 1, 1, 1};
  std::array<std::uint8_t, 5> area_choice{0, 1, 1, 1, 1};

  // The number in its street of each station of lines 1 to 3, or -1; filled
  // at every opening. Read by the station address panel.
  Table<Table<std::int16_t, street_positions>, street_lines> street_numbers;
};

extern MenuState menu;

// Opens the menu at the command bar (or, with place_request, the place
// screen) and returns when it closed. On return exactly one holds:
// place_chosen with place set, go_requested (with reverse_requested), or
// neither (Esc, an information screen, or options changed and Esc).
void open_menu();

// One level of the menu, 1 to 4; what it shows follows from the items
// highlighted at the levels above it. Opens the next level itself.
void run_menu_level(int level);

// Fills street_numbers.
void fill_street_numbers();

}  // namespace zolk

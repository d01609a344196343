// The planner's pop-up menu: the command bar and its submenus, the pick lists
// of places, and the rider's options. The trip request line opens it and acts
// on what it hands back.
#pragma once

#include <array>
#include <cstdint>

#include "common/fixed_string.h"

namespace zolk {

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
};

extern MenuState menu;

// Opens the menu at the command bar and returns when it closed.
void open_menu();

}  // namespace zolk

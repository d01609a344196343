// What a route designation (up to three characters) says about its vehicles:
// one that begins with "C" is a commuter rail line, except "C10", the express
// bus, which the texts show as a bus.
#pragma once

#include <string_view>

#include "common/records.h"

namespace zolk {

inline constexpr std::string_view express_bus_route = "C10";

// Begins with "C": a commuter rail line or the express bus.
inline bool is_rail_designation(std::string_view route) { return !route.empty() && route[0] == 'C'; }

// The route filter, the cost rules and the rider's typed routes take a lower
// case "c" for commuter rail too.
inline bool is_rail_designation_any_case(std::string_view route) {
  return !route.empty() && (route[0] == 'C' || route[0] == 'c');
}

inline bool is_express_bus(std::string_view route) { return route == express_bus_route; }

// What keeps a designation out of the data files, as the check of the files
// and the editor's route questions both tell it.
enum class RouteFault { none, empty, too_long, deleted_mark, lower_case, blank_or_control };

inline RouteFault route_fault(std::string_view route) {
  if (route.empty()) return RouteFault::empty;
  if (route.size() > 3) return RouteFault::too_long;
  if (route == deleted_route) return RouteFault::deleted_mark;
  for (char c : route) {
    if (c >= 'a' && c <= 'z') return RouteFault::lower_case;
    if (static_cast<unsigned char>(c) <= 32) return RouteFault::blank_or_control;
  }
  return RouteFault::none;
}

// A commuter rail line as the texts show it: not the express bus.
inline bool shown_as_commuter_rail(std::string_view route) {
  return is_rail_designation(route) && !is_express_bus(route);
}

}  // namespace zolk

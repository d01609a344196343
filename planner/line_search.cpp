#include "planner/line_search.h"

#include <array>
#include <string_view>

#include "common/locator.h"
#include "common/trip_state.h"

namespace zolk {

namespace {

// A substitution: when the other end was found on `line` (or on lines
// first_line..last_line), at a position that passes the test, a name of
// `from` becomes `to`. Start substitutions also place the new start.
struct Substitution {
  int first_line, last_line;
  enum class Position { any, above_11, not_6_or_7, not_3_or_4 } position;
  std::array<std::string_view, 2> from;
  std::string_view to;
  int new_line;  // start substitutions: 0 means the other end's line
  int new_position;
  bool symphony_rule;
};

using P = Substitution::Position;

constexpr std::string_view avenue = "chestnut hill avenue";

constexpr std::array<Substitution, 9> destination_rules = {{
    {7, 7, P::any, {"copley", ""}, "back bay", 0, 0, false},
    {1, 4, P::any, {"back bay", ""}, "copley", 0, 0, false},
    {3, 3, P::above_11, {"reservoir", avenue}, "cleveland circle", 0, 0, false},
    {4, 4, P::above_11, {"cleveland circle", avenue}, "reservoir", 0, 0, false},
    {2, 2, P::above_11, {"cleveland circle", "reservoir"}, avenue, 0, 0, false},
    {7, 7, P::any, {"symphony", ""}, "massachusetts avenue", 0, 0, true},
    {1, 1, P::any, {"massachusetts avenue", ""}, "symphony", 0, 0, true},
    {7, 7, P::not_6_or_7, {"boylston", ""}, "chinatown", 0, 0, false},
    {1, 4, P::not_3_or_4, {"chinatown", ""}, "boylston", 0, 0, false},
}};

constexpr std::array<Substitution, 9> start_rules = {{
    {7, 7, P::any, {"copley", ""}, "back bay", 7, 12, false},
    {1, 4, P::any, {"back bay", ""}, "copley", 0, 9, false},
    {3, 3, P::above_11, {"reservoir", avenue}, "cleveland circle", 3, 24, false},
    {4, 4, P::above_11, {"cleveland circle", avenue}, "reservoir", 4, 17, false},
    {2, 2, P::above_11, {"reservoir", "cleveland circle"}, avenue, 2, 30, false},
    {7, 7, P::any, {"symphony", ""}, "massachusetts avenue", 7, 13, true},
    {1, 1, P::any, {"massachusetts avenue", ""}, "symphony", 0, 11, true},
    {7, 7, P::not_6_or_7, {"boylston", ""}, "chinatown", 7, 10, false},
    {1, 4, P::not_3_or_4, {"chinatown", ""}, "boylston", 0, 7, false},
}};

// The cost estimate spells the avenue short.
std::string_view spelled(std::string_view name, SearchRules rules) {
  return rules == SearchRules::cost_estimate && name == avenue ? std::string_view("chestnut hill ave") : name;
}

bool position_passes(P test, int position) {
  int low = position & 0xFF;
  switch (test) {
    case P::any:
      return true;
    case P::above_11:
      return position > 11;
    case P::not_6_or_7:
      return low != 6 && low != 7;
    case P::not_3_or_4:
      return low != 3 && low != 4;
  }
  return false;
}

// The first rule that applies to `name`, given where the other end was found.
// Only the first `considered` rules are tried.
const Substitution* first_rule(const std::array<Substitution, 9>& rules, SearchRules variant,
                               std::string_view name, int other_line, int other_position,
                               std::size_t considered = 9) {
  for (std::size_t n = 0; n < considered; ++n) {
    const Substitution& rule = rules[n];
    if (rule.symphony_rule && variant == SearchRules::cost_estimate) continue;
    if (other_line < rule.first_line || other_line > rule.last_line) continue;
    if (!position_passes(rule.position, other_position)) continue;
    for (std::string_view from : rule.from)
      if (!from.empty() && name == spelled(from, variant)) return &rule;
  }
  return nullptr;
}

// One end of the search. The cost estimate asks its name on every line in
// turn: while the name stays as it is, the locator answers all lines at once.
struct SearchEnd {
  Name& name;
  int end;  // 0 the start, 1 the destination
  SearchRules rules;
  bool look_for_stop = true;
  const PlaceFound* row = nullptr;

  // The name was replaced.
  void renamed() { row = nullptr; }

  void locate(int line_number, int& line, int& position, bool& found) {
    PlaceFound place;
    if (rules == SearchRules::cost_estimate) {
      if (row == nullptr) row = station_scan_row(name, end);
      if (row != nullptr) {
        place = row[line_number];
      } else {
        bool no_stops = false;
        place = locate_place(name, line_number, 1, no_stops, end);
      }
    } else {
      place = locate_until_settled(name, line_number, 1, look_for_stop, end);
      look_for_stop = false;
    }
    line = place.line;
    position = place.position;
    found = place.found;
  }
};

}  // namespace

LineSearch search_lines(Name& start, Name& dest, SearchRules rules) {
  LineSearch s;
  SearchEnd from{start, 0, rules};
  SearchEnd to{dest, 1, rules};
  for (int i = 1; i <= 8 && !s.both_found; ++i) {
    from.locate(i, s.start_line, s.start_pos, s.start_found);

    if (s.start_found) {
      if (const Substitution* rule = first_rule(destination_rules, rules, dest.view(), s.start_line, s.start_pos)) {
        dest = spelled(rule->to, rules);
        to.renamed();
        if (rules == SearchRules::planning_pass) trip.dest_name = dest;
      }
    }

    to.locate(i, s.dest_line, s.dest_pos, s.dest_found);

    // The cost estimate lets the first start rule (copley toward the Orange
    // line) apply also when the destination is a stop.
    std::size_t considered = s.dest_found ? start_rules.size()
                             : (rules == SearchRules::cost_estimate && trip.dest_is_bus_stop) ? 1
                                                                                              : 0;
    if (const Substitution* rule = first_rule(start_rules, rules, start.view(), s.dest_line, s.dest_pos, considered)) {
      s.start_found = true;
      s.start_line = rule->new_line != 0 ? rule->new_line : s.dest_line;
      s.start_pos = rule->new_position;
      if (rules == SearchRules::planning_pass) trip.start_name = spelled(rule->to, rules);
    }

    if (s.start_found) {
      s.start_seen = true;
      s.seen_line = s.start_line;
      s.seen_pos = s.start_pos;
    }
    s.both_found = s.start_found && s.dest_found;
  }
  return s;
}

}  // namespace zolk

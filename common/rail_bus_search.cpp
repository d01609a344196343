#include "common/rail_bus_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "common/data_tables.h"
#include "common/display.h"
#include "common/locator.h"
#include "common/records.h"
#include "common/rider_options.h"
#include "common/route_kinds.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/shown_rides.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"

namespace zolk {

RailBusSearch rail_search;

namespace {


std::string_view route_of(int record) { return route_stop(record).route.view(); }

bool same_route(int a, int b) { return route_of(a) == route_of(b); }

int place_of(int record) { return route_stop(record).place; }


// Calls `visit` for each record of the run of stop `first`, from `first` on,
// while the records are of that stop. `visit` returns false to stop; the
// result is false when it did.
template <typename Visit>
bool for_each_in_run(int first, Visit visit) {
  for (int record = first; is_route_record(record) && same_stop(first, record); ++record)
    if (!visit(record)) return false;
  return true;
}

// The records one walk along a route has met. A record is marked with the
// number of the walk that met it, so that a new walk starts without clearing.
class WalkMarks {
 public:
  void start() {
    if (marks_.empty()) marks_.resize(max_route_stops + 1);
    if (++walk_ == 0) {  // the numbers wrapped: forget every old mark
      std::fill(marks_.begin(), marks_.end(), 0);
      walk_ = 1;
    }
  }
  // True the first time the walk meets the record.
  bool first_meeting(int record) {
    std::uint32_t& mark = marks_.at(static_cast<std::size_t>(record));
    if (mark == walk_) return false;
    mark = walk_;
    return true;
  }

 private:
  std::vector<std::uint32_t> marks_;
  std::uint32_t walk_ = 0;
};

// Walks nest (a transfer pass walks four routes at once): each walk in
// progress keeps marks of its own, one set for each depth (a deque, so that
// a deeper walk adding its set leaves the outer walks' sets where they are).
std::deque<WalkMarks> nested_walk_marks;
std::size_t walk_depth = 0;

class NestedWalk {
 public:
  NestedWalk() {
    if (nested_walk_marks.size() <= walk_depth) nested_walk_marks.resize(walk_depth + 1);
    marks_ = &nested_walk_marks[walk_depth++];
    marks_->start();
  }
  ~NestedWalk() { --walk_depth; }
  NestedWalk(const NestedWalk&) = delete;
  NestedWalk& operator=(const NestedWalk&) = delete;
  bool first_meeting(int record) { return marks_->first_meeting(record); }

 private:
  WalkMarks* marks_;
};

// Calls `visit` for each record of the route of `first`, from `first` along
// route_link until the link comes back to `first`. A link out of range ends
// the walk, and so does a record the walk has met before (links that run into
// a loop without `first`), so that no walk meets a record twice.
template <typename Visit>
bool for_each_on_route(int first, Visit visit) {
  NestedWalk walk;
  int record = first;
  while (is_route_record(record) && walk.first_meeting(record)) {
    if (!visit(record)) return false;
    record = route_link_of(record);
    if (record == first) break;
  }
  return true;
}

// One waiting key during a transfer pass: true for F2. An extended key gives
// its scan code, any other counts as a blank.
bool cancel_key_waiting() {
  if (!platform::key_pressed()) return false;
  if (platform::read_key() != 0) return false;
  return platform::read_key() == platform::scan::f2;
}

// One waiting key for the iterators of the bus transfer search.
void poll_iterator_key(bool& cancel) {
  if (!platform::key_pressed()) return;
  if (platform::read_key() != 0) return;
  std::uint8_t scan = platform::read_key();
  if (scan == platform::scan::f2) cancel = true;
  if (scan == platform::scan::f10) platform::exit_program(0);
}

// The records met by the walk of next_subway_stop_on_route on each side
// (k = 1 or 3): a walk that meets one again has run into a loop without its
// start and ends there.
std::array<WalkMarks, 4> side_walk_marks;

bool between_b_line_surface_stops(const Name& name) {
  for (int position = 12; position <= 16; ++position)
    if (subway.station_names[2][position] == name) return true;
  return false;
}

// What a level of a transfer pass tells its caller.
struct LevelResult {
  bool improved = false;     // it found a cheaper itinerary
  bool good_enough = false;  // and one cheap enough to stop the search at
};

LevelResult transfer_level(int start, int dest, int level, int& cost_in);

// One level of a transfer pass. The outer level takes a route at each stop
// and a stop along each: with two rides (ride_limit 2) the two stops must be
// one; with three a direct ride joins them; with four a second level does the
// same between them.
class TransferLevel {
 public:
  TransferLevel(int level, int& cost_in) : level_(level), limit_(rail_search.ride_limit), cost_in_(cost_in) {}

  // Every allowed pair of routes at the two stops (`a` at the destination,
  // `b` at the start, never one route), and every pair of records along them.
  void walk(int start, int dest) {
    RailBusSearch& s = rail_search;
    if (!(trip.start_is_bus_stop && trip.dest_is_bus_stop && is_route_record(start) && is_route_record(dest))) return;
    if (limit_ > 3 && level_ > 1) {
      start = group_first(start);
      dest = group_first(dest);
    }
    for_each_in_run(dest, [&](int a) {
      if (route_excluded(a) || (level_ == 2 && a == s.itinerary_legs[10])) return true;
      return for_each_in_run(start, [&](int b) {
        if (route_excluded(b) || (level_ == 2 && b == s.itinerary_legs[1]) || same_route(a, b)) return true;
        return for_each_on_route(a, [&](int a0) {
          return for_each_on_route(b, [&](int b0) { return consider(a, b, a0, b0); });
        });
      });
    });
  }

  // Only a level that found an itinerary itself records it: at a second level
  // the outer rides in itinerary_legs belong to this call's caller, and a
  // copy taken after a call that found nothing would join them to the middle
  // rides of another.
  LevelResult finish() {
    if (step_ == Step::cancelled) return result_;
    RailBusSearch& s = rail_search;
    bool records = (level_ == 1 && limit_ == 2) || (level_ == 2 && limit_ == 4);
    if (result_.improved && records) {
      for (int n = 1; n <= 4; ++n) trip.best_bus_legs[n] = remembered_[static_cast<std::size_t>(n - 1)];
      s.chosen_itinerary = s.itinerary_legs;
      trip.best_cost = static_cast<std::int16_t>(s.best_ride_cost * 4 / 3);
      trip.no_subway_leg = true;
      if (options.ignore_subway) trip.rail_found = true;
    }
    return result_;
  }

 private:
  enum class Step { go_on, finish, cancelled };

  // Rides from `b` to `b0` and from `a0` to `a`; false ends the walk.
  bool consider(int a, int b, int a0, int b0) {
    RailBusSearch& s = rail_search;
    if (cancel_key_waiting()) {
      s.cancelled = true;
      s.found = false;
      step_ = Step::cancelled;
      return false;
    }
    int cost = std::abs(place_of(a) - place_of(a0)) + std::abs(place_of(b) - place_of(b0)) + cost_in_;
    if (!is_bus_record(b) || !is_bus_record(a)) cost += rail_penalty;
    if (level_ == 1) {
      s.itinerary_legs[1] = static_cast<std::int16_t>(b);
      s.itinerary_legs[2] = static_cast<std::int16_t>(b0);
      s.itinerary_legs[9] = static_cast<std::int16_t>(a0);
      s.itinerary_legs[10] = static_cast<std::int16_t>(a);
    }
    if (level_ == 1 && limit_ == 4) return join_by_second_level(a0, b0, cost);
    if (level_ == 1 && limit_ == 3) return join_by_direct_ride(a0, b0, cost);
    if (2 * level_ == limit_) return join_at_one_stop(a, b, a0, b0, cost);
    return true;
  }

  // Four rides: a second level between the two stops reached.
  bool join_by_second_level(int a0, int b0, int cost) {
    LevelResult inner = transfer_level(b0, a0, level_ + 1, cost);
    if (rail_search.cancelled) {
      step_ = Step::cancelled;
      return false;
    }
    if (inner.improved) rail_search.found = true;
    if (inner.good_enough) {
      step_ = Step::finish;
      return false;
    }
    return true;
  }

  // Three rides: a direct ride between the two stops reached.
  bool join_by_direct_ride(int a0, int b0, int cost) {
    RailBusSearch& s = rail_search;
    bool middle_found = false;
    search_direct_ride(b0, a0, 3, cost, middle_found);
    if (middle_found && cost < s.best_ride_cost) {
      s.found = true;
      s.chosen_itinerary = s.itinerary_legs;
      s.best_ride_cost = static_cast<std::int16_t>(cost);
      if (cost < 10) {
        step_ = Step::finish;
        return false;
      }
    }
    return true;
  }

  // The last level: the two stops reached are one, the change stop.
  bool join_at_one_stop(int a, int b, int a0, int b0, int cost) {
    RailBusSearch& s = rail_search;
    if (!same_stop(a0, b0) || cost >= s.best_ride_cost) return true;
    s.found = true;
    result_.improved = true;
    remembered_ = {static_cast<std::int16_t>(b), static_cast<std::int16_t>(b0), static_cast<std::int16_t>(a),
                   static_cast<std::int16_t>(a0)};
    s.itinerary_legs[3] = static_cast<std::int16_t>(b);
    s.itinerary_legs[4] = static_cast<std::int16_t>(b0);
    s.itinerary_legs[7] = static_cast<std::int16_t>(a0);
    s.itinerary_legs[8] = static_cast<std::int16_t>(a);
    s.best_ride_cost = static_cast<std::int16_t>(cost);
    if (level_ == 2 && cost < 20) {
      cost_in_ = 0;
      result_.good_enough = true;
      step_ = Step::finish;
      return false;
    }
    return true;
  }

  const int level_;
  const int limit_;
  int& cost_in_;
  LevelResult result_;
  std::array<std::int16_t, 4> remembered_{};  // B, B0, A, A0 of the best pair of this level
  Step step_ = Step::go_on;
};

LevelResult transfer_level(int start, int dest, int level, int& cost_in) {
  TransferLevel pass(level, cost_in);
  pass.walk(start, dest);
  return pass.finish();
}

// "Take the ..." for a ride from `board` to `alight`, ending its line.
void write_take_line(int board, int alight) {
  std::string_view route = route_of(board);
  Text255 terminal = title_case(direction_terminal_name(board, alight).view());
  std::string text;
  if (is_rail_designation(route)) {
    text = "Take the \"" + terminal.str() + "\"" + (is_express_bus(route) ? " express bus" : " Commuter Rail");
  } else {
    text = "Take the No. " + std::string(route) + " " + terminal.str() + " BUS";
  }
  write_line(text);
}

void set_trip_bus_routes(int record) {
  trip.trip_bus_routes[1] = route_of(record);
  trip.trip_bus_routes[2] = route_of(record);
}

// The heading: "BUS: " or, in the rail colour, "Commuter Rail: ", then the
// two names of the trip.
void write_heading(int record) {
  if (shown_as_rail(record)) {
    platform::set_text_colour(display.rail_colour);
    platform::write_text("Commuter Rail: ");
  } else {
    platform::write_text("BUS: ");
  }
  platform::write_text(title_case(rail_search.start_name.view()).view());
  platform::write_text(" TO ");
  write_line(title_case(rail_search.dest_name.view()).view());
}

}  // namespace

// --- Route kinds ------------------------------------------------------------

bool shown_as_rail(int record) { return is_route_record(record) && shown_as_commuter_rail(route_of(record)); }

// --- The filter -------------------------------------------------------------

bool route_excluded(int record) {
  if (!is_route_record(record)) return true;
  std::string_view route = route_of(record);
  if (options.no_commuter_rail && is_rail_designation_any_case(route)) return true;
  // The rider's answer is kept in lower case and the routes in upper case:
  // compared in one case, so that a route with letters can be ignored too.
  const auto& ignored = options.ignored_route;
  if (!ignored.empty() && ignored.at(1) != ' ' && lower_text(route) == lower_text(ignored.view())) return true;

  std::string_view key = route.substr(0, 3);
  int low = 1;
  int high = std::clamp<int>(data_tables.schedule_count, 0, static_cast<int>(max_schedules));
  while (low <= high) {
    int middle = (low + high) / 2;
    const ScheduleRecord& entry = data_tables.schedule_table[middle];
    FixedString<3> wanted = key;
    if (entry.route == wanted) {
      return (data_tables.no_evening_service[middle] && !options.day_travel) ||
             (options.short_wait && entry.headway > 20);
    }
    if (entry.route < wanted) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return false;
}

bool rail_ride_allowed(int board, int alight) {
  if (!is_route_record(board) || !is_route_record(alight)) return true;
  std::string_view route = route_of(board);
  if (!is_rail_designation_any_case(route)) return true;
  std::string lowered = lower_text(route);
  int codes = std::min<int>(data_tables.rail_code_count, rail_code_capacity);
  for (int n = 1; n <= codes; ++n) {
    if (lower_text(data_tables.rail_codes[n].view()) != lowered) continue;
    int limit = data_tables.rail_inner_limit[n];
    return !(place_of(board) <= limit && place_of(alight) <= limit);
  }
  return true;
}

// --- The search -------------------------------------------------------------

void search_rail_and_bus(std::string_view start_name, std::string_view dest_name, bool& request_cancelled) {
  RailBusSearch& s = rail_search;
  s.start_name = start_name;
  s.dest_name = dest_name;
  platform::screen_memory().set_cell(search_mark_column, search_mark_row, platform::Cell{platform::glyph::full_block, platform::attribute_of(platform::colour::black, platform::colour::black)});

  if (between_b_line_surface_stops(s.start_name) && between_b_line_surface_stops(s.dest_name)) return;
  if (!trip.start_is_bus_stop || !trip.dest_is_bus_stop) return;
  if (!is_route_record(trip.start_stop) || !is_route_record(trip.dest_stop)) return;
  if (stop_name_of(trip.start_stop) == stop_name_of(trip.dest_stop)) return;

  int cost = 0;
  bool found = false;
  search_direct_ride(trip.start_stop, trip.dest_stop, 1, cost, found);
  if (found) return;

  if ((is_subway_station(s.start_name.view()) || is_subway_station(s.dest_name.view())) && !options.ignore_subway)
    return;

  s.cancelled = request_cancelled;
  s.found = false;
  for (int limit = 2; limit <= 4; ++limit) {
    if (limit > 2 && !(options.ignore_subway && !s.found && !s.cancelled)) break;
    s.ride_limit = limit;
    s.best_ride_cost = no_ride_cost;
    s.found = false;
    int pass_cost = 0;
    search_transfer_ride(trip.start_stop, trip.dest_stop, 0, pass_cost);
  }
  request_cancelled = s.cancelled;
  if (options.ignore_subway && s.found && !s.cancelled) show_rail_bus_itinerary();
}

void search_direct_ride(int from, int to, int ride_count, int& cost, bool& found) {
  if (!is_route_record(from) || !is_route_record(to)) return;
  from = group_first(from);
  to = group_first(to);
  for_each_in_run(from, [&](int a) {
    trip.rail_shown = false;
    return for_each_in_run(to, [&](int b) {
      if (!same_route(a, b) || route_excluded(a)) return true;
      bool allowed = rail_ride_allowed(a, b);
      if (ride_count <= 1 && !allowed) return true;
      found = true;
      cost += std::abs(place_of(b) - place_of(a)) + (allowed ? 0 : rail_penalty);
      rail_search.itinerary_legs[5] = static_cast<std::int16_t>(a);
      rail_search.itinerary_legs[6] = static_cast<std::int16_t>(b);
      if (ride_count == 1) show_single_ride(a, b);
      return false;
    });
  });
}

void search_transfer_ride(int start, int dest, int level, int& cost) { transfer_level(start, dest, level + 1, cost); }

// --- The screens -------------------------------------------------------------

void show_single_ride(int board, int alight) {
  if (!is_route_record(board) || !is_route_record(alight)) return;
  begin_shown_rides();
  record_route_ride(board, alight);
  platform::set_text_background(platform::colour::black);
  platform::set_window(region::itinerary_frame);
  platform::clear_window();
  draw_box(platform::colour::yellow, region::search_heading, true);
  platform::set_window(region::search_results);
  if (!keep_itinerary_area) platform::clear_window();
  platform::set_window(region::whole_screen);
  draw_subway_map();
  platform::set_window(region::whole_screen);

  platform::set_text_colour(platform::colour::black);
  platform::set_text_background(platform::colour::light_grey);
  platform::go_to(2, 1);
  trip.rail_shown = true;
  write_heading(board);

  const bool rail = shown_as_rail(board);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::go_to(3, 2);
  platform::write_text("Go to: ");
  platform::write_text(title_case(stop_name_of(trip.start_stop).view()).view());
  if (rail) {
    platform::set_text_colour(display.rail_colour);
    write_line(" Commuter Rail stop.");
  } else {
    write_line(" bus stop.");
  }

  platform::go_to(3, 3);
  write_take_line(board, alight);
  set_trip_bus_routes(board);

  platform::go_to(3, 4);
  platform::write_text("to ");
  write_line(title_case(stop_name_of(trip.dest_stop).view()).view());

  platform::go_to(1, 1);
  platform::set_text_colour(platform::colour::white);
  save_screen();
}

void show_rail_bus_itinerary() {
  RailBusSearch& s = rail_search;
  begin_shown_rides();
  platform::set_window(region::whole_screen);
  draw_subway_map();
  platform::set_window(region::whole_screen);
  platform::set_text_colour(platform::colour::black);
  platform::set_text_background(platform::colour::light_grey);
  platform::go_to(2, 1);
  trip.rail_shown = true;
  draw_box(platform::colour::yellow, region::itinerary_frame, true);
  platform::set_window(region::itinerary_text);

  if (s.ride_limit == 2) {
    s.chosen_itinerary[1] = s.chosen_itinerary[3];
    s.chosen_itinerary[2] = s.chosen_itinerary[4];
  }
  const int first = s.chosen_itinerary[1];
  if (!is_route_record(first)) return;

  write_heading(first);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  new_line();
  platform::go_to(3, 3);
  platform::write_text("Go to: ");
  platform::write_text(title_case(stop_name_of(first).view()).view());
  platform::write_text(shown_as_rail(first) ? " Commuter Rail " : " bus ");
  write_line("stop");

  const int limit = s.ride_limit;
  auto leg = [&](int board_entry) { show_ride_leg(s.chosen_itinerary[board_entry], s.chosen_itinerary[board_entry + 1]); };
  leg(1);
  if (limit == 4) leg(3);
  if (limit == 3) leg(5);
  if (limit != 3) leg(7);
  if (limit > 2) leg(9);

  trip.rail_found = true;
}

void show_ride_leg(int board, int alight) {
  if (!is_route_record(board) || !is_route_record(alight)) return;
  record_route_ride(board, alight);
  new_line();
  write_take_line(board, alight);
  set_trip_bus_routes(board);
  platform::go_to(3, platform::cursor_row());
  platform::write_text("to ");
  write_line(title_case(stop_name_of(alight).view()).view());
  platform::set_text_colour(platform::colour::white);
  save_screen();
  new_line();
}

// --- The iterators of the bus transfer search --------------------------------

void next_route_at_stop(int k, bool& done, bool& cancel) {
  Legs& legs = trip.bus_legs;
  done = true;
  if (Legs::valid(k) && Legs::valid(k + 1)) {
    int entry = legs[k];
    if (is_route_record(entry) && entry < route_stop_count_used() && same_stop(entry + 1, entry)) {
      legs[k] = static_cast<std::int16_t>(entry + 1);
      done = false;
    }
    legs[k + 1] = 0;
  }
  poll_iterator_key(cancel);
}

void next_subway_stop_on_route(int k, bool& done, bool& cancel) {
  Legs& legs = trip.bus_legs;
  done = true;
  if (Legs::valid(k) && Legs::valid(k + 1) && is_route_record(legs[k])) {
    const int origin = legs[k];
    WalkMarks& marks = side_walk_marks[static_cast<std::size_t>(k)];
    bool walk = true;
    if (legs[k + 1] == 0) {
      legs[k + 1] = static_cast<std::int16_t>(origin);
      marks.start();
      marks.first_meeting(origin);
      walk = route_stop(origin).subway == 0 || options.ignore_subway;
    }
    if (walk) {
      int record = legs[k + 1];
      do {
        record = route_link_of(record);
        // A link out of range, or a record met before (the start, or a loop
        // that misses it): the walk is over.
        if (record == 0 || !marks.first_meeting(record)) {
          record = origin;
          break;
        }
      } while (route_stop(record).subway != 1);
      legs[k + 1] = static_cast<std::int16_t>(record);
    }
    done = legs[k + 1] == origin;
  }
  poll_iterator_key(cancel);
}

}  // namespace zolk

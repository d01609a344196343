#include "planner/planning_pass.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/display.h"
#include "common/locator.h"
#include "common/lookup_scope.h"
#include "common/rail_bus_search.h"
#include "common/rider_options.h"
#include "common/run_mode.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "common/subway_rides.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "planner/bus_transfer_search.h"
#include "planner/command_line.h"
#include "planner/itinerary.h"
#include "planner/line_search.h"
#include "planner/request_entry.h"
#include "planner/unknown_places.h"
#include "platform/console.h"
#include "platform/program_exit.h"

namespace zolk {

namespace {

using platform::set_text_background;
using platform::set_text_colour;

constexpr std::array<std::string_view, 13> town_names = {
    "boston",    "cambrddige", "somerville", "danvers", "roslindale", "south boston", "east boston",
    "roxbury",   "watertown",  "waltham",    "lynn",    "malden",     "dedham"};

void white_on_black() {
  set_text_colour(platform::colour::white);
  set_text_background(platform::colour::black);
}

void show_search_notice() {
  platform::set_window(region::prompt_rows);
  white_on_black();
  platform::clear_window();
  platform::go_to(5, 1);
  platform::write_text("     Searching**");
  set_text_colour(platform::colour::white + display.progress_dot_colour);
  platform::write_text("*      ");
  set_text_colour(platform::colour::white);
  platform::go_to(1, 1);
}

void ask_for_request() {
  do {
    enter_request(trip.start_name, trip.dest_name, trip.subway_ok);
  } while (trip.start_name.empty() || trip.dest_name.empty());
}

bool ends_with_town(std::string_view entered, std::string_view town) {
  return entered.size() > town.size() && entered.find(town) == entered.size() - town.size();
}

// One message of the failure report: a notice to confirm, or on a
// command-line trip a frame, and the end of the program.
void report(std::string_view message) {
  if (!run_mode.command_line_mode) {
    show_notice(message);
    return;
  }
  end_with_message_frame(message);
}

// The first message names the ends that are no known place, with the places
// closest to them: on stderr of a command-line trip, under the notice of the
// interactive planner.
void failure_report() {
  save_screen();
  platform::set_window(region::whole_screen);
  if (run_mode.command_line_mode) {
    note_unknown_places();
    end_with_message_frame("YOUR ROUTE NOT FOUND");
  }
  show_notice_naming_unknown_places("YOUR ROUTE NOT FOUND");
  for (std::string_view town : town_names)
    if (ends_with_town(trip.start_shown.view(), town) || ends_with_town(trip.dest_shown.view(), town))
      report("City name not needed");
  if (trip.start_name == trip.dest_name) report("Stops at same place");
}

void fail_request() {
  trip.subway_ok = false;
  trip.request_valid = false;
}

// Checks the ride before printing; false when the pass ends without printing.
bool ride_ready_to_print() {
  if (trip.start_name == trip.dest_name) {
    if (!trip.bus_used) {
      fail_request();
      return false;
    }
    trip.needs_transfer = false;
    return true;
  }
  if (!is_subway_station(trip.start_name.view()) || !is_subway_station(trip.dest_name.view()))
    trip.subway_ok = false;
  if (!trip.subway_ok || !trip.request_valid) return false;

  if (trip.needs_transfer) {
    trip.second_to = trip.ride_to;
    TransferPoint change = subway.transfer_points[trip.ride_line][trip.second_line];
    trip.ride_to = change.from_position;
    trip.second_from = change.to_position;
    if (station_name(trip.ride_line, trip.ride_from) == station_name(trip.second_line, trip.second_to)) {
      fail_request();
      return false;
    }
    int line = trip.ride_line, from = trip.ride_from, to = trip.ride_to;
    if (ride_from_change_station(line, from, to)) {
      trip.ride_line = static_cast<std::int16_t>(line);
      trip.ride_from = static_cast<std::int16_t>(from);
      trip.ride_to = static_cast<std::int16_t>(to);
      trip.subway_ok = true;
    }
  } else if (station_name(trip.ride_line, trip.ride_from) == station_name(trip.ride_line, trip.ride_to) &&
             !trip.bus_used) {
    fail_request();
    return false;
  }
  return true;
}

// What to do after a stage of the pass: go on with the next, or end the pass
// (it has printed, or failed).
enum class Stage { go_on, pass_over };

// Both ends need a station or a stop.
Stage check_ends_are_places() {
  if (!trip.bus_legs_ready && !trip.start_is_bus_stop && !trip.dest_is_bus_stop &&
      !(is_subway_station(trip.start_work.view()) && is_subway_station(trip.dest_work.view()))) {
    fail_request();
    return Stage::pass_over;
  }
  return Stage::go_on;
}

// The commuter rail and bus search gets the first chance, unless the bus legs
// are already chosen.
Stage try_rail_and_bus() {
  if (trip.bus_legs_ready) return Stage::go_on;
  search_rail_and_bus(trip.start_work.view(), trip.dest_work.view(), trip.request_cancelled);
  if (!trip.rail_found) return Stage::go_on;
  trip.rail_shown = true;
  return Stage::pass_over;
}

// The bus legs to the subway when an end is a stop: on success the two
// stations become the trip's names and the next pass plans the subway ride
// between them.
Stage try_bus_transfer() {
  if (trip.request_cancelled || trip.rail_shown || trip.bus_legs_ready ||
      !(trip.start_is_bus_stop || trip.dest_is_bus_stop))
    return Stage::go_on;
  bus_transfer_search(trip.start_work, trip.dest_work, trip.bus_found, trip.request_cancelled);
  if (trip.bus_found) trip.bus_used = true;
  if (trip.start_work == trip.dest_work && trip.bus_legs[1] == 0 && trip.bus_legs[3] == 0) {
    trip.bus_found = false;
    trip.start_name = trip.dest_name;
  }
  if (trip.request_cancelled || !trip.bus_found) {
    trip.bus_found = false;
    trip.subway_ok = false;
    trip.bus_legs_ready = false;
    return Stage::pass_over;
  }
  trip.subway_ok = true;
  trip.bus_legs_ready = true;
  trip.start_name = trip.start_work;
  trip.dest_name = trip.dest_work;
  return trip.start_name != trip.dest_name ? Stage::pass_over : Stage::go_on;
}

// The subway ride between the two stations the line search found: one line,
// or the start's line to the change and the line that reaches the destination.
Stage choose_subway_ride(const LineSearch& found) {
  if (!trip.subway_ok || trip.start_work == trip.dest_work) return Stage::go_on;
  trip.start_name = trip.start_work;
  trip.dest_name = trip.dest_work;
  if (found.both_found) {
    trip.ride_line = static_cast<std::int16_t>(found.start_line);
    trip.ride_from = static_cast<std::int16_t>(found.start_pos);
    trip.ride_to = static_cast<std::int16_t>(found.dest_pos);
    trip.needs_transfer = false;
  } else if (found.start_seen) {
    trip.ride_line = static_cast<std::int16_t>(found.seen_line);
    trip.ride_from = static_cast<std::int16_t>(found.seen_pos);
  } else {
    trip.subway_ok = false;
  }
  if (trip.dest_name.empty() && !trip.start_name.empty()) {
    trip.request_valid = false;
    return Stage::pass_over;
  }
  if (trip.subway_ok) {
    bool look_for_stop = false;
    PlaceFound place = locate_place(trip.dest_name, trip.ride_line, 8, look_for_stop, 1);
    trip.second_line = static_cast<std::int16_t>(place.line);
    trip.ride_to = static_cast<std::int16_t>(place.position);
    trip.subway_ok = place.found;
  }
  return Stage::go_on;
}

// One request from the names to the itinerary; returns when the pass has
// printed or failed.
void plan() {
  // One view of the data files for the whole search: its many place lookups
  // read nothing twice.
  LookupScope request;
  trip.request_cancelled = false;
  white_on_black();
  trip.start_work = trip.start_name;
  trip.dest_work = trip.dest_name;
  trip.subway_ok = true;

  LineSearch found = search_lines(trip.start_work, trip.dest_work, SearchRules::planning_pass);
  if (check_ends_are_places() == Stage::pass_over) return;
  if (try_rail_and_bus() == Stage::pass_over) return;

  if (is_subway_station(trip.start_work.view())) trip.start_is_bus_stop = false;
  if (is_subway_station(trip.dest_work.view())) trip.dest_is_bus_stop = false;
  if (try_bus_transfer() == Stage::pass_over) return;

  if (trip.bus_legs[1] == 0 && trip.bus_legs[3] == 0 && options.ignore_subway) {
    trip.subway_ok = false;
    return;
  }
  trip.bus_legs_ready = false;

  if (choose_subway_ride(found) == Stage::pass_over) return;
  if (!ride_ready_to_print()) return;
  show_itinerary();
}

}  // namespace

bool near_stations(std::string_view a, std::string_view b) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> pairs = {{
      {"cleveland circle", "reservoir"},
      {"cleveland circle", "chestnut hill avenue"},
      {"reservoir", "chestnut hill avenue"},
      {"chinatown", "boylston"},
      {"copley", "back bay"},
      {"symphony", "massachusetts avenue"},
  }};
  Name x = a;
  Name y = b;
  for (const auto& [p, q] : pairs)
    if ((x == p && y == q) || (x == q && y == p)) return true;
  return false;
}

void reset_request() {
  trip.bus_used = false;
  trip.rail_shown = false;
  trip.bus_found = false;
  trip.rail_found = false;
  trip.no_subway_leg = false;
  trip.bus_legs_ready = false;
  trip.start_is_bus_stop = false;
  trip.dest_is_bus_stop = false;
  trip.request_cancelled = false;
  trip.bus_legs.fill(0);
  trip.feeder_legs.fill(0);
  trip.best_cost = no_bus_cost;
}

void run_planning_pass() {
  white_on_black();
  save_screen();
  reset_request();
  ask_for_request();
  if (run_mode.command_line_mode) {
    platform::set_window(region::whole_screen);
    platform::clear_window();
  }
  show_search_notice();
  show_walk_hint();
  trip.start_shown = trip.start_name;
  trip.dest_shown = trip.dest_name;

  for (;;) {
    plan();
    bool success = trip.request_cancelled || trip.bus_found || trip.rail_shown || (trip.subway_ok && trip.request_valid);
    if (!success) failure_report();
    trip.needs_transfer = true;
    trip.request_valid = true;
    trip.rail_shown = false;
    white_on_black();
    if (run_mode.command_line_mode && !trip.bus_legs_ready) {
      command_line_trip_found = success;
      platform::set_window({53, 1, 80, 25});
      platform::clear_window();
      platform::set_window(region::bottom_rows);
      platform::clear_window();
      platform::set_window(region::whole_screen);
      platform::exit_program(0);
    }
    if (trip.bus_legs_ready) continue;
    reset_request();
    ask_for_request();
    trip.trip_bus_routes[1].clear();
    trip.trip_bus_routes[2].clear();
    show_search_notice();
    show_walk_hint();
    trip.start_shown = trip.start_name;
    trip.dest_shown = trip.dest_name;
  }
}

}  // namespace zolk

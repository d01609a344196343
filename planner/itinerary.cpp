/*
 * Writes the planned trip held in the shared trip state to the screen, in the order of travel:
 * feeder leg, first bus leg, subway, final bus leg, final feeder leg. A leg whose record number is
 * 0 is left out. show_itinerary prepares the screen and window, then calls a writer for each part;
 * the writers print and also record their rides, so begin_shown_rides has to run before them. They
 * also change the trip state as they go: subway lines, the transfer flag and the bus routes.
 */
#include "planner/itinerary.h"

#include <string>

#include "common/data_tables.h"
#include "common/display.h"
#include "common/locator.h"
#include "common/route_kinds.h"
#include "common/run_mode.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/shown_rides.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "common/text.h"
#include "common/trip_state.h"
#include "planner/planning_pass.h"
#include "planner/subway_instructions.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

using platform::set_text_colour;
using platform::write_text;

constexpr std::string_view separator_line = "............................";

// The one-stop Green line hop between the Red and the Blue line, as a ride on
// the B branch's stretch from government center to park street.
constexpr int green_hop_line = 2, government_center_position = 5, park_street_position = 6;

const FixedString<4>& route_of(int record) { return data_tables.route_stops[record].route; }
bool is_rail(int record) { return is_rail_designation(route_of(record).view()); }
bool is_express(int record) { return is_express_bus(route_of(record).view()); }
std::string stop(int record) { return title_case(stop_name_of(record).view()).str(); }
std::string toward(int board, int alight) {
  return title_case(direction_terminal_name(board, alight).view()).str();
}

// Leaves the window at the whole screen, so a caller that wants to write inside an area must set
// its own window afterwards.
void clear_area(const platform::TextWindow& area) {
  platform::set_window(area);
  platform::clear_window();
  platform::set_window(region::whole_screen);
}

// "Take the "...", the rail line toward its end, or "Take the No."... bus.
void write_take_line(int board, int alight, int route_record, std::string_view express_word) {
  if (is_rail(board)) {
    write_line("Take the \"" + toward(board, alight) + "\"" +
               (is_express(board) ? std::string(express_word) : " Commuter Rail"));
  } else {
    // The direction needs both ends of the ride, but the number comes from route_record: final
    // legs pass the alighting record, the other two writers the boarding one.
    write_line("Take the No." + route_of(route_record).str() + " " + toward(board, alight) + " bus");
  }
}

// Legs 3 and 4: from a station (or hub) to the stop.
void write_final_leg(int board, int alight) {
  record_route_ride(board, alight);
  if (is_rail(board)) {
    set_text_colour(display.rail_colour);
    write_take_line(board, alight, alight, " express bus");
    set_text_colour(platform::colour::white);
  } else {
    write_take_line(board, alight, alight, " express bus");
  }
  write_line("To " + stop(alight));
}

void write_feeder_leg(int board, int alight) {
  record_route_ride(board, alight);
  write_text("Go to ");
  if (is_rail(board)) {
    set_text_colour(display.rail_colour);
    write_line(stop(board));
    write_line("Commuter Rail stop");
    write_take_line(board, alight, board, " express bus");
    set_text_colour(platform::colour::white);
  } else {
    write_line(stop(board) + " bus stop,");
    write_take_line(board, alight, board, " express bus");
  }
  write_line("To " + stop(alight));
  write_line(separator_line);
}

// After a feeder leg the "Go to" lines are dropped, because that leg has just told the rider where
// to get off; the ride itself is recorded either way.
void write_first_bus_leg(int board, int alight, bool after_feeder) {
  record_route_ride(board, alight);
  trip.trip_bus_routes[1] = route_of(board);
  if (!after_feeder) write_text("Go to ");
  if (is_rail(board)) {
    if (!after_feeder) {
      set_text_colour(display.rail_colour);
      write_line(stop(board));
      write_line("Commuter Rail stop");
    }
    write_take_line(board, alight, board, " Express Bus");
    set_text_colour(platform::colour::white);
  } else {
    if (!after_feeder) write_line(stop(board) + " bus stop,");
    write_take_line(board, alight, board, " Express Bus");
  }
  write_line("To " + stop(alight));
}

void write_subway_part() {
  // With a first bus leg, its last line has already named the stop the rider reaches, so no "Go
  // to" is needed.
  if (trip.bus_legs[1] == 0) {
    write_text("Go to " + title_case(station_name(trip.ride_line, trip.ride_from).view()).str());
    set_text_colour(subway.line_colours[trip.ride_line]);
    write_line(" T STOP");
  }
  // The line passes through an int copy and back into the 16-bit field, so the recording and the
  // colour tests below use its value as it stands after printing.
  int line = trip.ride_line;
  print_subway_ride(line, trip.ride_from, trip.ride_to);
  trip.ride_line = static_cast<std::int16_t>(line);
  record_subway_ride(line, trip.ride_from, trip.ride_to);
  save_screen();

  bool red_first = is_red_line(trip.ride_line);
  bool red_second = is_red_line(trip.second_line);
  // Red and Blue are joined here by one Green stop. Going from Red to Blue the hop runs from
  // position 6 to 5, and the block below handles Blue to Red, from 5 to 6.
  if (trip.needs_transfer && red_first && trip.second_line == blue_line) {
    set_text_colour(display.green_colour);
    write_line("Take GREEN line GOVERNMENT CENTER car ");
    record_subway_ride(green_hop_line, park_street_position, government_center_position);
    write_text("1 stop to");
    set_text_colour(platform::colour::white);
    write_line(" Government center");
    set_text_colour(display.green_colour);
    // The hop already ends at the rider's destination station, so clearing the flag keeps the
    // second ride from being printed.
    if (station_name(trip.second_line, trip.second_to) == "government center") trip.needs_transfer = false;
  }
  if (trip.needs_transfer && trip.ride_line == blue_line && red_second) {
    set_text_colour(display.green_colour);
    write_text("Take GREEN Westbound  1 stop to ");
    record_subway_ride(green_hop_line, government_center_position, park_street_position);
    set_text_colour(platform::colour::white);
    write_line("Park street station ");
    set_text_colour(display.green_colour);
    if (station_name(trip.second_line, trip.second_to) == "park street") trip.needs_transfer = false;
    save_screen();
  }
  set_text_colour(platform::colour::white);
  if (trip.needs_transfer) {
    // The first ride had its direction chosen in show_itinerary; the second gets its own only once
    // it is certain to be printed.
    choose_direction(trip.second_line, trip.second_from, trip.second_to);
    int second = trip.second_line;
    print_subway_ride(second, trip.second_from, trip.second_to);
    trip.second_line = static_cast<std::int16_t>(second);
    record_subway_ride(second, trip.second_from, trip.second_to);
    save_screen();
  }
}

}  // namespace

void show_itinerary() {
  begin_shown_rides();
  if (trip.start_name != trip.dest_name) choose_direction(trip.ride_line, trip.ride_from, trip.ride_to);
  clear_area({1, 7, 53, 23});
  platform::go_to(55, 1);
  write_line(display.banner.view());
  if (!run_mode.command_line_mode) draw_subway_map();
  // Must be cleared before the legs are written: if it is set by the time the final bus leg is
  // reached, the dotted line before that leg is left out.
  ride_signs.shuttle_printed = false;
  clear_area({1, 24, 52, 25});
  set_text_colour(platform::colour::white);

  // Only bus_legs decide the layout. Without them the text gets the larger search results area,
  // and the search heading is cleared first if its mark is still in place. Command-line mode skips
  // the frames but uses the same windows.
  if (trip.bus_legs[1] > 0 || trip.bus_legs[3] > 0) {
    if (!run_mode.command_line_mode) draw_box(platform::colour::yellow, region::itinerary_frame, true);
    platform::set_window(region::itinerary_text);
  } else {
    if (platform::screen_memory().cell(search_mark_column, search_mark_row).character == platform::glyph::full_block)
      clear_area(region::search_heading);
    if (!run_mode.command_line_mode) draw_box(platform::colour::yellow, region::search_results, true);
    platform::set_window({2, 6, 67, 25});
  }

  platform::go_to(2, 1);
  set_text_colour(platform::colour::white);
  write_line(" " + upper_text(trip.start_shown.view()) + " to " + upper_text(trip.dest_shown.view()) + " ");
  trip.rail_found = false;
  trip.route_shown = true;
  platform::go_to(1, 2);

  if (trip.feeder_legs[1] > 0) write_feeder_leg(trip.feeder_legs[1], trip.feeder_legs[2]);
  if (trip.bus_legs[1] > 0) write_first_bus_leg(trip.bus_legs[1], trip.bus_legs[2], trip.feeder_legs[1] > 0);
  write_line(separator_line);

  // The final legs below do not depend on this test, so a trip without a subway part still prints
  // its buses.
  if (trip.start_work != trip.dest_work && !trip.no_subway_leg &&
      !near_stations(trip.start_work.view(), trip.dest_work.view()))
    write_subway_part();

  if (trip.bus_legs[3] > 0) {
    if (!ride_signs.shuttle_printed) write_line(separator_line);
    trip.trip_bus_routes[2] = route_of(trip.bus_legs[3]);
    // Slots 3 and 4 run backwards compared with 1 and 2: 4 holds the boarding record and 3 the
    // alighting one. The feeder legs below follow the same order.
    write_final_leg(trip.bus_legs[4], trip.bus_legs[3]);
  }
  if (trip.feeder_legs[3] > 0) {
    write_line(separator_line);
    write_final_leg(trip.feeder_legs[4], trip.feeder_legs[3]);
  }

  // A trip with one bus leg ends with its route in both slots: if only slot 2 holds "57", slot 1
  // becomes "57" too. If both are empty they stay empty.
  if (trip.trip_bus_routes[1].empty()) {
    trip.trip_bus_routes[1] = trip.trip_bus_routes[2];
  } else if (trip.trip_bus_routes[2].empty()) {
    trip.trip_bus_routes[2] = trip.trip_bus_routes[1];
  }
  save_screen();
}

}  // namespace zolk

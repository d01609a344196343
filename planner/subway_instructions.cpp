#include "planner/subway_instructions.h"

#include <cstdlib>
#include <string>

#include "common/display.h"
#include "common/locator.h"
#include "common/screen_toolkit.h"
#include "common/subway_rides.h"
#include "common/subway_tables.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/screen_memory.h"

namespace zolk {

RideSigns ride_signs;

namespace {

// The ride on the small map: each of its stations' cells shows this, blinking.
constexpr std::uint8_t ride_mark = platform::glyph::bullet;

bool green(int line) { return is_green_line(line); }
bool between(int value, int low, int high_exclusive) { return value >= low && value < high_exclusive; }

std::string station_title(int line, int position) { return title_case(station_name(line, position).view()).str(); }

std::string stops(int count) { return std::to_string(count) + " stop"; }

void mark_ride_on_map(int line, int from, int to) {
  auto& screen = platform::screen_memory();
  for (int k = std::min(from, to); k <= std::max(from, to); ++k) {
    const MapCell* cell = station_map_cell(line, k);
    if (cell == nullptr) continue;
    int column = cell->column;
    int row = cell->row - 1;
    screen.set_character(column, row, ride_mark);
    screen.set_attribute(column, row, platform::with_blink(screen.cell(column, row).attribute));
  }
}

int line_colour(int line) {
  if (is_green_line(line)) return display.green_colour;
  if (is_red_line(line)) return display.red_colour;
  if (line == orange_line) return display.orange_colour;
  return display.blue_colour;
}

// The sign overrides where the Green branches share track.
void override_green_sign(int line, int from, int to) {
  Name& sign = ride_signs.ride_terminal;
  if (line >= green_b_line && line <= green_d_line && from < to && between(from, 3, 5) && to < 12) sign = "C";
  if (green(line) && from < to && between(from, 3, 5) && to < 10) sign = "C OR E";
  if (line >= green_b_line && line <= green_d_line && from > to && from <= 11 && to < 5) sign = "LECHMERE";
  if (green(line) && from > to && from <= 9 && between(to, 3, 5)) sign = "LECHMERE OR NORTH STATION";
  if (line == green_c_line && from > to && ((from & 0xFF) == 10 || (from & 0xFF) == 11) && between(to, 3, 5))
    sign = "NORTH STATION";
  if (green(line) && from < to && from < 3 && to < 10) sign = "E";
}

}  // namespace

bool shuttle_period_today() {
  platform::Date d = platform::today();
  long day = d.year * 10000L + d.month * 100 + d.day;
  return day >= 19940625 && day <= 19950625;
}

void choose_direction(int line, int from, int to) {
  const int inbound = subway.inbound_position[line];
  if (from < to) {
    ride_signs.ride_direction = from < inbound ? "Inbound" : "Outbound";
  } else {
    ride_signs.ride_direction = from > inbound ? "Inbound" : "Outbound";
  }
  if (green(line) && station_name(line, from) == "government center")
    ride_signs.ride_direction = from < to ? "Westbound" : "Northbound";

  Name& sign = ride_signs.ride_terminal;
  sign = from < to ? subway.last_terminal[line] : subway.first_terminal[line];
  if (is_red_line(line) && from < to && to <= 13) sign = "ASHMONT or BRAINTREE";
  if (green(line) && from < to && to <= 9) sign = "B, C, D, or E";
  if (line >= green_b_line && line <= green_d_line && from < to && ((to & 0xFF) == 10 || (to & 0xFF) == 11))
    sign = "B, C, OR D (NOT E)";
  if (green(line) && from > to && from <= 9) {
    if (to == 5) sign = "GOVERNMENT CENTER or LECHMERE";
    if (to < 5) sign = "LECHMERE";
  }
}

namespace {

using platform::end_line;
using platform::set_text_colour;
using platform::write_text;

// A ride from a branch beyond its cars' reach toward lechmere: first the car
// to government center.
void write_ride_to_government_center(int from) {
  int count = std::abs(from - government_center_position);
  set_text_colour(display.green_colour);
  write_line("Take GREEN line Westbound " + stops(count) + (count > 1 ? "s to " : " to "));
  set_text_colour(platform::colour::white);
  write_line("Government center");
  set_text_colour(display.green_colour);
  end_line();
  ride_signs.ride_direction = "Westbound";
}

// The Blue line shuttle of the shuttle period, between wonderland's end and
// the station at position 5. Moves `from` or `to` to where the train ride
// begins or ends, and keeps in `shuttle_to` where a shuttle after the train
// goes. False when the shuttle is the whole ride.
bool write_shuttle_part(int& from, int& to, int& shuttle_to) {
  if (from < to && from < 5) {
    ride_signs.shuttle_printed = true;
    write_text("Take Shuttle Bus Inbound  ");
    if (to <= 5) {
      end_line();
      write_line("to  " + station_title(blue_line, to));
      return false;
    }
  } else if (from <= 5 && to < from) {
    ride_signs.shuttle_printed = true;
    write_line("Take Shuttle Bus Outbound");
    write_line("to " + station_title(blue_line, to));
    return false;
  }
  if (to < 5) {
    shuttle_to = to;
    to = 5;
    ride_signs.shuttle_printed = true;
    end_line();
  } else if (from < 5) {
    from = 5;
    write_line("to Orient Heights");
  }
  return true;
}

// The train ride itself: "Take the" line and direction, the sign, the stops.
void write_train_ride(int line, int from, int to) {
  const int count = std::abs(from - to);
  std::string heading = "Take the " + subway.line_names[line].str();
  if (from != subway.inbound_position[line]) heading += " " + ride_signs.ride_direction.str();
  write_line(heading);
  override_green_sign(line, from, to);
  write_line("( " + ride_signs.ride_terminal.str() + (green(line) ? " car )" : " train )"));
  if (green(line) && from <= kenmore_position && to > kenmore_position) {
    platform::go_to(8, platform::cursor_row());
    write_line("(to surface) ");
  }
  // Surface stops of the B, C and E branches are not counted.
  if (!(line >= green_e_line && line <= green_c_line && (from > kenmore_position || to > kenmore_position)))
    write_text(stops(count) + (count > 1 ? "s " : " "));
  write_text("to ");
  set_text_colour(platform::colour::white);
  write_line(station_title(line, to));
  set_text_colour(subway.line_colours[line]);
}

// After a ride to government center: the lechmere car on to `final_to`.
void write_ride_on_toward_lechmere(int line, int final_to) {
  int rest = std::abs(government_center_position - final_to);
  set_text_colour(display.green_colour);
  if (final_to < north_station_position) {
    write_text("Take Green line LECHMERE car " + stops(rest));
  } else {
    write_line("Take the GREEN line LECHMERE");
    write_text("or NORTH STATION car " + stops(rest));
  }
  if (rest > 1) {
    write_line("s ");
  } else {
    end_line();
  }
  platform::go_to(8, platform::cursor_row());
  write_text("to ");
  set_text_colour(platform::colour::white);
  write_line(station_title(line, final_to));
  set_text_colour(subway.line_colours[line]);
}

}  // namespace

void print_subway_ride(int& line, int from, int to) {
  const bool shuttle = shuttle_period_today();
  mark_ride_on_map(line, from, to);

  // Green cars that do not run that far toward lechmere, or from there.
  const GreenTrunkRide trunk = green_trunk_ride(line, from, to);
  const int final_to = to;
  if (trunk.going_in) to = government_center_position;
  if (trunk.going_out) {
    write_ride_to_government_center(from);
    from = government_center_position;
  }

  set_text_colour(line_colour(line));
  int shuttle_to = to;
  if (line == blue_line && shuttle && !write_shuttle_part(from, to, shuttle_to)) return;

  write_train_ride(line, from, to);
  if (trunk.going_in) write_ride_on_toward_lechmere(line, final_to);
  end_line();
  set_text_colour(platform::colour::white);
  if (line == blue_line && shuttle && to < from && to == 5 && ride_signs.shuttle_printed)
    write_line("Take Shuttle Bus Outbound to " + station_title(blue_line, shuttle_to));
}

}  // namespace zolk

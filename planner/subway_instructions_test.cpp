/*
 * Plays single subway rides through choose_direction and print_subway_ride and reads the result
 * back from screen memory. The parameterised cases compare the written rows and the line number
 * handed back, while two separate tests look at the marks on the small map. The subway tables are
 * filled once for the suite, but the console, the screen and ride_signs are reset before each test
 * because a ride changes them.
 */
#include "planner/subway_instructions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/display.h"
#include "common/subway_tables.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/screen_memory.h"

namespace zolk {
namespace {

struct RideCase {
  const char* name;
  int line, from, to;
  platform::Date date;
  std::vector<std::string> lines;  // what the ride writes, row by row from row 1
  int printed_line = 0;            // the line the ride was made on, when it changes
};

// The itinerary side of a row; the map stands from column 55.
std::string row_text(int row) {
  std::string text;
  for (int column = 1; column <= 54; ++column)
    text.push_back(static_cast<char>(platform::screen_memory().cell(column, row).character));
  // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is an
  // empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class SubwayRide : public ::testing::TestWithParam<RideCase> {
 protected:
  static void SetUpTestSuite() {
    fill_subway_tables(2, 4, 6, 9);
    convert_map_cells();
    fill_station_cells();
    // The same four numbers as passed to fill_subway_tables: a ride takes its first colour from
    // display and later ones from subway.line_colours.
    display.green_colour = 2;
    display.red_colour = 4;
    display.orange_colour = 6;
    display.blue_colour = 9;
  }
  void SetUp() override {
    platform::reset_console();
    platform::screen_memory().fill(platform::Cell{' ', 0x07});
    // print_subway_ride sets shuttle_printed but does not clear it, so without this reset one
    // shuttle case would leave it set for the next.
    ride_signs = RideSigns{};
  }
  // Drops the fixed date so that it does not carry over into later tests.
  void TearDown() override { platform::set_today(std::nullopt); }
};

TEST_P(SubwayRide, WritesItsInstructions) {
  const RideCase& c = GetParam();
  platform::set_today(c.date);
  // The window ends at column 54, so the text stays within the columns that row_text reads.
  platform::set_window({1, 1, 54, 25});
  // Must run before the ride is printed, which takes its direction word and sign from ride_signs.
  choose_direction(c.line, c.from, c.to);
  // A copy, because print_subway_ride takes the line by reference and may change it.
  int line = c.line;
  print_subway_ride(line, c.from, c.to);
  for (std::size_t i = 0; i < c.lines.size(); ++i)
    EXPECT_EQ(row_text(static_cast<int>(i) + 1), c.lines[i]) << "row " << i + 1;
  // The row after the expected ones must be blank, so a ride that writes one line too many fails
  // here.
  EXPECT_EQ(row_text(static_cast<int>(c.lines.size()) + 1), "");
  EXPECT_EQ(line, c.printed_line == 0 ? c.line : c.printed_line);
}

constexpr platform::Date today_ish{2026, 12, 22};
// Falls inside the period tested by shuttle_period_today, whereas today_ish lies well outside it.
constexpr platform::Date shuttle_day{1995, 1, 10};
// The first day after the period, whose last day still counts as a shuttle day.
constexpr platform::Date after_shuttle{1995, 6, 26};

// The stop counts follow from the positions. In shuttle_inbound the ride from 1 to 7 has its train
// start moved to 5, which leaves 2 stops. In surface_to_haymarket the car from 15 goes to
// government center at 5, uncounted because it starts beyond kenmore, and the second car covers 5
// to 4, 1 stop. An expected "" is a blank row from end_line; shuttle_only has none at its end
// because the ride returns before the train part. GoogleTest builds test names from the name
// field, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubwayRide,
    ::testing::Values(
        RideCase{"red_outbound", 5, 7, 4, today_ish,
                 {"Take the RED Line Outbound", "( ALEWIFE train )", "3 stops to Harvard", ""}},
        RideCase{"red_to_downtown", 5, 4, 8, today_ish,
                 {"Take the RED Line Inbound", "( ASHMONT or BRAINTREE train )", "4 stops to Park Street", ""}},
        RideCase{"red_from_downtown_has_no_direction", 5, 8, 17, today_ish,
                 {"Take the RED Line", "( ASHMONT train )", "9 stops to Ashmont", ""}},
        RideCase{"boarding_position_decides", 5, 4, 17, today_ish,
                 {"Take the RED Line Inbound", "( ASHMONT train )", "13 stops to Ashmont", ""}},
        RideCase{"red_trunk_sign", 5, 4, 10, today_ish,
                 {"Take the RED Line Inbound", "( ASHMONT or BRAINTREE train )", "6 stops to South Station", ""}},
        RideCase{"one_stop", 7, 8, 9, today_ish,
                 {"Take the ORANGE Line Inbound", "( FOREST HILLS train )", "1 stop to Downtown Crossing", ""}},
        RideCase{"b_to_kenmore_rides_the_c", 2, 3, 11, today_ish,
                 {"Take the GREEN Line Inbound", "( C car )", "8 stops to Kenmore", ""}, 3},
        RideCase{"surface_to_haymarket",
                 2,
                 15,
                 4,
                 today_ish,
                 {"Take the GREEN Line Inbound", "( ANY car )", "to Government Center", "Take the GREEN line LECHMERE",
                  "or NORTH STATION car 1 stop", "       to Haymarket", ""}},
        RideCase{"copley_to_lechmere", 1, 9, 1, today_ish,
                 {"Take the GREEN Line Inbound", "( LECHMERE car )", "8 stops to Lechmere", ""}},
        RideCase{"kenmore_to_surface", 2, 11, 13, today_ish,
                 {"Take the GREEN Line Outbound", "( B BOSTON COLLEGE car )", "       (to surface)", "to BU East", ""}},
        RideCase{"trunk_to_b_surface_goes_west_first",
                 2,
                 2,
                 14,
                 today_ish,
                 {"Take GREEN line Westbound 3 stops to", "Government center", "", "Take the GREEN Line Westbound",
                  "( B BOSTON COLLEGE car )", "       (to surface)", "to BU Central", ""}},
        RideCase{"shuttle_inbound", 8, 1, 7, shuttle_day,
                 {"Take Shuttle Bus Inbound  to Orient Heights", "Take the BLUE Line Inbound", "( BOWDOIN train )",
                  "2 stops to Airport", ""}},
        RideCase{"shuttle_over", 8, 1, 7, after_shuttle,
                 {"Take the BLUE Line Inbound", "( BOWDOIN train )", "6 stops to Airport", ""}},
        RideCase{"shuttle_outbound", 8, 7, 2, shuttle_day,
                 {"", "Take the BLUE Line Outbound", "( ORIENT HEIGHTS train )", "2 stops to Orient Heights", "",
                  "Take Shuttle Bus Outbound to Revere Beach"}},
        RideCase{"shuttle_only", 8, 2, 5, shuttle_day, {"Take Shuttle Bus Inbound", "to  Orient Heights"}},
        RideCase{"government_center_westbound", 1, 5, 6, today_ish,
                 {"Take the GREEN Line Westbound", "( B, C, D, or E car )", "1 stop to Park Street", ""}},
        RideCase{"government_center_northbound", 1, 5, 3, today_ish,
                 {"Take the GREEN Line Northbound", "( LECHMERE OR NORTH STATION car )", "2 stops to North Station",
                  ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the fixture without a parameter, so GetParam must not be called here. No date is set
// either, since the shuttle period affects only Blue line rides. The ride runs from 7 down to 4,
// and both end stations must be marked along with those between.
TEST_F(SubwayRide, MarksTheRideOnTheMap) {
  choose_direction(5, 7, 4);
  int line = 5;
  print_subway_ride(line, 7, 4);
  for (int position = 4; position <= 7; ++position) {
    const MapCell* cell = station_map_cell(5, position);
    // Map cells hold a row one greater than the screen row, the same shift that mark_ride_on_map
    // makes.
    platform::Cell shown = platform::screen_memory().cell(cell->column, cell->row - 1);
    EXPECT_EQ(shown.character, 249);
    // Bit 0x80 of a text attribute is the blink bit.
    EXPECT_NE(shown.attribute & 0x80, 0);
  }
  // Position 1 lies outside the ride, so its cell must still show the blank that SetUp filled in.
  const MapCell* alewife = station_map_cell(5, 1);
  EXPECT_EQ(platform::screen_memory().cell(alewife->column, alewife->row - 1).character, ' ');
}

TEST_F(SubwayRide, MarksStationsBeyondTheCellTableAtTheLineEnd) {
  choose_direction(1, 16, 19);
  int line = 1;
  print_subway_ride(line, 16, 19);
  // Read straight from the table rather than through station_map_cell, so that the test also
  // checks that lookup.
  const MapCell& last = subway.map_cells[1][24];
  EXPECT_EQ(platform::screen_memory().cell(last.column, last.row - 1).character, 249);
}

}  // namespace
}  // namespace zolk

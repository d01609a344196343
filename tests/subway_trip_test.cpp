// Command-line trips between subway stations, as the rider sees them printed.
#include <gtest/gtest.h>

#include "tests/program_run.h"

namespace zolk::testing {
namespace {

// One trip and everything it should print. The cases are brace lists that fill the fields by
// position, so a field added or moved in between changes what every list below means.
struct TripCase {
  // Becomes the last part of the test's name. GoogleTest accepts only letters, digits and
  // underscores there and refuses two cases with the same name, so a new case needs a name of its
  // own in that form.
  const char* name;
  // The words after "from", one element for each word as a shell would split them: "back", "bay",
  // "to", "arlington". The planner has to join the names of several words itself, and the case
  // from Sullivan Square shows that capitals are accepted.
  std::vector<std::string> arguments;
  // Has to point to a string even when no date is wanted, because the test reads its first
  // character. A date is written year, month, day, as in 1995-01-10.
  const char* date;  // ZOLK_DATE, or "" for today
  // The whole of standard output, down to the last newline. An itinerary is a heading in capitals,
  // a dotted row, the station to go to and then the rides; a trip that cannot be planned has the
  // framed notice here instead. Blanks at the start of a row and inside the frame count.
  const char* printed;
};

// Carries no state of its own: each case is a separate test with a fresh object, and the test body
// makes the directory it needs. The class exists to tie the parameter type to the test and to the
// list of cases.
class SubwayTrip : public ::testing::TestWithParam<TripCase> {};

// Runs the planner once as a command with arguments, without a key script, and compares all that
// it prints. The checks after the run do not stop at the first failure, so a wrong status, a wrong
// itinerary and an unexpected message are reported together for a case.
TEST_P(SubwayTrip, PrintsTheItinerary) {
  const TripCase& c = GetParam();
  // An empty directory to run in, so that no settings file, such as the tdir.cfg that setup
  // writes, can change the result.
  std::string dir = make_temp_dir();
  std::map<std::string, std::string> env;
  // The variable is left out altogether when the case has no date, which is not the same as
  // setting it to an empty string. Cases without a date therefore run under the day's own date and
  // must print the same on any day; a trip that depends on the date has to name one.
  if (*c.date) env["ZOLK_DATE"] = c.date;
  std::vector<std::string> arguments{"from"};
  // The first case becomes: from charles to harvard. The "from" is put in front here, so a case
  // that brought its own would pass it twice.
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  ProgramResult run = run_program(program_path("planner"), arguments, env, dir);
  // Zero is expected for the trips that end in a notice too: a place that is not found is an
  // answer to the rider and no failure of the program. The error text is added to the message
  // because it is the best hint when the status is wrong.
  EXPECT_EQ(run.status, 0) << run.err;
  // Compared whole and not searched for a part, so an extra ride, a missing blank row or a second
  // message after the notice fails the case.
  EXPECT_EQ(run.out, c.printed);
  // What without_place_notes takes out may stand on the error stream; anything that is left fails
  // the case. This keeps a new warning from slipping in beside a correct itinerary.
  EXPECT_EQ(without_place_notes(run.err), "");
}

// Many cases come in pairs that try one rule from both sides. Copley is reached by the Orange Line
// as Back Bay, and a Green Line trip from Back Bay starts at Copley; Symphony with Massachusetts
// Avenue and Boylston with Chinatown work alike. The two shuttle cases are one trip on two dates:
// in January 1995 a bus runs to Orient Heights and 2 stops are left to Airport, while in late June
// the train goes all the way in 6. The function at the end turns each case's name into its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubwayTrip,
    ::testing::Values(
        TripCase{"one_line",
                 {"charles", "to", "harvard"},
                 "",
                 "   CHARLES to HARVARD\n"
                 " ............................\n"
                 " Go to Charles T STOP\n"
                 " Take the RED Line Outbound\n"
                 " ( ALEWIFE train )\n"
                 " 3 stops to Harvard\n"},
        TripCase{"red_to_green_changes_at_park_street",
                 {"harvard", "to", "copley"},
                 "",
                 "   HARVARD to COPLEY\n"
                 " ............................\n"
                 " Go to Harvard T STOP\n"
                 " Take the RED Line Inbound\n"
                 " ( ASHMONT or BRAINTREE train )\n"
                 " 4 stops to Park Street\n"
                 "\n"
                 " Take the GREEN Line\n"
                 " ( B, C, D, or E car )\n"
                 " 3 stops to Copley\n"},
        TripCase{"orange_to_copley_becomes_back_bay",
                 {"Sullivan", "Square", "to", "Copley"},
                 "",
                 "   SULLIVAN SQUARE to COPLEY\n"
                 " ............................\n"
                 " Go to Sullivan Square T STOP\n"
                 " Take the ORANGE Line Inbound\n"
                 " ( FOREST HILLS train )\n"
                 " 8 stops to Back Bay\n"},
        TripCase{"back_bay_to_green_starts_at_copley",
                 {"back", "bay", "to", "arlington"},
                 "",
                 "   BACK BAY to ARLINGTON\n"
                 " ............................\n"
                 " Go to Copley T STOP\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " 1 stop to Arlington\n"},
        TripCase{"government_center_to_red",
                 {"government", "center", "to", "harvard"},
                 "",
                 "   GOVERNMENT CENTER to HARVARD\n"
                 " ............................\n"
                 " Go to Government Center T STOP\n"
                 " Take the GREEN Line Westbound\n"
                 " ( B, C, D, or E car )\n"
                 " 1 stop to Park Street\n"
                 "\n"
                 " Take the RED Line\n"
                 " ( ALEWIFE train )\n"
                 " 4 stops to Harvard\n"},
        TripCase{"red_to_blue",
                 {"harvard", "to", "aquarium"},
                 "",
                 "   HARVARD to AQUARIUM\n"
                 " ............................\n"
                 " Go to Harvard T STOP\n"
                 " Take the RED Line Inbound\n"
                 " ( ASHMONT or BRAINTREE train )\n"
                 " 4 stops to Park Street\n"
                 "\n"
                 " Take GREEN line GOVERNMENT CENTER car\n"
                 " 1 stop to Government center\n"
                 " Take the BLUE Line Outbound\n"
                 " ( ORIENT HEIGHTS train )\n"
                 " 2 stops to Aquarium\n"},
        TripCase{"red_to_government_center_leaves_out_the_blue_ride",
                 {"harvard", "to", "government", "center"},
                 "",
                 "   HARVARD to GOVERNMENT CENTER\n"
                 " ............................\n"
                 " Go to Harvard T STOP\n"
                 " Take the RED Line Inbound\n"
                 " ( ASHMONT or BRAINTREE train )\n"
                 " 4 stops to Park Street\n"
                 "\n"
                 " Take GREEN line GOVERNMENT CENTER car\n"
                 " 1 stop to Government center\n"},
        TripCase{"blue_to_red",
                 {"aquarium", "to", "harvard"},
                 "",
                 "   AQUARIUM to HARVARD\n"
                 " ............................\n"
                 " Go to Aquarium T STOP\n"
                 " Take the BLUE Line Inbound\n"
                 " ( BOWDOIN train )\n"
                 " 2 stops to Government Center\n"
                 "\n"
                 " Take GREEN Westbound  1 stop to Park street station\n"
                 " Take the RED Line\n"
                 " ( ALEWIFE train )\n"
                 " 4 stops to Harvard\n"},
        TripCase{"north_station_to_kenmore_rides_the_c",
                 {"north", "station", "to", "kenmore"},
                 "",
                 "   NORTH STATION to KENMORE\n"
                 " ............................\n"
                 " Go to North Station T STOP\n"
                 " Take the GREEN Line Inbound\n"
                 " ( C car )\n"
                 " 8 stops to Kenmore\n"},
        TripCase{"surface_stop_to_haymarket",
                 {"bu", "west", "to", "haymarket"},
                 "",
                 "   BU WEST to HAYMARKET\n"
                 " ............................\n"
                 " Go to BU West T STOP\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " to Government Center\n"
                 " Take the GREEN line LECHMERE\n"
                 " or NORTH STATION car 1 stop\n"
                 "        to Haymarket\n"},
        TripCase{"kenmore_to_surface",
                 {"kenmore", "to", "bu", "east"},
                 "",
                 "   KENMORE to BU EAST\n"
                 " ............................\n"
                 " Go to Kenmore T STOP\n"
                 " Take the GREEN Line Outbound\n"
                 " ( B BOSTON COLLEGE car )\n"
                 "        (to surface)\n"
                 " to BU East\n"},
        TripCase{"boston_college_to_cleveland_circle_by_the_b",
                 {"boston", "college", "to", "cleveland", "circle"},
                 "",
                 "   BOSTON COLLEGE to CLEVELAND CIRCLE\n"
                 " ............................\n"
                 " Go to Boston College T STOP\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " to Chestnut Hill Avenue\n"},
        TripCase{"green_d_to_cleveland_circle_ends_at_reservoir",
                 {"riverside", "to", "cleveland", "circle"},
                 "",
                 "   RIVERSIDE to CLEVELAND CIRCLE\n"
                 " ............................\n"
                 " Go to Riverside T STOP\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " 7 stops to Reservoir\n"},
        TripCase{"reservoir_toward_the_b_starts_at_chestnut_hill_avenue",
                 {"reservoir", "to", "boston", "college"},
                 "",
                 "   RESERVOIR to BOSTON COLLEGE\n"
                 " ............................\n"
                 " Go to Chestnut Hill Avenue T STOP\n"
                 " Take the GREEN Line Outbound\n"
                 " ( B BOSTON COLLEGE car )\n"
                 " to Boston College\n"},
        TripCase{"orange_to_symphony_becomes_massachusetts_avenue",
                 {"oak", "grove", "to", "symphony"},
                 "",
                 "   OAK GROVE to SYMPHONY\n"
                 " ............................\n"
                 " Go to Oak Grove T STOP\n"
                 " Take the ORANGE Line Inbound\n"
                 " ( FOREST HILLS train )\n"
                 " 12 stops to Massachusetts Avenue\n"},
        TripCase{"e_branch_to_massachusetts_avenue_becomes_symphony",
                 {"heath", "street", "to", "massachusetts", "avenue"},
                 "",
                 "   HEATH STREET to MASSACHUSETTS AVENUE\n"
                 " ............................\n"
                 " Go to Heath Street T STOP\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " to Symphony\n"},
        TripCase{"orange_to_boylston_becomes_chinatown",
                 {"forest", "hills", "to", "boylston"},
                 "",
                 "   FOREST HILLS to BOYLSTON\n"
                 " ............................\n"
                 " Go to Forest Hills T STOP\n"
                 " Take the ORANGE Line Inbound\n"
                 " ( OAK GROVE train )\n"
                 " 9 stops to Chinatown\n"},
        TripCase{"green_to_chinatown_becomes_boylston",
                 {"lechmere", "to", "chinatown"},
                 "",
                 "   LECHMERE to CHINATOWN\n"
                 " ............................\n"
                 " Go to Lechmere T STOP\n"
                 " Take the GREEN Line Inbound\n"
                 " ( E car )\n"
                 " 6 stops to Boylston\n"},
        TripCase{"shuttle_in_its_year",
                 {"wonderland", "to", "airport"},
                 "1995-01-10",
                 "   WONDERLAND to AIRPORT\n"
                 " ............................\n"
                 " Go to Wonderland T STOP\n"
                 " Take Shuttle Bus Inbound  to Orient Heights\n"
                 " Take the BLUE Line Inbound\n"
                 " ( BOWDOIN train )\n"
                 " 2 stops to Airport\n"},
        TripCase{"shuttle_over",
                 {"wonderland", "to", "airport"},
                 "1995-06-26",
                 "   WONDERLAND to AIRPORT\n"
                 " ............................\n"
                 " Go to Wonderland T STOP\n"
                 " Take the BLUE Line Inbound\n"
                 " ( BOWDOIN train )\n"
                 " 6 stops to Airport\n"},
        TripCase{"name_not_found",
                 {"xyz", "to", "harvard"},
                 "",
                 "                   ╔═════════════════════════════╗\n"
                 "                   ║                             ║\n"
                 "                   ║ YOUR ROUTE NOT FOUND        ║\n"
                 "                   ║                             ║\n"
                 "                   ║                             ║\n"
                 "                   ╚═════════════════════════════╝\n"},
        // Only the first message of the report: "City name not needed" would follow.
        TripCase{"town_name_shows_only_the_first_message",
                 {"kenmore", "boston", "to", "harvard"},
                 "",
                 "                   ╔═════════════════════════════╗\n"
                 "                   ║                             ║\n"
                 "                   ║ YOUR ROUTE NOT FOUND        ║\n"
                 "                   ║                             ║\n"
                 "                   ║                             ║\n"
                 "                   ╚═════════════════════════════╝\n"},
        TripCase{"neighbours_walk",
                 {"copley", "to", "back", "bay"},
                 "",
                 "                   ╔═════════════════════════════╗\n"
                 "                   ║                             ║\n"
                 "                   ║ Why not walk?               ║\n"
                 "                   ║                             ║\n"
                 "                   ║                             ║\n"
                 "                   ╚═════════════════════════════╝\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolk::testing

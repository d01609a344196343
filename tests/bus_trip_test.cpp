// Command-line trips that use buses and commuter rail, on a small network:
// the legs of the itinerary as the rider sees them printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

// Bus 66 reaches the subway at kenmore; bus 52 does not, but meets 66 at oak
// square; bus 39 runs from forest hills to back bay; C12 is a commuter rail
// line with an inner stretch of five places; C10 is the express bus.
FixtureSources network() {
  // The order of the lines is part of the data. The end of a route that the rider travels toward
  // names the bus: the 66 is the "Kenmore bus" from Oak Square and the "Brighton Mills bus" from
  // Kenmore. A stop added before the first line or after the last one therefore changes the
  // printed legs, while the name after the bar is the area the stop lies in.
  return {
      {"routes/66.txt", "brighton mills | Allston Brighton\noak square | Allston Brighton\nkenmore | Central\n"},
      {"routes/52.txt", "dedham mall | South Outer\ncharles river loop | South Outer\noak square | Allston Brighton\n"},
      {"routes/39.txt",
       "forest hills | Jamaica Plain\ncentre street | Jamaica Plain\njamaica plain monument | Jamaica Plain\n"
       "back bay | Central\n"},
      {"routes/C12.txt",
       "south station | Central\nback bay | Central\nnewtonville | Newton\nwest newton | Newton\n"
       "auburndale | Newton\nwellesley farms | West Outer\nframingham | West Outer\n"},
      {"routes/C10.txt", "waltham center | Waltham\nwatertown yard | Watertown\ncopley | Central\n"},
  };
}

// One trip asked on the command line and all that planner must answer to it on standard output.
struct TripCase {
  // Ends up in the gtest case name through the lambda at the end of the instantiation, so it must
  // be unique there and hold only letters, digits and underscores.
  const char* name;
  // The words after "from", split as a shell would split them: "oak square" is two arguments, and
  // the "to" between the places is one of them.
  std::vector<std::string> arguments;
  // Compared whole, so leading blanks, empty lines and the dotted separators count as much as the
  // words.
  const char* printed;
};

// The trips share one data directory, made before the first case and removed after the last. No
// case here may change a file in it; a test that spoils its data needs a directory of its own, as
// in BusTripFaults.
class BusTrip : public ::testing::TestWithParam<TripCase> {
 protected:
  // Assertions are left to the test body: a directory that could not be made shows there as an
  // empty dir_.
  static void SetUpTestSuite() { dir_ = make_fixture_dir(network()); }
  static void TearDownTestSuite() { remove_fixture_dir(dir_); }
  static std::string dir_;
};
// A static data member that is not inline needs this one definition outside the class, or the
// program does not link.
std::string BusTrip::dir_;

TEST_P(BusTrip, PrintsTheLegs) {
  const TripCase& c = GetParam();
  // Without the fixture every trip would fail for the wrong reason, so the case stops before
  // planner is run.
  ASSERT_FALSE(dir_.empty());
  // Puts back the word the cases leave out: {"oak", "square", "to", "aquarium"} is run as planner
  // from oak square to aquarium.
  std::vector<std::string> arguments{"from"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  ProgramResult run = run_program(program_path("planner"), arguments, {}, dir_);
  // The text of stderr goes into the failure message, since a refused trip gives its reason there.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, c.printed);
}

// The stop counts can be checked against each other. On the Green line Kenmore to Copley is 2
// stops and Copley to Park Street is 3, which agrees with the 5 from Park Street back to Kenmore;
// Government Center, one further, makes 6. A dotted line parts a bus or rail leg from what follows
// or precedes it, and a blank line ends each subway leg. A ride on a single route is normally
// drawn in the box instead, without legs.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusTrip,
    ::testing::Values(
        TripCase{"stop_to_station",
                 {"oak", "square", "to", "aquarium"},
                 "   OAK SQUARE to AQUARIUM\n"
                 " Go to Oak Square bus stop,\n"
                 " Take the No.66 Kenmore bus\n"
                 " To Kenmore\n"
                 " ............................\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " 6 stops to Government Center\n"
                 "\n"
                 " Take the BLUE Line Outbound\n"
                 " ( ORIENT HEIGHTS train )\n"
                 " 2 stops to Aquarium\n"},
        TripCase{"feeder_leg_first",
                 {"dedham", "mall", "to", "aquarium"},
                 "   DEDHAM MALL to AQUARIUM\n"
                 " Go to Dedham Mall bus stop,\n"
                 " Take the No.52 Oak Square bus\n"
                 " To Oak Square\n"
                 " ............................\n"
                 " Take the No.66 Kenmore bus\n"
                 " To Kenmore\n"
                 " ............................\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " 6 stops to Government Center\n"
                 "\n"
                 " Take the BLUE Line Outbound\n"
                 " ( ORIENT HEIGHTS train )\n"
                 " 2 stops to Aquarium\n"},
        // The 39 boards at back bay; toward the Green line the destination
        // station becomes copley.
        TripCase{"bus_legs_at_both_ends",
                 {"oak", "square", "to", "jamaica", "plain", "monument"},
                 "   OAK SQUARE to JAMAICA PLAIN MONUMENT\n"
                 " Go to Oak Square bus stop,\n"
                 " Take the No.66 Kenmore bus\n"
                 " To Kenmore\n"
                 " ............................\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " 2 stops to Copley\n"
                 "\n"
                 " ............................\n"
                 " Take the No.39 Forest Hills bus\n"
                 " To Jamaica Plain Monument\n"},
        TripCase{"station_to_stop",
                 {"harvard", "to", "brighton", "mills"},
                 "   HARVARD to BRIGHTON MILLS\n"
                 " ............................\n"
                 " Go to Harvard T STOP\n"
                 " Take the RED Line Inbound\n"
                 " ( ASHMONT or BRAINTREE train )\n"
                 " 4 stops to Park Street\n"
                 "\n"
                 " Take the GREEN Line\n"
                 " ( B, C, OR D (NOT E) car )\n"
                 " 5 stops to Kenmore\n"
                 "\n"
                 " ............................\n"
                 " Take the No.66 Brighton Mills bus\n"
                 " To Brighton Mills\n"},
        TripCase{"commuter_rail_leg",
                 {"framingham", "to", "aquarium"},
                 "   FRAMINGHAM to AQUARIUM\n"
                 " Go to Framingham\n"
                 " Commuter Rail stop\n"
                 " Take the \"South Station\" Commuter Rail\n"
                 " To Back Bay\n"
                 " ............................\n"
                 " Take the ORANGE Line Inbound\n"
                 " ( OAK GROVE train )\n"
                 " 4 stops to State\n"
                 "\n"
                 " Take the BLUE Line Outbound\n"
                 " ( ORIENT HEIGHTS train )\n"
                 " 1 stop to Aquarium\n"},
        TripCase{"express_bus_leg",
                 {"waltham", "center", "to", "harvard"},
                 "   WALTHAM CENTER to HARVARD\n"
                 " Go to Waltham Center\n"
                 " Commuter Rail stop\n"
                 " Take the \"Copley\" Express Bus\n"
                 " To Copley\n"
                 " ............................\n"
                 " Take the GREEN Line Inbound\n"
                 " ( ANY car )\n"
                 " 3 stops to Park Street\n"
                 "\n"
                 " Take the RED Line\n"
                 " ( ALEWIFE train )\n"
                 " 4 stops to Harvard\n"},
        // Inside the inner stretch the direct ride is refused; the bus
        // transfer search then rides it to the station, with no subway part.
        TripCase{"inner_stretch_ends_at_the_station",
                 {"newtonville", "to", "back", "bay"},
                 "   NEWTONVILLE to BACK BAY\n"
                 " Go to Newtonville\n"
                 " Commuter Rail stop\n"
                 " Take the \"South Station\" Commuter Rail\n"
                 " To Back Bay\n"
                 " ............................\n"},
        TripCase{"direct_bus_ride",
                 {"brighton", "mills", "to", "oak", "square"},
                 "╔BUS: Brighton Mills TO Oak Square══════════════════\n"
                 "║ Go to: Brighton Mills bus stop.\n"
                 "║ Take the No. 66 Kenmore BUS\n"
                 "║ to Oak Square\n"
                 "╚═══════════════════════════════════════════════════\n"},
        TripCase{"direct_rail_ride_outside_the_inner_stretch",
                 {"framingham", "to", "wellesley", "farms"},
                 "╔Commuter Rail: Framingham TO Wellesley Farms═══════\n"
                 "║ Go to: Framingham Commuter Rail stop.\n"
                 "║ Take the \"South Station\" Commuter Rail\n"
                 "║ to Wellesley Farms\n"
                 "╚═══════════════════════════════════════════════════\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every failed read of the stop names gets one answer: the message frame
// alone on the screen, the reason on stderr, and status 1.
struct StopNameFault {
  const char* name;
  // Called once on a freshly made directory, before planner starts, with the path of that
  // directory.
  std::function<void(const std::string& dir)> damage;
  // The full argument list, with "from" already in it, unlike the arguments of TripCase.
  std::vector<std::string> trip;
  // Kept as text because it is searched for in two messages, on the screen and on stderr.
  const char* code;
};

// Holds no shared directory: each case damages its data, so the test makes and removes one for
// itself.
class BusTripFaults : public ::testing::TestWithParam<StopNameFault> {};

TEST_P(BusTripFaults, AnUnreadableStopNameIsReportedInTheFrame) {
  const StopNameFault& c = GetParam();
  std::string dir = make_fixture_dir(network());
  ASSERT_FALSE(dir.empty());
  // The damage comes after the fixture is complete, so the stop names are the only thing wrong
  // when planner reads the data.
  c.damage(dir);
  ProgramResult run = run_program(program_path("planner"), c.trip, {}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("║ Error reading data file cramdon.drv ║"), std::string::npos) << run.out;
  // The blank after the code closes the number: a wanted "2" is not found in "Error: 21 ". On
  // stderr the closing bracket does the same.
  EXPECT_NE(run.out.find(std::string("║ Error: ") + c.code + " "), std::string::npos) << run.out;
  // Counting the line ends catches what the searches above cannot: an itinerary begun before the
  // failed read would add its heading or legs to the six lines of the frame.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6) << "only the frame is shown:\n" << run.out;
  EXPECT_NE(run.err.find(std::string("cannot read cramdon.drv (DOS error ") + c.code + ")"), std::string::npos)
      << run.err;
  // Reached even when a check above has failed, since those are EXPECTs; the one ASSERT leaves the
  // test only when there is no directory to remove.
  remove_fixture_dir(dir);
}

// The two ways a name can fail to be read: no file to open, answered with 2, and a file that opens
// but has no such record, answered with 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusTripFaults,
    ::testing::Values(
        StopNameFault{"file_missing",
                      [](const std::string& dir) { std::remove((dir + "/cramdon.drv").c_str()); },
                      {"from", "oak", "square", "to", "aquarium"},
                      "2"},
        // The far end of the 66, named only in the direction of the ride.
        StopNameFault{"stop_number_past_the_end",
                      [](const std::string& dir) {
                        // Only the record of the 66 marked 's' is changed, so Kenmore and Oak
                        // Square still have their own numbers and the trip is understood. The read
                        // fails later, when the name of the end of the route is wanted for the
                        // direction. 999 is well past the last name, as network() lists 20 stop
                        // lines in all.
                        edit_route_stops(dir, [](std::vector<RouteStopRecord>& records) {
                          for (RouteStopRecord& r : records)
                            if (r.route == "66" && r.end_mark == 's') r.stop_number = 999;
                        });
                      },
                      {"from", "kenmore", "to", "oak", "square"},
                      "100"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolk::testing

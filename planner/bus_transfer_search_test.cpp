#include "planner/bus_transfer_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/rail_bus_search.h"
#include "common/rider_options.h"
#include "common/stop_access.h"
#include "common/trip_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

using testing::FixtureSources;

// Route 71 reaches harvard; 99 only reaches hub road, a stop of 71; 39 ends
// at copley and 73 at harvard, both from omega road (73 the long way); 72
// runs from zeta road, a stop of 71, to central. C2 and 55 are the same ride
// to kendall, by commuter rail and by bus. 98 never meets the subway.
const FixtureSources feeder_network = {
    {"routes/71.txt",
     "Alpha Road | Cambridge\nHub Road | Cambridge\nZeta Road | Cambridge\nHarvard | Cambridge | 5\n"},
    {"routes/99.txt", "Remote Lane | Cambridge\nHub Road | Cambridge | 4\n"},
    {"routes/39.txt", "Copley | Central\nOmega Road | Central\n"},
    {"routes/73.txt", "Harvard | Cambridge\nOmega Road | Central | 31\n"},
    {"routes/72.txt", "Zeta Road | Cambridge\nCentral | Cambridge | 9\n"},
    {"routes/C2.txt", "Quarry Lane | Cambridge\nKendall | Cambridge | 4\n"},
    {"routes/55.txt", "Slate Lane | Cambridge\nKendall | Cambridge | 4\n"},
    {"routes/98.txt", "Lonely Lane | West Outer\nFar Lane | West Outer\n"},
};

class BusTransferSearchTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unload();
    platform::install_backend(std::make_unique<platform::ScriptedBackend>(platform::KeyScript{},
                                                                          platform::ScriptedBackend::Options{}));
  }

  void unload() { network_.unload(); }

  // Builds the network, loads it as the planner does and starts a clean
  // request; `keys` is the key script the search then meets.
  void load(const std::string& keys = "") {
    ASSERT_TRUE(network_.load(feeder_network));
    trip = TripState{};
    reset_rider_options();
    platform::clear_keyboard();
    use_script(keys);
  }

  void use_script(const std::string& text) {
    if (!sink_) sink_.reset(std::tmpfile());
    testing::use_key_script(text, sink_.get());
  }

  // The record of the stop served by the route.
  static std::int16_t record(const std::string& name, const std::string& route) {
    std::int16_t index = 0;
    bool found = false;
    find_stop(name, index, found, true);
    for (int n = index; found && n <= data_tables.route_stop_count && stop_name_of(n) == name; ++n)
      if (data_tables.route_stops[n].route == route) return static_cast<std::int16_t>(n);
    ADD_FAILURE() << name << " has no record of route " << route;
    return 0;
  }

  // "name@route" for a record; "-" for none.
  static std::string leg(int n) {
    if (n < 1 || n > data_tables.route_stop_count) return "-";
    return stop_name_of(n).str() + "@" + data_tables.route_stops[n].route.str();
  }
  static std::array<std::string, 4> legs(const Legs& table) {
    return {leg(table[1]), leg(table[2]), leg(table[3]), leg(table[4])};
  }

  // The trip as the planning pass hands it over: an end that is a stop has
  // been found among the stops.
  void search(const std::string& from, const std::string& to) {
    for (auto [name, end] : {std::pair{from, 0}, std::pair{to, 1}}) {
      std::int16_t index = 0;
      bool found = false;
      find_stop(name, index, found, true);
      (end == 0 ? trip.start_stop : trip.dest_stop) = found ? index : 0;
      (end == 0 ? trip.start_is_bus_stop : trip.dest_is_bus_stop) = found;
    }
    start_ = from;
    dest_ = to;
    found_ = false;
    cancel_ = false;
    bus_transfer_search(start_, dest_, found_, cancel_);
  }

  Name start_, dest_;
  bool found_ = false;
  bool cancel_ = false;
  testing::LoadedNetwork network_;
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CloseFile> sink_;
};

TEST_F(BusTransferSearchTest, ChoosesTheCheapestLegsToTheSubway) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    bool ignore_subway;
    const char* start_station;
    const char* dest_station;
    int cost;
    std::array<std::string, 4> bus_legs;
    std::array<std::string, 4> feeder_legs;
  };
  const std::array<std::string, 4> none = {"-", "-", "-", "-"};
  const std::vector<Case> cases = {
      // 4 stops by bus (5), 4 by subway; no bus leg at the station end.
      {"stop to station", "alpha road", "park street", false, "harvard", "park street", 9,
       {"alpha road@71", "harvard@71", "-", "-"}, none},
      {"station to stop", "park street", "alpha road", false, "park street", "harvard", 9,
       {"-", "-", "alpha road@71", "harvard@71"}, none},
      // Stations that are stops of a route too: still no bus leg there.
      {"stop to a station with routes", "alpha road", "central", false, "harvard", "central", 6,
       {"alpha road@71", "harvard@71", "-", "-"}, none},
      {"station with routes to stop", "harvard", "omega road", false, "harvard", "copley", 8,
       {"-", "-", "omega road@39", "copley@39"}, none},
      // Harvard to copley by subway (7) beats the long ride on 73 (40).
      {"stops at both ends", "alpha road", "omega road", false, "harvard", "copley", 13,
       {"alpha road@71", "harvard@71", "omega road@39", "copley@39"}, none},
      // Avoiding the subway leaves the legs that meet at one station.
      {"subway avoided", "alpha road", "omega road", true, "harvard", "harvard", 45,
       {"alpha road@71", "harvard@71", "omega road@73", "harvard@73"}, none},
      // Remote lane reaches the subway only through hub road.
      {"feeder leg", "remote lane", "park street", false, "harvard", "park street", 8,
       {"hub road@71", "harvard@71", "-", "-"}, {"remote lane@99", "hub road@99", "-", "-"}},
      // Zeta road to harvard on 71 would be cheaper, but 71 is the start's
      // route too.
      {"never one route twice", "alpha road", "zeta road", false, "harvard", "central", 16,
       {"alpha road@71", "harvard@71", "zeta road@72", "central@72"}, none},
      // The same three stops to kendall, by commuter rail and by bus.
      {"commuter rail leg", "quarry lane", "park street", false, "kendall", "park street", 106,
       {"quarry lane@C2", "kendall@C2", "-", "-"}, none},
      {"bus leg", "slate lane", "park street", false, "kendall", "park street", 6,
       {"slate lane@55", "kendall@55", "-", "-"}, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load();
    options.ignore_subway = c.ignore_subway;
    search(c.from, c.to);
    EXPECT_TRUE(found_);
    EXPECT_FALSE(cancel_);
    EXPECT_TRUE(trip.bus_legs_ready);
    EXPECT_FALSE(trip.no_subway_leg);
    EXPECT_EQ(start_, c.start_station);
    EXPECT_EQ(dest_, c.dest_station);
    EXPECT_EQ(trip.best_cost, c.cost);
    EXPECT_EQ(legs(trip.bus_legs), c.bus_legs);
    EXPECT_EQ(legs(trip.feeder_legs), c.feeder_legs);
  }
}

TEST_F(BusTransferSearchTest, FindsNothingWithoutAUsableCombination) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    std::function<void()> set;
  };
  const std::vector<Case> cases = {
      // Hub road's other route never reaches the subway.
      {"only one shared route", "alpha road", "hub road", [] {}},
      {"no feeder", "lonely lane", "park street", [] {}},
      {"subway avoided", "alpha road", "park street", [] { options.ignore_subway = true; }},
      {"every route barred", "alpha road", "park street", [] { options.ignored_route = "71"; }},
      {"commuter rail refused", "quarry lane", "park street", [] { options.no_commuter_rail = true; }},
      {"two stations", "harvard", "park street", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load();
    c.set();
    search(c.from, c.to);
    EXPECT_FALSE(found_);
    EXPECT_FALSE(trip.bus_legs_ready);
    EXPECT_EQ(trip.best_cost, no_bus_cost);
    EXPECT_EQ(start_, c.from);
    EXPECT_EQ(dest_, c.to);
  }
}

// What the commuter rail and bus search recorded stands unless a combination
// is cheaper: alpha road to park street costs 9.
TEST_F(BusTransferSearchTest, AnEqualCostKeepsTheRecordedItinerary) {
  for (int recorded : {9, 10}) {
    SCOPED_TRACE(recorded);
    load();
    const Legs before = [] {
      Legs l;
      l[1] = record("alpha road", "71");
      l[2] = record("hub road", "71");
      l[3] = record("remote lane", "99");
      l[4] = record("hub road", "99");
      return l;
    }();
    trip.best_bus_legs = before;
    trip.best_cost = static_cast<std::int16_t>(recorded);
    trip.no_subway_leg = true;
    search("alpha road", "park street");
    EXPECT_TRUE(found_);
    if (recorded == 9) {
      EXPECT_EQ(legs(trip.bus_legs), legs(before));
      EXPECT_EQ(start_, "hub road");
      EXPECT_EQ(dest_, "hub road");
      EXPECT_TRUE(trip.no_subway_leg);
    } else {
      EXPECT_EQ(legs(trip.bus_legs), (std::array<std::string, 4>{"alpha road@71", "harvard@71", "-", "-"}));
      EXPECT_EQ(start_, "harvard");
      EXPECT_EQ(dest_, "park street");
      EXPECT_EQ(trip.best_cost, 9);
      EXPECT_FALSE(trip.no_subway_leg);
    }
  }
}

// Two ends of one name that is no station: nothing to ride (the planning pass
// then reports the stops at the same place).
TEST_F(BusTransferSearchTest, OneStopAtBothEndsCostsNothing) {
  load();
  search("alpha road", "alpha road");
  EXPECT_TRUE(found_);
  EXPECT_EQ(trip.best_cost, 0);
  EXPECT_EQ(legs(trip.bus_legs), (std::array<std::string, 4>{"-", "-", "-", "-"}));
}

TEST_F(BusTransferSearchTest, F2CancelsAndF10EndsTheProgram) {
  load("{Typeahead}{F2}");
  search("alpha road", "omega road");
  EXPECT_TRUE(cancel_);
  EXPECT_FALSE(found_);
  EXPECT_FALSE(trip.bus_legs_ready);
  EXPECT_EQ(start_, "alpha road");

  load("{Typeahead}{F10}");
  try {
    search("alpha road", "omega road");
    ADD_FAILURE() << "the program did not end";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(end.report, "");
  }
}

TEST_F(BusTransferSearchTest, CorruptRouteLinksStillEndTheSearch) {
  struct Case {
    const char* what;
    std::function<void()> corrupt;
  };
  auto link = [](int from, int to) { data_tables.route_stops[from].route_link = static_cast<std::int16_t>(to); };
  const std::vector<Case> cases = {
      {"a link of 0", [&] { link(record("alpha road", "71"), 0); }},
      {"a link beyond the table", [&] { link(record("omega road", "39"), 30000); }},
      {"a negative link", [&] { link(record("omega road", "73"), -1); }},
      // Walks from alpha road and omega road keep meeting harvard and copley.
      {"cycles that never come back",
       [&] {
         link(record("alpha road", "71"), record("hub road", "71"));
         link(record("hub road", "71"), record("harvard", "71"));
         link(record("harvard", "71"), record("hub road", "71"));
         link(record("omega road", "39"), record("copley", "39"));
         link(record("copley", "39"), record("copley", "39"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load();
    c.corrupt();
    EXPECT_NO_THROW(search("alpha road", "omega road"));
    EXPECT_FALSE(cancel_);
  }
}

TEST_F(BusTransferSearchTest, SubwayCostCountsTheStopsBetweenStations) {
  load();
  struct Case {
    const char* a;
    const char* b;
    int cost;
  };
  const std::vector<Case> cases = {
      {"harvard", "harvard", 0},
      {"harvard", "park street", 4},
      {"park street", "harvard", 4},
      {"harvard", "copley", 7},       // Red line to park street, then Green
      {"copley", "harvard", 7},
      {"harvard", "aquarium", 7},     // one more for the walk to the Blue line
      {"government center", "harvard", 5},
      {"kenmore", "lechmere", 10},
      {"nowhere", "harvard", no_bus_cost},
      {"harvard", "nowhere", no_bus_cost},
  };
  for (const Case& c : cases) EXPECT_EQ(subway_cost(c.a, c.b), c.cost) << c.a << " to " << c.b;
}

TEST_F(BusTransferSearchTest, GreenLineRidesPastTheBranchEndRideTheCBranch) {
  struct Case {
    int line, from, to;
    int cost_after;  // from 10
    int line_after;
  };
  for (const Case& c : {Case{5, 4, 8, 14, 5}, Case{2, 11, 4, 17, 3}, Case{2, 11, 1, 20, 2}, Case{4, 3, 11, 18, 3},
                        Case{3, 1, 12, 21, 3}, Case{4, 12, 6, 16, 4}}) {
    int line = c.line;
    int cost = 10;
    count_ride_stops(line, c.from, c.to, cost);
    EXPECT_EQ(cost, c.cost_after) << c.line << ": " << c.from << " to " << c.to;
    EXPECT_EQ(line, c.line_after) << c.line << ": " << c.from << " to " << c.to;
  }
}

}  // namespace
}  // namespace zolk

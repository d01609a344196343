#include "common/rail_bus_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/data_tables.h"
#include "common/display.h"
#include "common/loading.h"
#include "common/rider_options.h"
#include "common/stop_access.h"
#include "common/trip_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "platform/screen_memory.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

using testing::FixtureSources;

// One bus route, a commuter rail line with an inner stretch (C4: places up to
// 2) and the express bus C10.
const FixtureSources direct_network = {
    {"routes/5.txt", "Alpha Road | Central\nBeta Road | Central\nGamma Road | Central\n"},
    {"routes/C4.txt", "Rail One | South Outer\nRail Two | South Outer\nRail Three | South Outer | 5\n"},
    {"routes/C10.txt", "Express One | West Outer\nExpress Two | West Outer\n"},
};

// Rides with one change. Routes 5 and 7 meet at beta road and at gamma road,
// at equal cost from alpha road to epsilon road. C10 and 8 meet at lambda
// lane; 11 and 12, of the same lengths, at xi lane. 14, 15 and 16 start at a
// subway station.
const FixtureSources change_network = {
    {"routes/5.txt", "Alpha Road | Central\nBeta Road | Central\nGamma Road | Central\n"},
    {"routes/7.txt", "Beta Road | Central\nGamma Road | Central\nEpsilon Road | Central\n"},
    {"routes/C10.txt", "Kappa Lane | West Outer\nLambda Lane | West Outer\n"},
    {"routes/8.txt", "Lambda Lane | West Outer\nRho Lane | West Outer\n"},
    {"routes/11.txt", "Nu Lane | West Outer\nXi Lane | West Outer\n"},
    {"routes/12.txt", "Xi Lane | West Outer\nOmicron Lane | West Outer\n"},
    {"routes/14.txt", "Sigma Lane | Cambridge\nKendall | Cambridge\n"},
    {"routes/15.txt", "Kendall | Cambridge\nTau Lane | Cambridge\n"},
    {"routes/16.txt", "Tau Lane | Cambridge\nUpsilon Lane | Cambridge\n"},
};

// Three rides: 21, 22, 23 in a row. Four rides: 31, 32, 33, 34 in a row; the
// long ride on 32 keeps the search going after it has found them, and fog way
// is walked after grove way.
const FixtureSources long_network = {
    {"routes/21.txt", "Ash Court | Central\nBirch Court | Central\nCedar Court | Central\n"},
    {"routes/22.txt", "Cedar Court | Central\nDogwood Court | Central\n"},
    {"routes/23.txt", "Dogwood Court | Central\nElm Court | Central\n"},
    {"routes/31.txt", "Fir Way | Roxbury\nFog Way | Roxbury\nGrove Way | Roxbury\n"},
    {"routes/32.txt", "Grove Way | Roxbury\nHolly Way | Roxbury | 30\n"},
    {"routes/33.txt", "Holly Way | Roxbury\nIris Way | Roxbury\n"},
    {"routes/34.txt", "Iris Way | Roxbury\nJuniper Way | Roxbury\n"},
};

// Three routes between the same two stops, in record order C5, D5, D6; D5
// stops early in the evening and runs every 30 minutes.
const FixtureSources option_network = {
    {"routes/C5.txt", "Alpha Road | Central\nGamma Road | Central\n"},
    {"routes/D5.txt",
     "last bus: 6:00 pm\nlast saturday bus: none\nsunday service: no\nheadway: 30\n"
     "Alpha Road | Central\nGamma Road | Central\n"},
    {"routes/D6.txt",
     "last bus: 1:00 am\nlast saturday bus: 1:00 am\nsunday service: yes\nheadway: 10\n"
     "Alpha Road | Central\nGamma Road | Central\n"},
};

// A text expected on the screen at (column, row).
struct Line {
  int row, column;
  std::string text;
};

class RailBusSearchTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unload();
    platform::install_backend(std::make_unique<platform::ScriptedBackend>(platform::KeyScript{},
                                                                          platform::ScriptedBackend::Options{}));
  }

  void unload() { network_.unload(); }

  // Builds the sources, loads them as the planner does and starts a clean
  // request; `keys` is the key script the search then meets. A test may load
  // one fixture after another.
  void load(const FixtureSources& sources, const std::string& keys = "") {
    ASSERT_TRUE(network_.load(sources));
    trip = TripState{};
    rail_search = RailBusSearch{};
    reset_rider_options();
    platform::screen_memory().fill(platform::Cell{'.', 0x07});
    platform::clear_keyboard();
    use_script(keys);
  }

  void use_script(const std::string& text) {
    if (!sink_) sink_.reset(std::tmpfile());
    testing::use_key_script(text, sink_.get());
  }

  static std::int16_t stop(const std::string& name) {
    std::int16_t index = 0;
    bool found = false;
    find_stop(name, index, found, true);
    EXPECT_TRUE(found) << name;
    return index;
  }

  // The record of the stop served by the route.
  static int record(const std::string& name, const std::string& route) {
    for (int n = stop(name); n >= 1 && n <= data_tables.route_stop_count && stop_name_of(n) == name; ++n)
      if (data_tables.route_stops[n].route == route) return n;
    ADD_FAILURE() << name << " has no record of route " << route;
    return 0;
  }

  // The trip between two stops, as the planning pass hands it over.
  void search(const std::string& from, const std::string& to) {
    trip.start_stop = stop(from);
    trip.dest_stop = stop(to);
    trip.start_is_bus_stop = true;
    trip.dest_is_bus_stop = true;
    search_rail_and_bus(from, to, trip.request_cancelled);
  }

  // "name@route" for a record; "-" for none.
  static std::string leg(int n) {
    if (n < 1 || n > data_tables.route_stop_count) return "-";
    return stop_name_of(n).str() + "@" + data_tables.route_stops[n].route.str();
  }

  static std::string text_at(int column, int row, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
      text.push_back(static_cast<char>(platform::screen_memory().cell(column + static_cast<int>(i), row).character));
    return text;
  }

  static void expect_lines(const std::vector<Line>& lines) {
    for (const Line& line : lines)
      EXPECT_EQ(text_at(line.column, line.row, line.text.size()), line.text) << "row " << line.row;
  }

  testing::LoadedNetwork network_;
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CloseFile> sink_;
};

// --- One ride -----------------------------------------------------------------

struct DirectCase {
  const char* from;
  const char* to;
  const char* route;                // shown, or "" when no ride is taken
  std::vector<std::string> rows;    // rows 1 to 4 from column 2, 3, 3, 3
};

TEST_F(RailBusSearchTest, OneRideIsShownWithItsHeading) {
  const std::vector<DirectCase> cases = {
      {"alpha road", "gamma road", "5",
       {"BUS: Alpha Road TO Gamma Road", "Go to: Alpha Road bus stop.", "Take the No. 5 Gamma Road BUS",
        "to Gamma Road"}},
      {"gamma road", "alpha road", "5",
       {"BUS: Gamma Road TO Alpha Road", "Go to: Gamma Road bus stop.", "Take the No. 5 Alpha Road BUS",
        "to Alpha Road"}},
      {"rail two", "rail three", "C4",
       {"Commuter Rail: Rail Two TO Rail Three", "Go to: Rail Two Commuter Rail stop.",
        "Take the \"Rail Three\" Commuter Rail", "to Rail Three"}},
      // Wholly inside C4's inner stretch (places 1 and 2): not a ride.
      {"rail one", "rail two", "", {}},
      {"express one", "express two", "C10",
       {"BUS: Express One TO Express Two", "Go to: Express One bus stop.", "Take the \"Express Two\" express bus",
        "to Express Two"}},
  };
  for (const DirectCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    load(direct_network);
    search(c.from, c.to);
    if (c.route[0] == '\0') {
      EXPECT_FALSE(trip.rail_shown);
      EXPECT_EQ(text_at(2, 1, 4), "....");
      EXPECT_EQ(trip.best_cost, no_bus_cost);
      // The mark of a search that ran (black on black, in the map's corner).
      EXPECT_EQ(platform::screen_memory().cell(53, 2), (platform::Cell{219, 0}));
    } else {
      EXPECT_TRUE(trip.rail_shown);
      EXPECT_FALSE(trip.rail_found);
      EXPECT_EQ(trip.trip_bus_routes[1], c.route);
      EXPECT_EQ(trip.trip_bus_routes[2], c.route);
      expect_lines({{1, 2, c.rows[0]}, {2, 3, c.rows[1]}, {3, 3, c.rows[2]}, {4, 3, c.rows[3]}});
      EXPECT_EQ(platform::screen_memory().cell(1, 1).character, 201);
      EXPECT_EQ(platform::screen_memory().cell(54, 5).character, 188);
      EXPECT_EQ(text_at(2, 6, 4), "    ");  // the itinerary area is cleared
      EXPECT_EQ(std::memcmp(display.screen_save.data(), platform::screen_memory().data(), screen_save_bytes), 0);
    }
  }
}

// --- Rides with changes -------------------------------------------------------

struct ChangeCase {
  const char* from;
  const char* to;
  bool ignore_subway;
  // Recorded for the bus transfer search (nothing shown): cost and the four
  // legs, or no_bus_cost and nothing.
  int best_cost;
  std::vector<std::string> best_legs;
  // Shown: the rows of the itinerary, from row 1 (column 2) on.
  std::vector<Line> shown;
};

TEST_F(RailBusSearchTest, OneChangeIsRecordedOrShownWhenTheSubwayIsAvoided) {
  const std::vector<ChangeCase> cases = {
      // Beta road and gamma road both cost 3 stops: the first met stays.
      {"alpha road", "epsilon road", false, 4, {"alpha road@5", "beta road@5", "epsilon road@7", "beta road@7"}, {}},
      {"alpha road",
       "epsilon road",
       true,
       0,
       {},
       {{1, 2, "BUS: Alpha Road TO Epsilon Road"},
        {3, 4, "Go to: Alpha Road bus stop"},
        {5, 2, "Take the No. 5 Gamma Road BUS"},
        {6, 4, "to Beta Road"},
        {9, 2, "Take the No. 7 Epsilon Road BUS"},
        {10, 4, "to Epsilon Road"}}},
      // C10 is an express bus in the texts but costs 100 more: (2 + 100) * 4 / 3.
      {"kappa lane", "rho lane", false, 136, {"kappa lane@C10", "lambda lane@C10", "rho lane@8", "lambda lane@8"}, {}},
      {"nu lane", "omicron lane", false, 2, {"nu lane@11", "xi lane@11", "omicron lane@12", "xi lane@12"}, {}},
      {"kappa lane",
       "rho lane",
       true,
       0,
       {},
       {{1, 2, "BUS: Kappa Lane TO Rho Lane"},
        {3, 4, "Go to: Kappa Lane bus stop"},
        {5, 2, "Take the \"Lambda Lane\" express bus"},
        {9, 2, "Take the No. 8 Rho Lane BUS"}}},
      // A start at a subway station: only one ride is looked for, unless the
      // subway is avoided.
      {"kendall", "upsilon lane", false, no_bus_cost, {}, {}},
      {"kendall",
       "upsilon lane",
       true,
       0,
       {},
       {{1, 2, "BUS: Kendall TO Upsilon Lane"}, {5, 2, "Take the No. 15 Tau Lane BUS"}, {10, 4, "to Upsilon Lane"}}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to + (c.ignore_subway ? ", subway avoided" : ""));
    load(change_network);
    options.ignore_subway = c.ignore_subway;
    search(c.from, c.to);
    EXPECT_FALSE(trip.request_cancelled);
    if (c.shown.empty()) {
      EXPECT_FALSE(trip.rail_shown);
      EXPECT_FALSE(trip.rail_found);
      EXPECT_EQ(text_at(2, 1, 4), "....");
      EXPECT_EQ(trip.best_cost, c.best_cost);
      EXPECT_EQ(trip.no_subway_leg, c.best_cost != no_bus_cost);
      if (!c.best_legs.empty()) {
        EXPECT_EQ(leg(trip.best_bus_legs[1]), c.best_legs[0]);
        EXPECT_EQ(leg(trip.best_bus_legs[2]), c.best_legs[1]);
        EXPECT_EQ(leg(trip.best_bus_legs[3]), c.best_legs[2]);
        EXPECT_EQ(leg(trip.best_bus_legs[4]), c.best_legs[3]);
      }
    } else {
      EXPECT_TRUE(trip.rail_shown);
      EXPECT_TRUE(trip.rail_found);
      expect_lines(c.shown);
      EXPECT_EQ(platform::screen_memory().cell(54, 23).character, 188);
    }
  }
}

TEST_F(RailBusSearchTest, ThreeAndFourRidesAreShownWhenTheSubwayIsAvoided) {
  struct Case {
    const char* from;
    const char* to;
    int rides;
    std::vector<Line> shown;
    const char* last_route;
  };
  const std::vector<Case> cases = {
      {"ash court",
       "elm court",
       3,
       {{1, 2, "BUS: Ash Court TO Elm Court"},
        {3, 4, "Go to: Ash Court bus stop"},
        {5, 2, "Take the No. 21 Cedar Court BUS"},
        {6, 4, "to Cedar Court"},
        {9, 2, "Take the No. 22 Dogwood Court BUS"},
        {10, 4, "to Dogwood Court"},
        {13, 2, "Take the No. 23 Elm Court BUS"},
        {14, 4, "to Elm Court"}},
       "23"},
      {"fir way",
       "juniper way",
       4,
       {{1, 2, "BUS: Fir Way TO Juniper Way"},
        {3, 4, "Go to: Fir Way bus stop"},
        {5, 2, "Take the No. 31 Grove Way BUS"},
        {6, 4, "to Grove Way"},
        {9, 2, "Take the No. 32 Holly Way BUS"},
        {10, 4, "to Holly Way"},
        {13, 2, "Take the No. 33 Iris Way BUS"},
        {14, 4, "to Iris Way"},
        {17, 2, "Take the No. 34 Juniper Way BUS"},
        {18, 4, "to Juniper Way"}},
       "34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    for (bool avoid : {false, true}) {
      load(long_network);
      options.ignore_subway = avoid;
      search(c.from, c.to);
      if (avoid) {
        EXPECT_EQ(rail_search.ride_limit, c.rides);
        EXPECT_TRUE(trip.rail_found);
        expect_lines(c.shown);
        EXPECT_EQ(trip.trip_bus_routes[1], c.last_route);
        // Nothing below the last ride.
        EXPECT_EQ(text_at(2, 4 * c.rides + 3, 20), std::string(20, ' '));
      } else {
        // Without avoiding the subway only one change is looked for.
        EXPECT_FALSE(trip.rail_shown);
        EXPECT_EQ(trip.best_cost, no_bus_cost);
        EXPECT_EQ(rail_search.ride_limit, 2);
      }
    }
  }
}

// --- The rider's options ------------------------------------------------------

TEST_F(RailBusSearchTest, EachOptionChangesTheRouteTaken) {
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* route;
  };
  const std::vector<Case> cases = {
      {"no options", [] {}, "C5"},
      {"no commuter rail", [] { options.no_commuter_rail = true; }, "D5"},
      {"a route ignored",
       [] {
         options.no_commuter_rail = true;
         options.ignored_route = "d5";
       },
       "D6"},
      {"a commuter rail line ignored", [] { options.ignored_route = "c5"; }, "D5"},
      {"an ignored route of blanks",
       [] {
         options.no_commuter_rail = true;
         options.ignored_route = "   ";
       },
       "D5"},
      {"evening",
       [] {
         options.no_commuter_rail = true;
         options.day_travel = false;
       },
       "D6"},
      {"short waits",
       [] {
         options.no_commuter_rail = true;
         options.short_wait = true;
       },
       "D6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(option_network);
    c.set();
    search("alpha road", "gamma road");
    EXPECT_TRUE(trip.rail_shown);
    EXPECT_EQ(trip.trip_bus_routes[1], c.route);
  }
}

TEST_F(RailBusSearchTest, TheExpressBusIsFilteredAsCommuterRail) {
  for (auto [from, to] : {std::pair{"express one", "express two"}, std::pair{"kappa lane", "rho lane"}}) {
    SCOPED_TRACE(from);
    load(std::string(from) == "kappa lane" ? change_network : direct_network);
    options.no_commuter_rail = true;
    search(from, to);
    EXPECT_FALSE(trip.rail_shown);
    EXPECT_EQ(trip.best_cost, no_bus_cost);
  }
}

TEST_F(RailBusSearchTest, RouteFilterReadsTheScheduleOfTheRoute) {
  load(option_network);
  const int c5 = record("alpha road", "C5");
  const int d5 = record("alpha road", "D5");
  const int d6 = record("alpha road", "D6");
  EXPECT_FALSE(route_excluded(c5));
  EXPECT_FALSE(route_excluded(d5));
  options.day_travel = false;
  EXPECT_TRUE(route_excluded(d5));
  EXPECT_FALSE(route_excluded(d6));
  EXPECT_FALSE(route_excluded(c5));  // no schedule: never left out for the evening
  options.day_travel = true;
  data_tables.schedule_count = 0;  // no schedules at all
  options.short_wait = true;
  EXPECT_FALSE(route_excluded(d5));
  EXPECT_FALSE(is_bus_record(c5));
  EXPECT_TRUE(is_bus_record(d5));
}

TEST_F(RailBusSearchTest, InnerStretchRuleNeedsTheRailCodes) {
  load(direct_network);
  const int one = record("rail one", "C4");
  const int two = record("rail two", "C4");
  const int three = record("rail three", "C4");
  EXPECT_FALSE(rail_ride_allowed(one, two));
  EXPECT_FALSE(rail_ride_allowed(two, one));
  EXPECT_TRUE(rail_ride_allowed(one, three));
  data_tables.route_stops[one].route = "c4";  // either case names the line
  data_tables.route_stops[two].route = "c4";
  EXPECT_FALSE(rail_ride_allowed(one, two));
  data_tables.rail_code_count = 0;  // no codes loaded: every ride is allowed
  EXPECT_TRUE(rail_ride_allowed(one, two));
}

// --- Keys ---------------------------------------------------------------------

TEST_F(RailBusSearchTest, OnlyF2CancelsATransferPass) {
  struct Case {
    const char* keys;
    bool cancelled;
  };
  for (const Case& c : {Case{"{Typeahead}{F2}", true}, Case{"{Typeahead}x", false}, Case{"{Typeahead}{F10}", false}}) {
    SCOPED_TRACE(c.keys);
    load(change_network, c.keys);
    options.ignore_subway = true;
    search("alpha road", "epsilon road");
    EXPECT_EQ(trip.request_cancelled, c.cancelled);
    EXPECT_EQ(trip.rail_found, !c.cancelled);
    EXPECT_EQ(trip.rail_shown, !c.cancelled);
    EXPECT_EQ(trip.no_subway_leg, !c.cancelled);
    EXPECT_TRUE(platform::keyboard_queue_empty());
  }
}

// --- The iterators of the bus transfer search ------------------------------------

// Route 1 of the sample: central, massachusetts avenue, dudley square, harvard
// (three of them subway stations); route 47 also stops at dudley square.
TEST_F(RailBusSearchTest, IteratorsWalkTheSubwayStopsAndTheRoutesOfAStop) {
  load(testing::sample_sources());
  const int dudley_1 = record("dudley square", "1");
  const int dudley_47 = record("dudley square", "47");
  trip.bus_legs[1] = static_cast<std::int16_t>(dudley_1);
  bool done = false;
  bool cancel = false;
  std::vector<std::string> stations;
  for (int n = 0; n < 10; ++n) {
    next_subway_stop_on_route(1, done, cancel);
    if (done) break;
    stations.push_back(stop_name_of(trip.bus_legs[2]).str());
  }
  EXPECT_TRUE(done);
  std::sort(stations.begin(), stations.end());
  EXPECT_EQ(stations, (std::vector<std::string>{"central", "harvard", "massachusetts avenue"}));
  EXPECT_EQ(trip.bus_legs[2], dudley_1);

  next_route_at_stop(1, done, cancel);
  EXPECT_FALSE(done);
  EXPECT_EQ(trip.bus_legs[1], dudley_47);
  EXPECT_EQ(trip.bus_legs[2], 0);
  next_route_at_stop(1, done, cancel);
  EXPECT_TRUE(done);
  EXPECT_EQ(trip.bus_legs[1], dudley_47);
  EXPECT_FALSE(cancel);

  // From a station itself the walk is over at once, unless the subway is avoided.
  const int harvard = record("harvard", "1");
  trip.bus_legs[3] = static_cast<std::int16_t>(harvard);
  trip.bus_legs[4] = 0;
  next_subway_stop_on_route(3, done, cancel);
  EXPECT_TRUE(done);
  options.ignore_subway = true;
  trip.bus_legs[4] = 0;
  next_subway_stop_on_route(3, done, cancel);
  EXPECT_FALSE(done);
  EXPECT_NE(trip.bus_legs[4], harvard);
  EXPECT_EQ(data_tables.route_stops[trip.bus_legs[4]].subway, 1);
}

TEST_F(RailBusSearchTest, IteratorsTakeF2AndF10) {
  struct Case {
    const char* keys;
    bool cancel;
    bool ends;
  };
  for (const Case& c : {Case{"{Typeahead}{F2}", true, false}, Case{"{Typeahead}q", false, false},
                        Case{"{Typeahead}{F10}", false, true}}) {
    for (int iterator = 0; iterator < 2; ++iterator) {
      SCOPED_TRACE(std::string(c.keys) + (iterator == 0 ? " next route" : " next station"));
      load(testing::sample_sources(), c.keys);
      trip.bus_legs[1] = static_cast<std::int16_t>(record("dudley square", "1"));
      bool done = false;
      bool cancel = false;
      auto step = [&] {
        if (iterator == 0) {
          next_route_at_stop(1, done, cancel);
        } else {
          next_subway_stop_on_route(1, done, cancel);
        }
      };
      if (c.ends) {
        try {
          step();
          ADD_FAILURE() << "the program did not end";
        } catch (const platform::ProgramEnd& end) {
          EXPECT_EQ(end.code, 0);
          EXPECT_EQ(end.report, "");
        }
      } else {
        step();
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_FALSE(done);
      }
      EXPECT_TRUE(platform::keyboard_queue_empty());
    }
  }
}

// --- Corrupt data ---------------------------------------------------------------

// Brookline street (route 47) and readville (C1) never meet, so every pass of
// the search walks every route to its end.
TEST_F(RailBusSearchTest, CorruptRouteLinksStillEndEveryWalk) {
  struct Case {
    const char* what;
    std::function<void()> corrupt;
  };
  auto link = [](int from, int to) { data_tables.route_stops[from].route_link = static_cast<std::int16_t>(to); };
  auto r = [](const char* name, const char* route) { return RailBusSearchTest::record(name, route); };
  const std::vector<Case> cases = {
      {"a link of 0", [&] { link(r("central", "47"), 0); }},
      {"a negative link", [&] { link(r("dudley square", "1"), -7); }},
      {"a link to the marker", [&] { link(r("brookline street", "47"), data_tables.route_stop_count + 1); }},
      {"a link beyond the table", [&] { link(r("readville", "C1"), 32000); }},
      {"cycles that never come back",
       [&] {
         link(r("dudley square", "1"), r("harvard", "1"));
         link(r("harvard", "1"), r("massachusetts avenue", "1"));
         link(r("massachusetts avenue", "1"), r("harvard", "1"));
         link(r("brookline street", "47"), r("central", "47"));
         link(r("central", "47"), r("dudley square", "47"));
         link(r("dudley square", "47"), r("central", "47"));
         link(r("readville", "C1"), r("readville", "C1"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(testing::sample_sources());
    c.corrupt();
    options.ignore_subway = true;  // every pass runs while nothing is found
    EXPECT_NO_THROW(search("brookline street", "readville"));
    EXPECT_FALSE(trip.rail_found);
    EXPECT_EQ(rail_search.ride_limit, 4);

    // The stations along route 1 from dudley square, and along 47 from
    // brookline street: each walk reports done within one call per record.
    for (auto [k, from] : {std::pair{1, r("dudley square", "1")}, std::pair{3, r("brookline street", "47")}}) {
      trip.bus_legs[k] = static_cast<std::int16_t>(from);
      trip.bus_legs[k + 1] = 0;
      bool done = false;
      bool cancel = false;
      int calls = 0;
      while (!done && calls < 10000) {
        EXPECT_NO_THROW(next_subway_stop_on_route(k, done, cancel));
        ++calls;
      }
      EXPECT_TRUE(done);
      EXPECT_LE(calls, data_tables.route_stop_count + 1);
    }
  }
}

}  // namespace
}  // namespace zolk

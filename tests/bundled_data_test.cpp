// The bundled Boston data (data/boston): it builds with zolkdata's own code,
// passes every check, and holds what a rider relies on: real routes between
// their real ends, an area for every stop, points served by stops that exist,
// commuter rail lines counted from Boston with their inner stretches, and
// schedules that make the rider's options matter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/rail_bus_search.h"
#include "common/record_order.h"
#include "common/records.h"
#include "common/rider_options.h"
#include "common/subway_tables.h"
#include "platform/test_folder.h"
#include "tests/fixture.h"
#include "tools/data_check.h"
#include "tools/data_source.h"

namespace zolk {
namespace {

// The source tree comes from the environment, as CTest gives it to every test.
std::string boston_sources() {
  const char* root = std::getenv("ZOLK_SOURCE");
  if (root == nullptr || *root == '\0') {
    ADD_FAILURE() << "ZOLK_SOURCE is not set: run the tests through ctest";
    return "/nonexistent";
  }
  return std::string(root) + "/data/boston";
}

bool is_rail(const std::string& route) { return !route.empty() && route[0] == 'C' && route != "C10"; }
bool is_station(const std::string& name) {
  int line = 0;
  int position = 0;
  return find_highest_station(name, line, position);
}

// One stop of a route as built.
struct Stop {
  std::string name;
  int place = 0;
  char end_mark = 0;
  int record = 0;  // 1-based, in the order of "ralph.drv"
};

class BundledData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fill_subway_tables(2, 4, 6, 9);
    read_source_dir(boston_sources(), sources_, errors_);
    build_data_set(sources_, data_, errors_);
    for (std::size_t i = 0; i < data_.route_stops.size(); ++i) {
      const RouteStopRecord& record = data_.route_stops[i];
      Stop stop{route_stop_name(record, data_.stop_names).str(), record.place, record.end_mark, static_cast<int>(i + 1)};
      routes_[record.route.str()].push_back(stop);
      routes_at_[stop.name].insert(record.route.str());
    }
    for (auto& [route, stops] : routes_)
      std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.place < b.place; });
  }

  static std::string errors_text() {
    std::string text;
    for (const auto& error : errors_) text += "\n  " + describe(error);
    return text;
  }

  // True when some bus route (express bus C10 included) stops there.
  static bool served_by_bus(const std::string& name) {
    for (const auto& route : routes_at_[name])
      if (!is_rail(route)) return true;
    return false;
  }

  static SourceFiles sources_;
  static std::vector<SourceError> errors_;
  static DataSet data_;
  static std::map<std::string, std::vector<Stop>> routes_;        // in place order
  static std::map<std::string, std::set<std::string>> routes_at_;  // by stop name
};

SourceFiles BundledData::sources_;
std::vector<SourceError> BundledData::errors_;
DataSet BundledData::data_;
std::map<std::string, std::vector<Stop>> BundledData::routes_;
std::map<std::string, std::set<std::string>> BundledData::routes_at_;

TEST_F(BundledData, BuildsWithoutErrorsAndPassesEveryCheck) {
  ASSERT_FALSE(sources_.empty()) << "no sources read from " << boston_sources();
  ASSERT_TRUE(errors_.empty()) << errors_text();

  std::string dir = testing::make_fixture_dir(sources_);
  ASSERT_FALSE(dir.empty());
  std::string problems;
  for (const auto& problem : check_data_dir(dir)) problems += "\n  " + describe(problem);
  testing::remove_fixture_dir(dir);
  EXPECT_TRUE(problems.empty()) << problems;
}

TEST_F(BundledData, HoldsEnoughRoutesAndLeavesRoomToGrow) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  int bus_routes = 0;
  for (const auto& [route, stops] : routes_) bus_routes += route[0] != 'C';
  EXPECT_GE(bus_routes, 50);
  for (int n = 1; n <= 17; ++n) EXPECT_EQ(routes_.count("C" + std::to_string(n)), 1u) << "C" << n;
  // The database manager takes no new stop at 999 records, and the area file
  // holds 1000: the bundled set leaves room for the maintainer's additions.
  EXPECT_LT(data_.route_stops.size(), 950u);
  EXPECT_EQ(data_.stop_areas.size(), data_.route_stops.size());
}

TEST_F(BundledData, EveryRouteRunsFromOneStartToOneFarEnd) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  for (const auto& [route, stops] : routes_) {
    SCOPED_TRACE("route " + route);
    int starts = 0;
    int far_ends = 0;
    for (const Stop& stop : stops) {
      starts += stop.end_mark == 's';
      far_ends += stop.end_mark == 'e';
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(far_ends, 1);
    ASSERT_GE(stops.size(), 2u);
    // The planner tells the direction of a ride by place: the start end has
    // the lowest, the far end the highest, and no two stops share one.
    EXPECT_EQ(stops.front().end_mark, 's');
    EXPECT_EQ(stops.back().end_mark, 'e');
    for (std::size_t i = 1; i < stops.size(); ++i) EXPECT_LT(stops[i - 1].place, stops[i].place);
    if (route[0] != 'C') {
      EXPECT_GE(stops.size(), 8u);
      EXPECT_LE(stops.size(), 25u);
    }
  }
}

TEST_F(BundledData, EveryStopHasAnAreaAndCity) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  std::map<std::string, std::pair<int, int>> area_of;
  for (std::size_t i = 0; i < data_.route_stops.size(); ++i) {
    std::string name = route_stop_name(data_.route_stops[i], data_.stop_names).str();
    const StopAreaRecord& area = data_.stop_areas[i];
    SCOPED_TRACE("stop " + name);
    EXPECT_GE(area.area, 1);
    EXPECT_LE(area.area, area_count);
    EXPECT_GE(area.city, 1);
    EXPECT_LE(area.city, city_count(area.area));
    auto [known, fresh] = area_of.emplace(name, std::pair<int, int>{area.area, area.city});
    if (!fresh) {
      EXPECT_EQ(known->second, (std::pair<int, int>{area.area, area.city}));
    }
  }
}

TEST_F(BundledData, EveryPointIsServedByAStationOrStopOfTheData) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  EXPECT_GE(data_.points.size(), 200u);
  std::set<std::string> names;
  for (const PointRecord& point : data_.points) {
    std::string name = point.name.str();
    std::string stop = point.stop_name.str();
    SCOPED_TRACE("point " + name);
    EXPECT_TRUE(names.insert(name).second);
    EXPECT_TRUE(stop == auditorium_stop || is_station(stop) || routes_at_.count(stop) == 1) << "served by " << stop;
    EXPECT_FALSE(is_station(name));
    EXPECT_EQ(routes_at_.count(name), 0u);
    EXPECT_NE(point.blurb.view(), ".");
  }
}

struct KnownRoute {
  const char* route;
  const char* start;
  const char* far_end;
  std::vector<std::string> on_the_way;  // in this order between the ends
  std::vector<std::string> not_by = {};  // places the route did not serve in spring 1995
};

TEST_F(BundledData, RealRoutesServeThePlacesTheyAreKnownFor) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  const std::vector<KnownRoute> known = {
      {"1", "harvard", "dudley square", {"central", "symphony", "massachusetts avenue"}},
      {"23", "ashmont", "ruggles", {"codman square", "grove hall", "dudley square"}},
      {"28", "mattapan", "ruggles", {"franklin park", "grove hall", "dudley square"}},
      {"39", "forest hills", "back bay", {"heath street", "brigham circle", "museum", "copley"}},
      {"57", "watertown square", "kenmore", {"newton corner", "oak square", "brighton center"}},
      {"66", "harvard", "dudley square", {"harvard avenue", "coolidge corner", "brookline village", "brigham circle"}},
      {"71", "watertown square", "harvard", {"mount auburn hospital"}},
      {"73", "waverley square", "harvard", {"cushing square", "mount auburn hospital"}},
      {"77", "arlington heights", "harvard", {"arlington center", "porter"}},
      {"86", "sullivan square", "reservoir", {"union square", "harvard", "brighton center", "cleveland circle"}},
      {"111", "woodlawn", "haymarket", {"bellingham square", "chelsea square"}},
      // From 1982 to 1998 the Chelsea Street bridge was closed: the East Boston
      // routes from Revere and Chelsea crossed by the Meridian Street bridge.
      {"112", "wellington", "maverick", {"everett square", "bellingham square", "meridian & condor street",
       "central square east boston"}, {"day square", "wood island"}},
      {"116", "wonderland", "maverick", {"revere center", "bellingham square", "meridian & condor street",
       "central square east boston"}, {"bell circle", "day square"}},
      {"117", "wonderland", "maverick", {"revere center", "bellingham square", "meridian & condor street",
       "central square east boston"}, {"bell circle", "day square"}},
      {"62", "bedford va hospital", "alewife", {"lexington center", "arlington heights", "park avenue & route 2"},
       {"arlington center", "mass ave & lake street"}},
      {"C1", "north station", "fitchburg", {"porter", "waltham", "concord"}},
      {"C7", "south station", "needham heights", {"back bay", "forest hills", "roslindale village", "west roxbury"}},
      {"C10", "waltham", "federal & franklin", {"watertown square", "newton corner", "copley"}},
      {"C17", "south station", "readville", {"uphams corner", "morton street"}},
  };
  for (const KnownRoute& want : known) {
    SCOPED_TRACE(std::string("route ") + want.route);
    auto found = routes_.find(want.route);
    ASSERT_NE(found, routes_.end());
    const std::vector<Stop>& stops = found->second;
    EXPECT_EQ(stops.front().name, want.start);
    EXPECT_EQ(stops.back().name, want.far_end);
    auto from = stops.begin();
    for (const std::string& name : want.on_the_way) {
      auto at = std::find_if(from, stops.end(), [&](const Stop& stop) { return stop.name == name; });
      EXPECT_NE(at, stops.end()) << name << " missing, or out of order";
      if (at != stops.end()) from = at;
    }
    for (const std::string& name : want.not_by)
      EXPECT_TRUE(std::none_of(stops.begin(), stops.end(), [&](const Stop& stop) { return stop.name == name; }))
          << name;
  }
}

// Stops in the neighbourhoods they are in, and points served by the stop
// nearest them.
TEST_F(BundledData, PlacesAreWhereTheyAre) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  struct Neighbourhood {
    const char* stop;
    const char* city;
  };
  const Neighbourhood neighbourhoods[] = {
      {"college & boston avenue", "North Outer"},  // Medford, at Tufts
      {"bellingham square", "North Outer"},        // Chelsea
      {"meridian & condor street", "East Boston"},
      {"revere center", "Revere"},
      {"arlington heights", "West Outer"},
      {"highland & central street", "Somerville"},
  };
  for (const Neighbourhood& n : neighbourhoods) {
    SCOPED_TRACE(n.stop);
    bool met = false;
    for (std::size_t i = 0; i < data_.route_stops.size(); ++i) {
      if (route_stop_name(data_.route_stops[i], data_.stop_names) != n.stop) continue;
      met = true;
      EXPECT_EQ(city_name(data_.stop_areas[i].area, data_.stop_areas[i].city), n.city);
    }
    EXPECT_TRUE(met);
  }
  struct Served {
    const char* point;
    std::set<std::string> stops;  // any of these
  };
  const Served served[] = {
      {"somerville hospital", {"highland & central street", "highland & cedar street"}},  // by Tower Street
      {"st johns seminary", {"boston college"}},                                           // on Lake Street
      {"harvard botanical museum", {"harvard"}},                                           // the glass flowers
      {"tufts university", {"college & boston avenue"}},
      {"fenway park", {"kenmore"}},
  };
  for (const Served& want : served) {
    SCOPED_TRACE(want.point);
    auto point = std::find_if(data_.points.begin(), data_.points.end(),
                              [&](const PointRecord& p) { return p.name == want.point; });
    ASSERT_NE(point, data_.points.end());
    EXPECT_EQ(want.stops.count(point->stop_name.str()), 1u) << point->stop_name.str();
  }
  auto glass_flowers = std::find_if(data_.points.begin(), data_.points.end(), [](const PointRecord& p) {
    return p.blurb.view().find("glass flowers") != std::string_view::npos;
  });
  ASSERT_NE(glass_flowers, data_.points.end());
  EXPECT_EQ(glass_flowers->name, "harvard botanical museum");
}

// The bus transfer search reaches the subway from a stop through its routes:
// every route touches a station, or shares a stop with a route that does.
TEST_F(BundledData, EveryRouteReachesTheSubwayDirectlyOrThroughAnotherRoute) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  std::set<std::string> at_station;
  for (const auto& [route, stops] : routes_)
    for (const Stop& stop : stops)
      if (is_station(stop.name)) at_station.insert(route);
  for (const auto& [route, stops] : routes_) {
    bool reaches = at_station.count(route) == 1;
    for (const Stop& stop : stops)
      for (const auto& other : routes_at_[stop.name]) reaches = reaches || at_station.count(other) == 1;
    EXPECT_TRUE(reaches) << "route " << route;
  }
}

// Commuter rail lines count their places from the Boston terminal outward, so
// that a line's inner stretch (places 1 to its limit) is its stations nearest
// the city, each one a subway station or a bus stop.
TEST_F(BundledData, CommuterRailIsCountedFromBostonAndItsInnerStretchesAreServedOtherwise) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  std::string dir = testing::make_fixture_dir(sources_);
  ASSERT_FALSE(dir.empty());
  {
    platform::testing::InFolder in(dir);
    ASSERT_TRUE(in.entered());
    load_data_files();
    ASSERT_EQ(data_tables.route_stop_count, static_cast<int>(data_.route_stops.size()));
    ASSERT_EQ(data_tables.rail_code_count, rail_code_capacity);
    for (int n = 1; n <= rail_code_capacity; ++n) {
      std::string code = data_tables.rail_codes[n].str();
      int limit = data_tables.rail_inner_limit[n];
      SCOPED_TRACE(code + " inner limit " + std::to_string(limit));
      if (code == "C10") continue;  // the express bus
      const std::vector<Stop>& stops = routes_[code];
      ASSERT_FALSE(stops.empty());
      EXPECT_TRUE(stops.front().name == "north station" || stops.front().name == "south station");
      for (std::size_t i = 0; i < stops.size(); ++i) EXPECT_EQ(stops[i].place, static_cast<int>(i + 1));
      if (limit == 0) continue;
      ASSERT_GT(static_cast<int>(stops.size()), limit);
      for (int place = 1; place <= limit; ++place) {
        const std::string& name = stops[place - 1].name;
        EXPECT_TRUE(is_station(name) || served_by_bus(name)) << name << " is reached only by train";
      }
      // The planner's own rule on these records: a ride wholly inside the
      // stretch is left to the subway and the buses, one leaving it is not.
      EXPECT_FALSE(rail_ride_allowed(stops[0].record, stops[limit - 1].record));
      EXPECT_FALSE(rail_ride_allowed(stops[limit - 1].record, stops[0].record));
      EXPECT_TRUE(rail_ride_allowed(stops[0].record, stops[limit].record));
      EXPECT_TRUE(rail_ride_allowed(stops[limit].record, stops[limit - 1].record));
    }
    data_tables.stop_names.close_after_reading();
  }
  testing::remove_fixture_dir(dir);
}

// The schedules give the rider's options something to do: at night routes
// without evening service drop out, with "short wait" the long headways do,
// and plenty of routes stay either way.
TEST_F(BundledData, SchedulesMakeTheRidersOptionsMatter) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  EXPECT_EQ(data_.schedules.size(), routes_.size()) << "every route has a schedule";
  std::string dir = testing::make_fixture_dir(sources_);
  ASSERT_FALSE(dir.empty());
  {
    platform::testing::InFolder in(dir);
    ASSERT_TRUE(in.entered());
    load_data_files();
    auto excluded_routes = [](bool day_travel, bool short_wait) {
      reset_rider_options();
      options.day_travel = day_travel;
      options.short_wait = short_wait;
      std::set<std::string> excluded;
      for (const auto& [route, stops] : routes_)
        if (route_excluded(stops.front().record)) excluded.insert(route);
      reset_rider_options();
      return excluded;
    };
    EXPECT_TRUE(excluded_routes(true, false).empty());
    std::set<std::string> at_night = excluded_routes(false, false);
    std::set<std::string> short_waits = excluded_routes(true, true);
    EXPECT_GE(at_night.size(), 5u);
    EXPECT_GE(short_waits.size(), 5u);
    EXPECT_GE(routes_.size() - at_night.size(), 40u);
    EXPECT_GE(routes_.size() - short_waits.size(), 30u);
    // Known cases: the Dorchester Avenue bus and the Bedford bus run by day
    // only; Mass. Ave. and Huntington Ave. run late and often.
    EXPECT_EQ(at_night.count("18"), 1u);
    EXPECT_EQ(at_night.count("62"), 1u);
    EXPECT_EQ(short_waits.count("62"), 1u);
    for (const char* busy : {"1", "39", "57", "66", "77"}) {
      EXPECT_EQ(at_night.count(busy), 0u) << busy;
      EXPECT_EQ(short_waits.count(busy), 0u) << busy;
    }
    data_tables.stop_names.close_after_reading();
  }
  testing::remove_fixture_dir(dir);
}

TEST_F(BundledData, TimetablePagesForBusyRoutesCommuterRailAndTheHiddenCode) {
  ASSERT_TRUE(errors_.empty()) << errors_text();
  std::map<std::string, const TimetablePage*> pages;
  for (const TimetableKey& key : data_.timetable_keys) {
    ASSERT_GE(key.page, 1);
    ASSERT_LE(key.page, static_cast<int>(data_.timetable_pages.size()));
    pages[key.key.str()] = &data_.timetable_pages[key.page - 1];
  }
  for (const char* key : {"c1", "c1y", "qv", "qvy"}) EXPECT_EQ(pages.count(key), 1u) << key;
  int first_pages = 0;
  int second_pages = 0;
  for (const auto& [key, page] : pages) {
    SCOPED_TRACE("page " + key);
    if (key.rfind("c1", 0) == 0 || key.rfind("qv", 0) == 0) continue;
    bool second = key.back() == 'y';
    std::string route = second ? key.substr(0, key.size() - 1) : key;
    std::string designation = route;
    for (char& c : designation) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(routes_.count(designation), 1u) << "no route " << designation;
    // A second page is shown only after a first one.
    if (second) {
      EXPECT_EQ(pages.count(route), 1u);
    }
    (second ? second_pages : first_pages) += 1;
    // The planner writes the route's end stops over line 1 from column 30.
    EXPECT_LE(page->lines[1].size(), 29u);
  }
  EXPECT_GE(first_pages, 10);
  EXPECT_GE(second_pages, 5);

  // Commuter rail and hidden pages get a blinking "Enter" at column 30 of line 1.
  for (const char* key : {"c1", "c1y", "qv", "qvy"}) {
    if (pages.count(key) == 0) continue;
    TimetablePage page = *pages[key];
    if (key[0] == 'q') reveal_timetable_page(page);
    std::string first = page.lines[1].str();
    std::string under_enter = first.size() < 30 ? std::string() : first.substr(29, 5);
    EXPECT_EQ(under_enter.find_first_not_of(' '), std::string::npos) << key << ": " << first;
    // Stored shifted, the hidden pages read as plain text once shifted back.
    for (int line = 1; line <= timetable_page_lines; ++line)
      for (char c : page.lines[line].view()) EXPECT_GE(static_cast<unsigned char>(c), 32) << key << " line " << line;
  }
}

}  // namespace
}  // namespace zolk

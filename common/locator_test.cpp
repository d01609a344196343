// The place locator and the stop access under it, on a small network.
#include "common/locator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/lookup_scope.h"
#include "common/run_mode.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "platform/console.h"
#include "platform/scripted_backend.h"
#include "platform/screen_memory.h"
#include "platform/screen_print.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

// Brighton center is on three routes, so its name forms a run of three stop records, while
// waverley square is on the 57 alone. Kenmore is both a subway station and a bus stop here. The
// two filler names are 30 characters long and sit on either side of the limit for adding "
// square": 23 + 7 = 30 still fits a name, 24 + 7 does not.
testing::FixtureSources network() {
  return {
      {"routes/57.txt",
       "kenmore | Central\n"
       "Brighton Center | Allston Brighton\n"
       "Waverley Square | Belmont\n"},
      {"routes/64.txt",
       "Brighton Center | Allston Brighton\n"
       "Coolidge Corner Street | Brookline\n"},
      {"routes/86.txt",
       "Davis Square | Somerville\n"
       "Brighton Center | Allston Brighton\n"
       "aaaaaaaaaaaaaaaaaaaaaaa square | Brookline\n"
       "bbbbbbbbbbbbbbbbbbbbbbbb squar | Brookline\n"},
      {"points.txt",
       "Fenway Park | kenmore | Home of the Red Sox\n"
       "Berklee Performance Center | auditorium | Concerts\n"
       "Museum of Fine Arts | museum | Paintings\n"},
  };
}

class LocatorTest : public ::testing::Test {
 protected:
  // The lookups read and write the global trip state, so it is cleared here; a bus stop flag or
  // bus_legs_ready left by an earlier test would change what locate_place does.
  void SetUp() override {
    ASSERT_TRUE(network_.load(network()));
    trip = TripState{};
  }
  // Runs after each test, whether or not it called use_script, so that no platform backend carries
  // over into the next one.
  void TearDown() override {
    network_.unload();
    platform::install_backend(nullptr);
  }
  static void use_script(const char* text) { testing::use_key_script(text); }

  // The outcome of the last round only. A point of interest sets found in its own round, but the
  // next round overwrites it with what the serving stop's name gives.
  struct Located {
    std::string name;
    bool found = false;
    int line = 0, position = 0;
    int rounds = 0;
  };
  // As the planning pass asks: again and look_for_stop set, repeated while again.
  static Located locate(const char* typed, int first_line, int lines) {
    Located result;
    Name name = typed;
    bool look_for_stop = true;
    // Setting again beforehand lets the loop make its first lookup. The limit of 10 rounds stops a
    // test from hanging if two points name each other.
    PlaceFound place;
    place.again = true;
    while (place.again && result.rounds < 10) {
      ++result.rounds;
      // The name and look_for_stop carry over between rounds: the name may have been replaced, and
      // a cleared flag limits the next round to the station scan. End 0 makes a stop land in
      // trip.start_stop.
      place = locate_place(name, first_line, lines, look_for_stop, 0);
    }
    result.found = place.found;
    result.line = place.line;
    result.position = place.position;
    result.name = name.str();
    return result;
  }

  testing::LoadedNetwork network_;
};

// One typed name and its expected result. The station and bus_stop flags are independent, as a
// name can be both, either or neither; line and position are compared only when station is set, so
// the other rows carry zeros.
struct PlaceCase {
  const char* typed;
  int first_line, lines;
  const char* name;  // what the name becomes
  bool station;      // found as a subway station (line, position)
  int line, position;
  bool bus_stop;     // found among the stops
};

class LocatePlace : public LocatorTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LocatePlace, FindsWhatTheRiderMeant) {
  const PlaceCase& c = GetParam();
  Located got = locate(c.typed, c.first_line, c.lines);
  EXPECT_EQ(got.name, c.name);
  // Found reports a station, not a bus stop: a name that is only a stop ends with found false and
  // is seen through the trip state instead.
  EXPECT_EQ(got.found, c.station);
  if (c.station) {
    EXPECT_EQ(got.line, c.line);
    EXPECT_EQ(got.position, c.position);
  }
  EXPECT_EQ(trip.start_is_bus_stop, c.bus_stop);
  if (c.bus_stop) {
    // The recorded index must lead back to the settled name, which shows that the name and the
    // trip state were changed together.
    EXPECT_EQ(stop_name_of(trip.start_stop).str(), c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocatePlace,
    ::testing::Values(PlaceCase{"park street station", 1, 8, "park street", true, 1, 6, false},
                      PlaceCase{"north station", 1, 8, "north station", true, 1, 3, false},
                      PlaceCase{"north station", 5, 8, "north station", true, 7, 6, false},
                      PlaceCase{"south station", 5, 1, "south station", true, 5, 10, false},
                      // A station that a bus serves is found among the stops too.
                      PlaceCase{"kenmore", 1, 8, "kenmore", true, 2, 11, true},
                      PlaceCase{"heath street", 3, 8, "heath street", true, 1, 19, false},
                      PlaceCase{"bu east", 3, 8, "bu east", true, 2, 13, false},
                      PlaceCase{"park", 1, 8, "park street", true, 1, 6, false},
                      PlaceCase{"arborway", 1, 8, "forest hills", true, 7, 19, false},
                      PlaceCase{"auditorium", 1, 8, "hynes convention ctr/ica", true, 2, 10, false},
                      PlaceCase{"coolidge corner st.", 1, 8, "coolidge corner street", false, 0, 0, true},
                      // The stop lookup runs after the station scan: with a stop "davis square"
                      // in the data, "davis" becomes that stop.
                      PlaceCase{"davis", 1, 8, "davis square", true, 5, 2, true},
                      PlaceCase{"harvard", 1, 8, "harvard", true, 5, 4, false},
                      PlaceCase{"davis square", 1, 8, "davis square", false, 0, 0, true},
                      PlaceCase{"waverley", 1, 8, "waverley square", false, 0, 0, true},
                      PlaceCase{"aaaaaaaaaaaaaaaaaaaaaaa", 1, 8, "aaaaaaaaaaaaaaaaaaaaaaa square", false, 0, 0, true},
                      // 24 characters never get " square"; the prefix lookup finds the stop instead.
                      PlaceCase{"bbbbbbbbbbbbbbbbbbbbbbbb", 1, 8, "bbbbbbbbbbbbbbbbbbbbbbbb squar", false, 0, 0, true},
                      PlaceCase{"brighton cent", 1, 8, "brighton center", false, 0, 0, true},
                      PlaceCase{"fenway park", 1, 8, "kenmore", true, 2, 11, true},
                      PlaceCase{"berklee", 1, 8, "hynes convention ctr/ica", true, 2, 10, false},
                      PlaceCase{"museum of fine", 1, 8, "museum", true, 1, 13, false},
                      PlaceCase{"berklee performance center", 1, 8, "hynes convention ctr/ica", true, 2, 10, false},
                      PlaceCase{"harvard sq", 1, 8, "harvard sq", false, 0, 0, false},
                      PlaceCase{"nowhere at all", 1, 8, "nowhere at all", false, 0, 0, false}));

// Round 1 finds no whole match, then takes the point whose name begins with "berklee" and replaces
// the name with "auditorium". Round 2 rewrites that to the hynes station and matches it. The
// second round leaves last_point alone, so the place screen can still show the point.
TEST_F(LocatorTest, KeepsThePointFoundLast) {
  Located got = locate("berklee", 1, 8);
  EXPECT_EQ(got.rounds, 2);
  EXPECT_EQ(last_point.name, "berklee performance center");
  EXPECT_EQ(last_point.blurb, "concerts");
}

// A single call, to see the state between rounds. The stop is already recorded when again is set,
// so look_for_stop is cleared and a second round would only scan the stations. End 1 must fill the
// destination and leave the start untouched.
TEST_F(LocatorTest, APrefixStopAsksToLookAgain) {
  Name name = "brighton cent";
  bool look_for_stop = true;
  PlaceFound place = locate_place(name, 1, 8, look_for_stop, 1);
  EXPECT_TRUE(place.again);
  EXPECT_FALSE(look_for_stop);
  EXPECT_TRUE(trip.dest_is_bus_stop);
  EXPECT_FALSE(trip.start_is_bus_stop);
  EXPECT_EQ(name, "brighton center");
}

// With bus_legs_ready set, locate_place returns straight after the station scan. The stop davis
// square exists in this network, yet it must be neither found nor recorded.
TEST_F(LocatorTest, OnlyStationsCountOnceTheBusLegsAreChosen) {
  trip.bus_legs_ready = true;
  Located got = locate("davis square", 1, 8);
  EXPECT_FALSE(got.found);
  EXPECT_FALSE(trip.start_is_bus_stop);
  EXPECT_EQ(got.rounds, 1);
}

// Inside a scope the cost estimates' station scans come from kept answers and
// each name's positions on the lines; every answer, and every row of single-line
// answers, must be what the plain scan outside a scope gives.
TEST_F(LocatorTest, AScopeAnswersStationScansAsThePlainScanDoes) {
  trip.bus_legs_ready = true;
  // The first five names cover a special name, a street suffix with a dot, a bus stop that is no
  // station, an unknown name and a dropped " station". The station names added below reach each
  // position on each line.
  std::vector<std::string> names = {"park", "copley st.", "davis square", "no such place", "kenmore station"};
  for (int line = 1; line <= line_count; ++line)
    for (int p = 1; p <= subway.line_length[line]; ++p) names.push_back(subway.station_names[line][p].str());
  // Line and position count even when nothing is found: a failed scan leaves the last line scanned
  // and its length, and the kept answers must reproduce that too.
  struct Answer {
    std::string name;
    int line, position;
    bool found;
    bool operator==(const Answer&) const = default;
  };
  auto ask = [](const std::string& typed, int first_line, int lines) {
    Name name = typed;
    bool look_for_stop = false;
    PlaceFound place = locate_place(name, first_line, lines, look_for_stop, 1);
    return Answer{name.str(), place.line, place.position, place.found};
  };
  // These answers are gathered before the scope opens, so locate_place takes its plain path; the
  // same calls made inside the scope go through the kept answers.
  std::vector<Answer> plain;
  for (const auto& n : names)
    for (int first = 1; first <= line_count; ++first)
      for (int lines : {1, line_count}) plain.push_back(ask(n, first, lines));

  LookupScope request;
  // Steps through the plain answers in the order they were stored: name, then first line, then one
  // line or all. Changing the nesting of one set of loops without the other would compare
  // unrelated answers.
  std::size_t k = 0;
  for (const auto& n : names) {
    // The row is asked for end 0 and the single lookups for end 1, so each end remembers its own
    // last name while both share one entry. The row pointer stays usable during the later lookups
    // because map entries do not move.
    const PlaceFound* row = station_scan_row(Name(n), 0);
    // Only a name that no lookup rewrites has a row.
    EXPECT_EQ(row != nullptr, ask(n, 1, 1).name == n) << n;
    for (int first = 1; first <= line_count; ++first) {
      for (int lines : {1, line_count}) {
        EXPECT_EQ(ask(n, first, lines), plain[k]) << n << " from line " << first << " over " << lines;
        if (row != nullptr && lines == 1) {
          const Answer& want = plain[k];
          EXPECT_EQ((Answer{n, row[first].line, row[first].position, row[first].found}), want) << n << " line " << first;
        }
        ++k;
      }
    }
  }
}

// Both a whole name and a beginning must land on the first of the three brighton center records:
// index - 1 has another name, index + 2 is still in the run, and its group entry points back to
// index.
TEST_F(LocatorTest, FindStopLandsOnTheFirstRecordOfTheRun) {
  for (bool exact : {true, false}) {
    std::int16_t index = 0;
    bool found = false;
    find_stop(exact ? "brighton center" : "brighton", index, found, exact);
    ASSERT_TRUE(found);
    EXPECT_EQ(stop_name_of(index), "brighton center");
    EXPECT_NE(stop_name_of(index - 1), "brighton center");
    EXPECT_EQ(stop_name_of(index + 2), "brighton center");
    EXPECT_EQ(data_tables.stop_group_first[index + 2], index);
  }
  std::int16_t index = 0;
  // Starts as true so that the check passes only if find_stop itself clears it on a miss.
  bool found = true;
  find_stop("zzz", index, found, true);
  EXPECT_FALSE(found);
}

// The name must match a station as stored: "park" is refused although locate_place would turn it
// into park street, since that rewrite is not part of this check.
TEST_F(LocatorTest, SubwayStationsOfAnyLine) {
  for (const char* name : {"kenmore", "lechmere", "heath street", "bowdoin", "mattapan", "park street"})
    EXPECT_TRUE(is_subway_station(name)) << name;
  for (const char* name : {"davis square", "park", "", "kenmore square"}) EXPECT_FALSE(is_subway_station(name)) << name;
}

TEST_F(LocatorTest, DirectionTerminalOfARide) {
  std::int16_t brighton = 0, waverley = 0;
  bool found = false;
  find_stop("brighton center", brighton, found, true);
  find_stop("waverley square", waverley, found, true);
  // The 57 record of brighton center is the first of its run (routes in order).
  while (data_tables.route_stops[brighton].route != "57") ++brighton;
  // Route 57 runs kenmore, brighton center, waverley square. Riding from the second stop to the
  // third heads for waverley square, and the opposite ride heads for kenmore. Both indexes must be
  // records of the same route, hence the step to the 57 record above.
  EXPECT_EQ(direction_terminal_name(brighton, waverley), "waverley square");
  EXPECT_EQ(direction_terminal_name(waverley, brighton), "kenmore");
  // Equal places ride toward the far end.
  EXPECT_EQ(direction_terminal_name(brighton, brighton), "waverley square");
}

// The same missing file has two outcomes: reading one name directly gives a one-character result,
// while a search that needs the names ends the program through ProgramEnd.
TEST_F(LocatorTest, AMissingStopNameFileDuringASearchEndsWithTheReport) {
  ASSERT_EQ(std::remove("cramdon.drv"), 0);
  EXPECT_EQ(stop_name_of(1).view().size(), 1u);  // a single blank, or a station's name
  use_script("x");
  try {
    std::int16_t index = 0;
    bool found = false;
    find_stop("davis square", index, found, true);
    // Reached only if find_stop returns normally; the expected way out is the exception caught
    // below.
    FAIL() << "the search went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 1);
  }
  platform::set_window({1, 1, 80, 25});
  std::string screen = platform::print_rows(platform::screen_memory(), 1, 25, false);
  EXPECT_NE(screen.find("Error reading data file cramdon.drv"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Error: 2"), std::string::npos) << screen;
}

// The points file as it stands on disk at each lookup (replaced, gone, back),
// except inside a lookup scope, which keeps the file its first lookup found.
TEST_F(LocatorTest, EachLookupSeesThePointsFileOnDiskAndAScopeKeepsItsFirst) {
  testing::FixtureSources moved = network();
  // Only the stop serving fenway park differs. The points keep their names and order, so the
  // record numbers in the point index fit either file and a changed answer can come only from the
  // file's contents.
  moved["points.txt"] =
      "Fenway Park | museum | Home of the Red Sox\n"
      "Berklee Performance Center | auditorium | Concerts\n"
      "Museum of Fine Arts | museum | Paintings\n";
  std::string other = testing::make_fixture_dir(moved);
  ASSERT_FALSE(other.empty());
  // Both copies are made before anything is swapped: charlie.moved is the changed file, and
  // charlie.first keeps the original so that it can be put back after the removal.
  std::filesystem::copy_file(std::filesystem::path(other) / "charlie.drv", "charlie.moved");
  std::filesystem::copy_file("charlie.drv", "charlie.first");
  testing::remove_fixture_dir(other);
  auto serving_stop = [] { return locate("fenway park", 1, 8).name; };

  EXPECT_EQ(serving_stop(), "kenmore");
  // Renaming onto charlie.drv replaces it between two lookups, so the second must not go on
  // reading the file opened for the first.
  std::filesystem::rename("charlie.moved", "charlie.drv");
  EXPECT_EQ(serving_stop(), "museum");
  std::filesystem::rename("charlie.drv", "charlie.moved");
  EXPECT_EQ(serving_stop(), "fenway park");  // no points file: nothing found
  std::filesystem::copy_file("charlie.first", "charlie.drv");
  EXPECT_EQ(serving_stop(), "kenmore");
  {
    // The bus legs are not chosen here, so the kept station answers play no part; what the scope
    // holds on to is the points file. The first lookup inside fixes the original file, and the
    // swap shows only after the closing brace.
    LookupScope request;
    EXPECT_EQ(serving_stop(), "kenmore");
    std::filesystem::rename("charlie.moved", "charlie.drv");
    EXPECT_EQ(serving_stop(), "kenmore");
  }
  EXPECT_EQ(serving_stop(), "museum");
}

// Inside a scope each stop name is read once: a later change of the file
// does not reach the names already read, and a new scope reads them again.
TEST_F(LocatorTest, AScopeReadsEachStopNameOnce) {
  // The index is found before the scope opens, so the first read inside the scope is the one that
  // gets kept. After the scope ends, the name has to come from the removed file and turns into a
  // blank.
  std::int16_t index = 0;
  bool found = false;
  find_stop("davis square", index, found, true);
  ASSERT_TRUE(found);
  {
    LookupScope request;
    EXPECT_EQ(stop_name_of(index), "davis square");
    ASSERT_EQ(std::remove("cramdon.drv"), 0);
    EXPECT_EQ(stop_name_of(index), "davis square");
  }
  EXPECT_EQ(stop_name_of(index), " ");
}

TEST_F(LocatorTest, CorruptRecordsDoNotCrashTheLookups) {
  // A point whose record number lies beyond "charlie.drv": the search ends.
  data_tables.point_index[1].record_number = 999;
  // With three points the search probes entry (1 + 3) / 2 = 2 first. Its record number cannot be
  // read, so the whole-name search and the later search by beginning both stop there, and the name
  // stays unfound.
  data_tables.point_index[2].record_number = -3;
  Located got = locate("fenway park", 1, 8);
  EXPECT_FALSE(got.found);
  // A station record whose position is off its line has no name.
  data_tables.route_stops[1].line = 2;
  data_tables.route_stops[1].stop_number = 40;
  EXPECT_EQ(stop_name_of(1), " ");
  // A stop record beyond "cramdon.drv" ends the program with the report.
  data_tables.route_stops[2].line = 9;
  data_tables.route_stops[2].stop_number = 500;
  EXPECT_THROW(stop_name_of(2), platform::ProgramEnd);
  // An empty table finds nothing.
  data_tables.route_stop_count = 0;
  std::int16_t index = 5;
  bool found = true;
  find_stop("davis square", index, found, true);
  EXPECT_FALSE(found);
}

// The dot goes first, so "st." is then seen as " st". The length limits show at both ends: " st"
// has 3 characters and stays, "a st" has 4 and grows; 26 characters become 30, while 27 would
// become 31 and are left alone. A lone "." is kept.
TEST(StreetSuffix, ExpandsOnlyTheEnd) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (auto [in, out] : {Case{"coolidge corner st.", "coolidge corner street"}, Case{"beacon st", "beacon street"},
                         Case{"harvard ave", "harvard avenue"}, Case{"st paul", "st paul"},
                         Case{"ave maria", "ave maria"}, Case{"harvard sq", "harvard sq"}, Case{".", "."},
                         Case{"a st", "a street"}, Case{" st", " st"},
                         Case{"abcdefghijklmnopqrstuvw st", "abcdefghijklmnopqrstuvw street"},
                         Case{"abcdefghijklmnopqrstuvwx st", "abcdefghijklmnopqrstuvwx st"}}) {
    Name name = in;
    expand_street_suffix(name);
    EXPECT_EQ(name.view(), out) << in;
  }
}

// A first word of two letters becomes all capitals, so "st" gives "ST". Later words need four
// letters or the last place: "of" and "the" stay small, while the "b" in "a b" is raised. Only a
// blank starts a word, so the parts after "-" and "/" stay lower case.
TEST(TitleCase, CapitalisesAsRidersReadNames) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (auto [in, out] :
       {Case{"ne medical center", "NE Medical Center"}, Case{"back of the hill", "Back of the Hill"},
        Case{"st paul-buick street", "ST Paul-buick Street"}, Case{"jfk/umass", "Jfk/umass"},
        Case{"bu east", "BU East"}, Case{"park street", "Park Street"}, Case{"", ""},
        Case{"a b", "A B"}, Case{"hynes convention ctr/ica", "Hynes Convention Ctr/ica"}}) {
    EXPECT_EQ(title_case(in).view(), out) << in;
  }
}

}  // namespace
}  // namespace zolk

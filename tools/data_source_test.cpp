/*
 * Runs build_data_set over source files held in memory as a map of path to text, and checks either
 * the records it makes or the errors it reports. Most tests share the fixture's small sample: one
 * checks its records field by field, another lays one faulty file at a time over a fresh copy of
 * it. Sources meant to succeed go through the fixture's built helper, which turns every reported
 * error into a test failure. The subway tables are filled once for the whole suite and must be in
 * place before any build, because station names are resolved through them.
 */
#include "tools/data_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_order.h"
#include "common/subway_tables.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

class DataSource : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fill_subway_tables(2, 4, 6, 9); }

  // EXPECT is used because ASSERT cannot return from a function that yields a value. After a
  // failed build the test therefore carries on with an incomplete data set, so callers check sizes
  // with ASSERT before they index.
  static DataSet built(const SourceFiles& files) {
    DataSet data;
    std::vector<SourceError> errors;
    EXPECT_TRUE(build_data_set(files, data, errors));
    for (const auto& error : errors) ADD_FAILURE() << describe(error);
    return data;
  }
  // The name comes from the record together with stop_names, so both must belong to the same data
  // set. Subway stations such as central have no entry in stop_names.
  static std::string name_of(const DataSet& data, const RouteStopRecord& record) {
    return route_stop_name(record, data.stop_names).str();
  }
  // The record of a stop on a route.
  static const RouteStopRecord* find(const DataSet& data, const std::string& route, const std::string& name) {
    // The pointer leads into data.route_stops, so it lasts only while that data set lives and its
    // vector is unchanged. Null means the route has no stop of that name.
    for (const auto& record : data.route_stops)
      if (record.route == route && name_of(data, record) == name) return &record;
    return nullptr;
  }
};

TEST_F(DataSource, BuildsTheSampleIntoRecordsInTheirOrders) {
  DataSet data = built(testing::sample_sources());

  std::vector<std::string> stop_names;
  for (const auto& record : data.stop_names) stop_names.push_back(record.name.str());
  // This is not alphabetical: it follows first use through routes 1, 47 and C1. Dudley square is
  // on two routes but has one entry, and stations have none.
  EXPECT_EQ(stop_names, (std::vector<std::string>{"dudley square", "brookline street", "readville", "franklin"}));

  // Later checks index both vectors with the same i and use fixed positions up to 4, so a wrong
  // size has to end the test here.
  ASSERT_EQ(data.route_stops.size(), 10u);
  ASSERT_EQ(data.stop_areas.size(), 10u);
  std::vector<std::string> names;
  for (const auto& record : data.route_stops) names.push_back(name_of(data, record) + "/" + record.route.str());
  // Names come first in the order, and the route settles ties: central/1 stands before central/47.
  EXPECT_EQ(names, (std::vector<std::string>{"brookline street/47", "central/1", "central/47", "dudley square/1",
                                             "dudley square/47", "franklin/C1", "harvard/1", "massachusetts avenue/1",
                                             "readville/C1", "south station/C1"}));

  struct Expected {
    const char* route;
    const char* name;
    int line;
    int stop_number;
    int subway;
    // First, middle and last stop of the route as 's', 'm' and 'e'. It belongs to the stop on that
    // route, so central is 'm' on route 1 and 's' on route 47.
    char end_mark;
    // Places rise along a route but may leave gaps: route 47 has 1, 3 and 9.
    int place;
  };
  const Expected expected[] = {
      {"1", "harvard", 6, 4, 1, 's', 1},          {"1", "central", 6, 5, 1, 'm', 2},
      {"1", "massachusetts avenue", 7, 13, 1, 'm', 3}, {"1", "dudley square", 9, 1, 0, 'e', 4},
      {"47", "central", 6, 5, 1, 's', 1},          {"47", "brookline street", 9, 2, 0, 'm', 3},
      {"47", "dudley square", 9, 1, 0, 'e', 9},    {"C1", "south station", 6, 10, 1, 's', 1},
      {"C1", "franklin", 9, 4, 0, 'e', 3},
  };
  for (const Expected& e : expected) {
    const RouteStopRecord* record = find(data, e.route, e.name);
    ASSERT_NE(record, nullptr) << e.route << " " << e.name;
    EXPECT_EQ(record->line, e.line) << e.name;
    EXPECT_EQ(record->stop_number, e.stop_number) << e.name;
    EXPECT_EQ(record->subway, e.subway) << e.name;
    EXPECT_EQ(record->end_mark, e.end_mark) << e.route << " " << e.name;
    EXPECT_EQ(record->place, e.place) << e.route << " " << e.name;
  }
  // The area entries moved with their records through the sort.
  for (std::size_t i = 0; i < data.route_stops.size(); ++i) {
    std::string name = name_of(data, data.route_stops[i]);
    std::string city(city_name(data.stop_areas[i].area, data.stop_areas[i].city));
    // Any name not listed falls through to Cambridge, here brookline street, central and harvard.
    // A sample stop added elsewhere needs its own branch.
    std::string wanted = name == "massachusetts avenue" || name == "south station" ? "Central"
                         : name == "dudley square"                                 ? "Roxbury"
                         : name == "franklin" || name == "readville"               ? "South Outer"
                                                                                   : "Cambridge";
    EXPECT_EQ(city, wanted) << name;
  }
  // Route 47 is records 1, 3 and 5: each links to the one before, the first to the last.
  EXPECT_EQ(data.route_stops[0].route_link, 5);
  // Links count from 1 while the vector counts from 0. From brookline street at index 0, link 5 is
  // index 4 (dudley square), whose link 3 is index 2 (central), whose link 1 closes the ring. The
  // ring follows the sorted records, not the order of travel.
  EXPECT_EQ(data.route_stops[2].route_link, 1);
  EXPECT_EQ(data.route_stops[4].route_link, 3);

  // The sample has three routes but two schedules: C1 gets no record, since the schedule fields
  // are optional.
  ASSERT_EQ(data.schedules.size(), 2u);
  EXPECT_EQ(data.schedules[0].route, "1");
  // Times are stored as hour times 100 plus minutes, without am or pm: 115 is 1:15 and 1245 is
  // 12:45.
  EXPECT_EQ(data.schedules[0].last_bus, 115);
  EXPECT_EQ(data.schedules[0].last_saturday_bus, 1245);
  EXPECT_EQ(data.schedules[0].sunday_service, 1);
  EXPECT_EQ(data.schedules[0].headway, 10);
  EXPECT_EQ(data.schedules[1].route, "47");
  EXPECT_EQ(data.schedules[1].last_bus, 1230);
  EXPECT_EQ(data.schedules[1].last_saturday_bus, 645);
  EXPECT_EQ(data.schedules[1].sunday_service, 0);
  EXPECT_EQ(data.schedules[1].headway, 20);

  ASSERT_EQ(data.points.size(), 3u);
  EXPECT_EQ(data.points[0].name, "fenway park");
  EXPECT_EQ(data.points[0].stop_name, "kenmore");
  EXPECT_EQ(data.points[0].blurb, "home of the red sox");
  EXPECT_EQ(data.points[2].blurb, ".");
  std::vector<int> index;
  for (const auto& entry : data.point_index) index.push_back(entry.record_number);
  // Record numbers count from 1, so 3 is points[2] and 1 is fenway park at points[0]. The points
  // keep their places and the index alone carries the order.
  EXPECT_EQ(index, (std::vector<int>{3, 1, 2}));

  std::vector<std::string> keys;
  for (const auto& key : data.timetable_keys) keys.push_back(key.key.str() + "=" + std::to_string(key.page));
  // Pages count from 1 as well: qv=4 is timetable_pages[3], the page revealed below.
  EXPECT_EQ(keys, (std::vector<std::string>{"1=1", "1y=2", "c1=3", "qv=4"}));
  ASSERT_EQ(data.timetable_pages.size(), 4u);
  EXPECT_EQ(data.timetable_pages[0].lines[2], "  Harvard   6:00  6:10");
  // The source is UTF-8, but the stored line is code page 437, where the vertical bar is the
  // single byte B3.
  EXPECT_EQ(data.timetable_pages[2].lines[1], "Commuter rail \xB3 every line");
  // Revealing changes the page in place, so a copy is used and the data set keeps its stored form.
  // The text must differ before the call and match after it.
  TimetablePage hidden = data.timetable_pages[3];
  EXPECT_NE(hidden.lines[1], "hidden page");
  reveal_timetable_page(hidden);
  EXPECT_EQ(hidden.lines[1], "hidden page");
}

TEST_F(DataSource, ALoneStopIsTheStartAndLinksToItself) {
  DataSet data = built({{"routes/9.txt", "copley | Central\n"}});
  ASSERT_EQ(data.route_stops.size(), 1u);
  // The stop is both first and last on its route, and the start mark wins. Its link is its own
  // number, 1.
  EXPECT_EQ(data.route_stops[0].end_mark, 's');
  EXPECT_EQ(data.route_stops[0].route_link, 1);
  EXPECT_EQ(data.route_stops[0].line, 4);  // copley is on all four Green branches
  // Copley is a station, found through the subway tables, so it adds no name of its own.
  EXPECT_TRUE(data.stop_names.empty());
}

TEST_F(DataSource, NamesAreStoredAsTheLocatorLooksThemUp) {
  struct Case {
    const char* text;
    const char* stored;  // "" when refused
  };
  // The two digit strings sit on either side of the limit, 30 characters accepted and 31 refused.
  // Only endings are refused, so "St Paul" passes while "Washington St" does not, and "North
  // Station" is one of the excepted station names.
  const Case cases[] = {
      {"  Harvard   Square ", "harvard square"},
      {"St Paul", "st paul"},
      {"North Station", "north station"},
      {"coast guard station", "coast guard station"},
      {"012345678901234567890123456789", "012345678901234567890123456789"},
      {"0123456789012345678901234567890", ""},
      {"Park Street Station", ""},
      {"Washington St", ""},
      {"Tremont Ave", ""},
      {"Warren St.", ""},
      {"Caf\xC3\xA9", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) {
    // A fresh text for each case keeps an earlier problem from leaking in. It must be filled
    // exactly when the name is refused.
    std::string problem;
    EXPECT_EQ(stored_name(c.text, problem), c.stored) << c.text;
    EXPECT_EQ(problem.empty(), *c.stored != '\0') << c.text << ": " << problem;
  }
}

// A faulty source, on top of the sample: the error it must give.
struct Fault {
  const char* what;
  SourceFiles files;  // replace or add to the sample's
  // Can differ from the file the fault adds: timetables/C1.txt sorts before the sample's
  // timetables/c1.txt, so the clash is reported at the latter.
  const char* file;
  int line;
  const char* message;  // part of the message
};

TEST_F(DataSource, EveryFaultNamesItsFileLineAndWhatIsWrong) {
  // A valid stop line, so that a file testing a schedule field or a designation does not also fail
  // for having no stops.
  const std::string tail = "harvard | Cambridge\n";
  const Fault faults[] = {
      {"unknown neighbourhood", {{"routes/2.txt", "harvard | Cambridge\nporter | Cambrige\n"}}, "routes/2.txt", 2,
       "unknown neighbourhood \"Cambrige\""},
      {"name too long", {{"routes/2.txt", "a very long name for a bus stop indeed | Malden\n"}}, "routes/2.txt", 1,
       "names hold 30"},
      {"abbreviated street", {{"routes/2.txt", "# comment\n\nmain st | Malden\n"}}, "routes/2.txt", 3,
       "write \" street\""},
      {"four fields", {{"routes/2.txt", "harvard | Cambridge | 1 | 2\n"}}, "routes/2.txt", 1, "a stop is"},
      {"place not rising", {{"routes/2.txt", "harvard | Cambridge | 5\nporter | Cambridge | 5\n"}}, "routes/2.txt", 2,
       "does not rise"},
      {"place too large", {{"routes/2.txt", "harvard | Cambridge | 300\n"}}, "routes/2.txt", 1, "0 to 255"},
      {"schedule after stops", {{"routes/2.txt", tail + "headway: 10\n"}}, "routes/2.txt", 2,
       "schedule fields go before the first stop"},
      {"unknown schedule field", {{"routes/2.txt", "frequency: 10\n" + tail}}, "routes/2.txt", 1,
       "unknown field \"frequency\""},
      {"a time read the other way", {{"routes/2.txt", "last bus: 7:00 am\n" + tail}}, "routes/2.txt", 1,
       "cannot be stored"},
      {"no time at all", {{"routes/2.txt", "last bus: 25:00 pm\n" + tail}}, "routes/2.txt", 1, "a time is written"},
      {"headway zero", {{"routes/2.txt", "headway: 0\n" + tail}}, "routes/2.txt", 1, "1 to 100"},
      {"schedule incomplete",
       {{"routes/2.txt", "# times\nlast bus: 12:30 am\nsunday service: no\nheadway: 5\n" + tail}},
       "routes/2.txt", 2, "lacks \"last saturday bus\""},
      {"sunday without saturday",
       {{"routes/2.txt", "last bus: 12:30 am\nlast saturday bus: none\nsunday service: yes\nheadway: 5\n" + tail}},
       "routes/2.txt", 1, "sunday service needs"},
      {"field given twice", {{"routes/2.txt", "headway: 5\nheadway: 6\n" + tail}}, "routes/2.txt", 2, "given twice"},
      {"designation too long", {{"routes/ABCD.txt", tail}}, "routes/ABCD.txt", 0, "1 to 3 letters or digits"},
      {"rail line out of range", {{"routes/C18.txt", tail}}, "routes/C18.txt", 0, "C1 to C17"},
      {"bus route named like rail", {{"routes/CT1.txt", tail}}, "routes/CT1.txt", 0, "C1 to C17"},
      {"deleted marker", {{"routes/XXX.txt", tail}}, "routes/XXX.txt", 0, "deleted"},
      {"no stops", {{"routes/2.txt", "# nothing yet\n"}}, "routes/2.txt", 0, "no stops"},
      {"same designation twice", {{"routes/c1.txt", tail}}, "routes/c1.txt", 0, "also in routes/C1.txt"},
      {"stop in two neighbourhoods", {{"routes/2.txt", "Dudley Square | Dorchester\n"}}, "routes/2.txt", 1,
       "in Dorchester here but in Roxbury at routes/1.txt:10"},
      {"station as a point", {{"points.txt", "Kenmore | kenmore | x\n"}}, "points.txt", 1, "is a subway station"},
      {"route stop as a point", {{"points.txt", "readville | franklin\n"}}, "points.txt", 1, "bus or commuter rail stop"},
      {"point ending in station", {{"points.txt", "firestation | kenmore\n"}}, "points.txt", 1,
       "cannot end in \"station\""},
      {"point stop unknown", {{"points.txt", "city hall | nowhere square\n"}}, "points.txt", 1,
       "no station or stop of the routes is called \"nowhere square\""},
      {"point twice", {{"points.txt", "city hall | haymarket\n# again\nCity Hall | state\n"}}, "points.txt", 3,
       "already a point, at line 1"},
      {"point marker name", {{"points.txt", "delete123 | state\n"}}, "points.txt", 1, "deleted point"},
      {"point without stop", {{"points.txt", "city hall\n"}}, "points.txt", 1, "a point is"},
      {"blurb too long", {{"points.txt", "city hall | state | " + std::string(201, 'x') + "\n"}}, "points.txt", 1,
       "at most 200"},
      {"page too long", {{"timetables/47.txt", std::string(26, '\n') + "x\n"}}, "timetables/47.txt", 26,
       "at most 25 lines"},
      {"page line too wide", {{"timetables/47.txt", "ok\n" + std::string(80, '-') + "\n"}}, "timetables/47.txt", 2,
       "a page line holds 79"},
      {"page with a tab", {{"timetables/47.txt", "a\tb\n"}}, "timetables/47.txt", 1, "column 2: a tab"},
      {"page key too long", {{"timetables/4747y.txt", "x\n"}}, "timetables/4747y.txt", 0, "the page's key"},
      {"page key twice", {{"timetables/C1.txt", "x\n"}}, "timetables/c1.txt", 0, "also in timetables/C1.txt"},
  };
  for (const Fault& fault : faults) {
    SourceFiles files = testing::sample_sources();
    // Assignment replaces a sample file of the same path, as with points.txt, and adds a new one
    // otherwise, as with routes/2.txt.
    for (const auto& [path, content] : fault.files) files[path] = content;
    DataSet data;
    std::vector<SourceError> errors;
    EXPECT_FALSE(build_data_set(files, data, errors)) << fault.what;
    // One error must match in file, line and message together. Further errors are allowed, and all
    // of them are printed if none fits.
    bool named = false;
    std::string all;
    for (const auto& error : errors) {
      all += "\n  " + describe(error);
      if (error.file == fault.file && error.line == fault.line && error.message.find(fault.message) != std::string::npos)
        named = true;
    }
    EXPECT_TRUE(named) << fault.what << ": wanted " << fault.file << ":" << fault.line << ": ..." << fault.message
                       << "..., got" << all;
  }
}

TEST_F(DataSource, TooManyStopsForTheAreaTableIsAnError) {
  SourceFiles files;
  // Five routes of 201 stops make 1005, five over the limit, so it is the sum across files that
  // fails.
  for (int route = 1; route <= 5; ++route) {
    std::string stops;
    for (int stop = 1; stop <= 201; ++stop)
      stops += "stop " + std::to_string(route) + "-" + std::to_string(stop) + " | Malden\n";
    files["routes/" + std::to_string(route) + ".txt"] = stops;
  }
  DataSet data;
  std::vector<SourceError> errors;
  EXPECT_FALSE(build_data_set(files, data, errors));
  ASSERT_EQ(errors.size(), 1u);
  // The error belongs to no single file or line: line is 0, so describe leaves the number out. It
  // is reported once, not for each surplus stop.
  EXPECT_EQ(describe(errors[0]), "routes/: 1005 stops in all; the programs hold 1000");
}

TEST_F(DataSource, LineEndsAndByteOrderMarkDoNotMatter) {
  // A byte order mark left in place would become part of the first field name, and a carriage
  // return part of each value. The time is also written here without a colon or am/pm.
  DataSet crlf = built({{"routes/2.txt", "\xEF\xBB\xBFheadway: 5\r\nlast bus: 1230\r\nlast saturday bus: none\r\n"
                                         "sunday service: no\r\nporter | Cambridge\r\nDavis | Somerville   |   7\r\n"}});
  ASSERT_EQ(crlf.route_stops.size(), 2u);
  EXPECT_EQ(crlf.route_stops[0].place, 7);  // davis sorts first
  // Porter gives no place and gets 1 as the first stop in the file, although it sorts second.
  EXPECT_EQ(crlf.route_stops[1].place, 1);
  ASSERT_EQ(crlf.schedules.size(), 1u);
  EXPECT_EQ(crlf.schedules[0].last_bus, 1230);
  // "none" is stored as 0; it is accepted here because sunday service is no.
  EXPECT_EQ(crlf.schedules[0].last_saturday_bus, 0);
}

}  // namespace
}  // namespace zolk

// The pick lists on small networks: which entries a list holds, in which
// order, and how its pages turn.
#include "common/pick_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "common/data_tables.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

std::vector<std::string> list_names() {
  std::vector<std::string> names;
  for (int entry = 1; entry <= pick_lists.stop_list_count; ++entry) names.push_back(stop_list_name(entry).str());
  return names;
}

std::vector<std::string> page_rows(const ListPage& page) {
  std::vector<std::string> rows;
  for (int row = 1; row <= page.count; ++row) rows.push_back(page.rows[row].str());
  return rows;
}

std::string padded(std::string name) {
  name.resize(22, ' ');
  return name;
}

// Two routes share "oak square" and "kenmore"; Newton has two stops of its
// own around the fixed names eliot, waban and woodland.
testing::FixtureSources neighbourhoods() {
  return {
      {"routes/57.txt",
       "oak square | Allston Brighton\nnewton corner | Newton\nwatertown yard | Watertown\nkenmore | Central\n"},
      {"routes/66.txt", "oak square | Allston Brighton\nwest newton | Newton\nkenmore | Central\n"},
      {"routes/65.txt", "brighton center | Allston Brighton\nsummit | Allston Brighton\n"},
  };
}

class PickListTest : public ::testing::Test {
 protected:
  testing::LoadedNetwork network_;
};

TEST_F(PickListTest, NeighbourhoodListHoldsExactlyTheStopsAndFixedNamesOfItsCodes) {
  ASSERT_TRUE(network_.load(neighbourhoods()));
  struct Case {
    int area, city;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {4, 3, {padded("eliot"), "newton corner", padded("waban"), "west newton", padded("woodland")}},
      // A stop of two routes once; "summit" the stop before the fixed "summit".
      {1, 1, {padded("allston street"), padded("boston college"), "brighton center", padded("colburne"),
              padded("fordham rd"), padded("long avenue"), padded("mount hood"), "oak square",
              padded("south street"), "summit", padded("summit"), padded("wallingford"), padded("warren"),
              padded("washington street")}},
      {4, 5, {"watertown yard"}},
      {3, 2, {}},  // Roslindale: nothing carries its codes
  };
  for (const Case& c : cases) {
    load_fixed_stop_names();
    build_stop_list(false, c.area, c.city);
    EXPECT_EQ(list_names(), c.names) << "area " << c.area << " city " << c.city;
  }
}

TEST_F(PickListTest, AllStopsMergesEveryStopOnceWithTheSortedFixedNames) {
  ASSERT_TRUE(network_.load(neighbourhoods()));
  load_fixed_stop_names();
  build_stop_list(true, 0, 0);
  std::vector<std::string> names = list_names();
  // 7 distinct stops (kenmore is a station) and the 50 fixed names.
  ASSERT_EQ(names.size(), 57u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::count(names.begin(), names.end(), "oak square"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "kenmore"), 1);
  auto summit = std::find(names.begin(), names.end(), "summit");
  ASSERT_NE(summit, names.end());
  EXPECT_EQ(*(summit + 1), padded("summit"));

  // dbmanager's table has "orient heights" too, in its place.
  load_fixed_stop_names(manager_fixed_stops);
  build_stop_list(true, 0, 0);
  names = list_names();
  EXPECT_EQ(names.size(), 58u);
  EXPECT_EQ(std::count(names.begin(), names.end(), padded("orient heights")), 1);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(PickListTest, StopListStopsAtItsCapacity) {
  // The data tools hold 1000 stops, but dbmanager's route-stop file may hold
  // 1500 records: 1000 stops built, 200 more station records in memory, and
  // the 50 fixed names would make 1250 entries.
  testing::FixtureSources sources;
  for (int route = 1; route <= 4; ++route) {
    std::string stops;
    for (int stop = 1; stop <= 250; ++stop)
      stops += "stop " + std::to_string(route) + " " + std::to_string(1000 + stop) + " | West Outer\n";
    sources["routes/" + std::to_string(200 + route) + ".txt"] = stops;
  }
  ASSERT_TRUE(network_.load(sources));
  ASSERT_EQ(data_tables.route_stop_count, 1000);
  for (int extra = 1; extra <= 200; ++extra) {
    RouteStopRecord& record = data_tables.route_stops[1000 + extra];
    record = data_tables.route_stops[1];
    record.line = 8;
    record.stop_number = static_cast<std::int16_t>(1 + extra % 12);
  }
  data_tables.route_stop_count = 1200;
  load_fixed_stop_names();
  build_stop_list(true, 0, 0);
  EXPECT_EQ(pick_lists.stop_list_count, stop_list_capacity);
}

// Turns the pages of a list of `entries` fixed names and checks each page's
// first entry and row count.
struct PagingCase {
  int entries;
  std::vector<PageTurn> turns;
  std::vector<std::pair<int, int>> pages;  // (page_start, count) after the first page and each turn
};

TEST_F(PickListTest, PagesTurnBothWaysAndStopAtTheFirstAndLastPage) {
  ASSERT_TRUE(network_.load(neighbourhoods()));
  using enum PageTurn;
  const std::vector<PagingCase> cases = {
      {8, {down, up}, {{1, 10}, {1, 10}, {1, 10}}},
      {9, {down, down, up, up}, {{1, 10}, {9, 3}, {9, 3}, {1, 10}, {1, 10}}},
      {17, {down, down, down, up, up, up}, {{1, 10}, {9, 10}, {17, 3}, {17, 3}, {9, 10}, {1, 10}, {1, 10}}},
  };
  for (const PagingCase& c : cases) {
    load_fixed_stop_names();
    pick_lists.stop_list_count = 0;
    for (int entry = 1; entry <= c.entries; ++entry) pick_lists.stop_list[entry] = static_cast<std::int16_t>(-entry);
    pick_lists.stop_list_count = c.entries;
    ListPage page;
    begin_list(page);
    fill_stops_page(page, down);
    std::vector<std::pair<int, int>> seen = {{page.page_start, page.count}};
    for (PageTurn turn : c.turns) {
      fill_stops_page(page, turn);
      seen.emplace_back(page.page_start, page.count);
    }
    EXPECT_EQ(seen, c.pages) << c.entries << " entries";
    EXPECT_EQ(page.rows[1].str(), " -- down --  ");
    EXPECT_EQ(page.rows[2].str(), " --  up  --  ");
    EXPECT_EQ(page.rows[3], pick_lists.fixed_stop_names[page.page_start].name);
  }
}

TEST_F(PickListTest, EmptyListKeepsItsTwoPageRows) {
  ASSERT_TRUE(network_.load(neighbourhoods()));
  load_fixed_stop_names();
  build_stop_list(false, 3, 2);
  ListPage page;
  begin_list(page);
  fill_stops_page(page, PageTurn::down);
  EXPECT_EQ(page_rows(page), (std::vector<std::string>{" -- down --  ", " --  up  --  "}));
  fill_stops_page(page, PageTurn::up);
  EXPECT_EQ(page.count, 2);
}

TEST_F(PickListTest, StationPagesBeginAtTheBranchesOwnStations) {
  ASSERT_TRUE(network_.load(neighbourhoods()));
  struct Case {
    int line;
    int first_start;
    const char* first_row;
    int last_start;
  };
  const std::vector<Case> cases = {
      {1, 1, "Lechmere", 17},   // E: 19 stations
      {2, 5, "Government Center", 29},   // B: 32 stations from position 5
      {3, 3, "North Station", 19},
      {8, 1, "Wonderland", 9},  // Blue: 12 stations
  };
  for (const Case& c : cases) {
    ListPage page;
    begin_list(page);
    fill_stations_page(c.line, page, PageTurn::down);
    EXPECT_EQ(page.page_start, c.first_start) << "line " << c.line;
    EXPECT_EQ(page.rows[3].str(), c.first_row) << "line " << c.line;
    fill_stations_page(c.line, page, PageTurn::up);
    EXPECT_EQ(page.page_start, c.first_start) << "line " << c.line;
    for (int turn = 0; turn < 5; ++turn) fill_stations_page(c.line, page, PageTurn::down);
    EXPECT_EQ(page.page_start, c.last_start) << "line " << c.line;
  }
}

// A list, a prefix, the entry found and the page that holds it.
TEST_F(PickListTest, AnEntryIsFoundByWhatItStartsWithAndItsPageFilled) {
  ASSERT_TRUE(network_.load(testing::sample_sources()));
  using K = ListSource::Kind;
  struct Case {
    ListSource source;
    const char* prefix;
    const char* found;  // the row of the entry found, "" for none
  };
  const std::vector<Case> cases = {
      {{K::stops}, "d", "dean                  "},
      {{K::stops}, "DUD", "dudley square"},              // letters in either case
      {{K::stops}, "wash", "washington square     "},  // a fixed name, blanks and all
      {{K::stops}, "washington st", "washington street     "},
      {{K::stops}, "woodland", "woodland              "},  // the last page
      {{K::stops}, "zz", ""},
      {{K::stations, 1}, "lech", "Lechmere"},
      // The B branch's pages begin at its fifth station: the trunk before it
      // is not on them.
      {{K::stations, 2}, "lech", ""},
      {{K::stations, 2}, "gov", "Government Center"},
      {{K::stations, 2}, "boston c", "Boston College"},
      {{K::points}, "sym", "symphony hall"},
      {{K::points}, "f", "fenway park"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    load_fixed_stop_names();
    build_stop_list(true, 0, 0);
    const int entry = find_list_entry(c.source, c.prefix);
    if (*c.found == '\0') {
      EXPECT_EQ(entry, 0);
      continue;
    }
    ASSERT_NE(entry, 0);
    ListPage page;
    begin_list(page);
    fill_list_page(c.source, page, PageTurn::down);
    fill_page_holding(c.source, page, entry);
    const int row = row_of_entry(page, entry);
    ASSERT_NE(row, 0);
    EXPECT_EQ(page.rows[row].str(), c.found);
    // The page is one that turning from the first reaches.
    EXPECT_EQ((page.page_start - first_list_entry(c.source)) % list_page_entries, 0);
    // No entry before it starts so.
    auto lower = [](std::string text) {
      for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return text;
    };
    for (int before = first_list_entry(c.source); before < entry; ++before) {
      Name text;
      ASSERT_TRUE(list_entry_text(c.source, before, text));
      EXPECT_NE(lower(text.str()).rfind(lower(c.prefix), 0), 0u) << text.str();
    }
  }
}

// Keys typed into All Stops one after another: what the last one found, and
// what the type-ahead holds then. '|' stands for a pause of a second, '~' for
// one just short of it, '<' for Backspace and '!' for another key (Enter).
TEST_F(PickListTest, TypeAheadFollowsTheCharactersTypedInARow) {
  ASSERT_TRUE(network_.load(neighbourhoods()));
  testing::use_key_script("");  // the script clock, which only the test moves
  load_fixed_stop_names();
  build_stop_list(true, 0, 0);
  struct Case {
    const char* keys;
    const char* found;  // the row the last key found, "" for none
    const char* typed;
  };
  const std::vector<Case> cases = {
      {"o", "oak square", "o"},
      {"OA", "oak square", "OA"},
      {"wa", "waban                 ", "wa"},
      {"wat", "watertown yard", "wat"},
      {"oak s", "oak square", "oak s"},          // a blank inside a name
      {" o", "oak square", "o"},                 // but never at its start
      {"w|o", "oak square", "o"},                // a pause starts afresh
      {"w~a", "waban                 ", "wa"},   // a shorter one does not
      {"wa<", "", ""},                           // Backspace forgets
      {"wa<o", "oak square", "o"},
      {"wa!o", "oak square", "o"},               // so does any other key
      {"wax", "", "wa"},                         // a slip is let go again
      {"waxt", "watertown yard", "wat"},
      {"x", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TypeAhead type_ahead;
    const ListSource all{ListSource::Kind::stops};
    platform::advance_script_clock(type_ahead_pause_milliseconds);
    TypeAhead::Answer answer;
    for (const char* key = c.keys; *key != '\0'; ++key) {
      if (*key == '|' || *key == '~') {
        platform::advance_script_clock(*key == '|' ? type_ahead_pause_milliseconds : type_ahead_pause_milliseconds - 1);
        continue;
      }
      const std::uint8_t code = *key == '<' ? 8 : *key == '!' ? 13 : static_cast<std::uint8_t>(*key);
      answer = type_ahead.take(code, all);
      EXPECT_EQ(answer.taken, *key != '!' && (*key != ' ' || key != c.keys)) << "key " << key - c.keys;
    }
    EXPECT_EQ(answer.entry == 0 ? std::string() : stop_list_name(answer.entry).str(), c.found);
    EXPECT_EQ(type_ahead.typed(), c.typed);
  }
}

TEST_F(PickListTest, PointsPageEndsAtARecordThatCannotBeRead) {
  ASSERT_TRUE(network_.load(testing::sample_sources()));
  ASSERT_EQ(data_tables.point_index_count, 3);
  ListPage page;
  begin_list(page);
  fill_points_page(page, PageTurn::down);
  EXPECT_EQ(page_rows(page), (std::vector<std::string>{" -- down --  ", " --  up  --  ", "aquarium entrance",
                                                       "fenway park", "symphony hall"}));

  // The third entry names a record beyond the file: the page shows two.
  platform::screen_memory().set_character(30, 15, 'X');
  data_tables.point_index[3].record_number = 40;
  begin_list(page);
  fill_points_page(page, PageTurn::down);
  EXPECT_EQ(page.count, 4);
  EXPECT_EQ(page.rows[4].str(), "fenway park");
  // The frame's inside is left as it was.
  EXPECT_EQ(platform::screen_memory().cell(30, 15).character, 'X');

  Name name;
  EXPECT_EQ(read_indexed_point(3, name), platform::io::read_error);
  EXPECT_EQ(read_indexed_point(1, name), 0);
  EXPECT_EQ(name.str(), "aquarium entrance");
}

TEST_F(PickListTest, PickedPointThatCannotBeReadEndsTheProgramWithTheRunTimeError) {
  ASSERT_TRUE(network_.load(testing::sample_sources()));
  EXPECT_EQ(picked_point_name(2).str(), "fenway park");
  data_tables.point_index[2].record_number = 40;
  try {
    picked_point_name(2);
    ADD_FAILURE() << "the program went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, platform::run_time_error_status);
    EXPECT_EQ(end.report.rfind("run-time error 100: ", 0), 0u) << end.report;
    EXPECT_NE(end.report.find("charlie.drv"), std::string::npos) << end.report;
  }
}

}  // namespace
}  // namespace zolk

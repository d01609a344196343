// The final commit on small networks loaded in this process: the sort by stop
// name with the area entries moving along, the links, the deleted records left
// out, and the files read back as records and checked as the planner needs them.
#include "dbmanager/commit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/copy_set.h"
#include "common/data_tables.h"
#include "dbmanager/closing_screen.h"
#include "dbmanager/manager_state.h"
#include "dbmanager/out_files.h"
#include "common/record_order.h"
#include "tests/fixture.h"
#include "tools/data_check.h"
#include "tools/data_files.h"

namespace zolk {
namespace {

// A file that cannot be opened reads as no bytes, so two missing files would compare equal.
std::vector<std::uint8_t> file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// One line for each problem. Tests compare the text with "", so a failure prints the problems
// themselves.
std::string problems_of_out_files(const std::string& dir) {
  std::string text;
  for (const Problem& problem : check_data_dir(dir, CheckedFiles::out)) text += describe(problem) + "\n";
  return text;
}

class Commit : public ::testing::Test {
 protected:
  // The manager state is global and outlives a test, so it is reset first; otherwise
  // commit_attempted from one test would keep the closing screen of the next from committing. The
  // copies are written after the load because they are made from the loaded tables.
  void SetUp() override {
    manager = ManagerState{};
    ASSERT_TRUE(network_.load(testing::sample_sources()));
    testing::use_key_script("");
    write_copies(false);  // as start-up does
  }
  void TearDown() override { network_.unload(); }

  // The checks read the written file, not data_tables, so they also cover the writing.
  std::vector<RouteStopRecord> route_stops_out() {
    return load_file<RouteStopRecord>(route_stop_out_file).records;
  }
  std::vector<StopAreaRecord> areas_out() { return load_file<StopAreaRecord>(stop_area_out_file).records; }

  testing::LoadedNetwork network_;
};

TEST_F(Commit, SwapsTwoRecordsInTheWrongOrderWithTheirAreasAndLinksThem) {
  // "readville" and "franklin" of the commuter rail line, in the wrong order.
  RouteStopRecord readville = data_tables.route_stops[9];
  RouteStopRecord franklin = data_tables.route_stops[6];
  data_tables.route_stops[1] = readville;
  data_tables.route_stops[2] = franklin;
  // Four different values show whether each area entry moved with its record: after the sort {1,
  // 2} must stand first, with franklin.
  data_tables.stop_areas[1] = {3, 4};
  data_tables.stop_areas[2] = {1, 2};
  // Cuts the loaded network down to these two records for the commit.
  data_tables.route_stop_count = 2;

  commit_route_files();

  auto records = route_stops_out();
  auto areas = areas_out();
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(records[0].stop_number, franklin.stop_number);
  EXPECT_EQ(records[1].stop_number, readville.stop_number);
  EXPECT_EQ(areas[0].area, 1);
  EXPECT_EQ(areas[0].city, 2);
  EXPECT_EQ(areas[1].area, 3);
  EXPECT_EQ(areas[1].city, 4);
  // Links count records from 1 while the vector counts from 0, so link 2 on records[0] points to
  // records[1].
  EXPECT_EQ(records[0].route_link, 2);  // the first links to the last
  EXPECT_EQ(records[1].route_link, 1);
  EXPECT_TRUE(manager.commit_attempted);
}

TEST_F(Commit, AStopAddedLastTakesItsPlaceByNameAndTheCopiesAreSound) {
  // A subway station, stored by its line and position.
  int line = 0, position = 0;
  ASSERT_TRUE(find_highest_station("allston street", line, position));
  int count = data_tables.route_stop_count;
  RouteStopRecord added;
  added.line = static_cast<std::int16_t>(line);
  added.stop_number = static_cast<std::int16_t>(position);
  added.subway = 1;
  added.route = "47";
  added.place = 2;
  added.end_mark = 'm';
  // Slot count + 1 is the first free one, as the tables start at 1. The record and its area entry
  // must share a slot, because the sort moves them as a pair.
  data_tables.route_stops[count + 1] = added;
  data_tables.stop_areas[count + 1] = {1, 1};
  data_tables.route_stop_count = static_cast<std::int16_t>(count + 1);

  commit_route_files();

  auto records = route_stops_out();
  ASSERT_EQ(records.size(), static_cast<std::size_t>(count + 1));
  // The station was added behind the last record, yet its name sorts ahead of the others, so it
  // must come out first, and its area entry with it.
  EXPECT_EQ(records[0].line, line);
  EXPECT_EQ(records[0].stop_number, position);
  EXPECT_EQ(records[0].route, "47");
  EXPECT_EQ(areas_out()[0].area, 1);
  // No stop name was added, so the copy must match its source byte for byte.
  EXPECT_EQ(file_bytes(stop_name_out_file), file_bytes(stop_name_file));
  EXPECT_EQ(problems_of_out_files(network_.dir()), "");
}

TEST_F(Commit, LeavesDeletedRecordsOutAndLinksTheRestAsWritten) {
  int count = data_tables.route_stop_count;
  // The route "XXX" marks a record as deleted. Both records are taken from the same route, so its
  // links have to close over two gaps.
  data_tables.route_stops[2].route = "XXX";  // "central" on route 1
  data_tables.route_stops[8].route = "XXX";  // "massachusetts avenue" on route 1

  commit_route_files();

  auto records = route_stops_out();
  ASSERT_EQ(records.size(), static_cast<std::size_t>(count - 2));
  // The area entries pair with the records by position, so the two files must shrink alike.
  ASSERT_EQ(areas_out().size(), records.size());
  for (const RouteStopRecord& record : records) EXPECT_NE(record.route, "XXX");
  EXPECT_EQ(problems_of_out_files(network_.dir()), "");
}

TEST_F(Commit, TheClosingScreenCommitsChangedRouteDataThatNoHaltCommitted) {
  // Swapping the records together with their areas keeps each pair right and breaks only the order
  // and the links, which the commit has to restore.
  std::swap(data_tables.route_stops[1], data_tables.route_stops[10]);
  std::swap(data_tables.stop_areas[1], data_tables.stop_areas[10]);
  // The closing screen commits when this flag is set and commit_attempted is still false, as SetUp
  // leaves it.
  manager.route_data_changed = true;
  // One key, for the wait at the end of the closing screen.
  testing::use_key_script("x");
  note_chain_before_start();
  show_closing_screen();

  EXPECT_TRUE(manager.commit_attempted);
  EXPECT_EQ(manager.last_io_result, 0);
  EXPECT_EQ(problems_of_out_files(network_.dir()), "");
  EXPECT_TRUE(std::filesystem::exists(stop_name_out_file));
}

TEST_F(Commit, WithoutRouteChangesTheClosingScreenWritesNothing) {
  // Taken before the closing screen runs, so that a rewrite with other contents would show.
  const auto written_at_start = file_bytes(route_stop_out_file);
  const auto manifest = file_bytes(copy_manifest_file);
  testing::use_key_script("x");
  note_chain_before_start();
  show_closing_screen();
  EXPECT_FALSE(manager.commit_attempted);
  EXPECT_EQ(file_bytes(route_stop_out_file), written_at_start);
  EXPECT_EQ(file_bytes(copy_manifest_file), manifest);
  // The copies made at the start do not include the stop names, so this file would exist only
  // after a commit.
  EXPECT_FALSE(std::filesystem::exists(stop_name_out_file));
}

}  // namespace
}  // namespace zolk

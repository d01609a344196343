/*
 * Checks the filled subway tables against each other and against fixed values. The fixture fills
 * them before each test, and the two tests that need the small map call convert_map_cells
 * themselves, which changes the shared tables in place.
 */
#include "common/subway_tables.h"

#include <gtest/gtest.h>

namespace zolk {
namespace {

class SubwayTablesTest : public ::testing::Test {
 protected:
  // Refilling resets cells that an earlier test converted; without it the results would depend on
  // test order. No test here reads the colours passed.
  void SetUp() override { fill_subway_tables(2, 4, 6, 9); }
};

TEST_F(SubwayTablesTest, StationListsMatchTheirLineLengths) {
  for (int line = 1; line <= line_count; ++line) {
    for (int position = 1; position <= subway.line_length[line]; ++position) {
      const Name& name = subway.station_names[line][position];
      EXPECT_FALSE(name.empty()) << line << "," << position;
      for (char c : name.view()) EXPECT_FALSE(c >= 'A' && c <= 'Z') << name.view();
    }
  }
  // An extra name in a list would pass the loop above, yet push the terminal off its position
  // here.
  EXPECT_EQ(subway.station_names[1][19], "heath street");
  EXPECT_EQ(subway.station_names[2][32], "boston college");
  EXPECT_EQ(subway.station_names[3][24], "cleveland circle");
  EXPECT_EQ(subway.station_names[4][24], "riverside");
  EXPECT_EQ(subway.station_names[5][18], "mattapan");
  EXPECT_EQ(subway.station_names[6][18], "braintree");
  EXPECT_EQ(subway.station_names[7][19], "forest hills");
  EXPECT_EQ(subway.station_names[8][12], "bowdoin");
}

TEST_F(SubwayTablesTest, TransferPointsNameTheSameStationOnBothLines) {
  for (int from = 1; from <= line_count; ++from) {
    for (int to = 1; to <= line_count; ++to) {
      TransferPoint t = subway.transfer_points[from][to];
      if (t.from_position == 0) continue;
      // Red and Blue pair park street with government center: a walk, not one station.
      bool red_blue = (from >= 5 && from <= 6 && to == 8) || (from == 8 && to >= 5 && to <= 6);
      if (red_blue) continue;
      EXPECT_EQ(subway.station_names[from][t.from_position], subway.station_names[to][t.to_position])
          << from << "->" << to;
    }
  }
  // Holds a pair the loop skips: government center is 11 on Blue, park street 8 on Red.
  EXPECT_EQ(subway.transfer_points[8][5].from_position, 11);
  EXPECT_EQ(subway.transfer_points[8][5].to_position, 8);
}

TEST_F(SubwayTablesTest, LabelsAreTwentyEightCharacters) {
  for (int line = 1; line <= line_count; ++line) EXPECT_EQ(subway.line_labels[line].size(), 28u) << line;
  EXPECT_EQ(subway.line_labels[3], " GREEN   C CLEVELAND CIRCLE ");
}

TEST_F(SubwayTablesTest, RunsOfCellsAreContiguous) {
  for (int line = 1; line <= line_count; ++line) {
    for (int cell = 2; cell <= subway.map_cell_count[line]; ++cell) {
      const MapCell& a = subway.map_cells[line][cell - 1];
      const MapCell& b = subway.map_cells[line][cell];
      // Sum of the column and row distances, at start-up scale: 1 for a neighbour, 2 for a
      // diagonal step, 0 for a repeated cell.
      int step = std::abs(a.column - b.column) + std::abs(a.row - b.row);
      // Orange repeats (62,24) where its line turns.
      EXPECT_LE(step, 2) << line << ":" << cell;
    }
  }
}

struct ConvertedCell {
  int line, cell, column, row;
};

TEST_F(SubwayTablesTest, ConvertsCellsToTheSmallMap) {
  convert_map_cells();
  for (auto c : {ConvertedCell{1, 1, 71, 6}, ConvertedCell{1, 24, 69, 16}, ConvertedCell{2, 39, 59, 10},
                 ConvertedCell{3, 32, 61, 12}, ConvertedCell{4, 43, 57, 14}, ConvertedCell{5, 1, 66, 8},
                 ConvertedCell{5, 20, 74, 10}, ConvertedCell{5, 21, 75, 11}, ConvertedCell{5, 33, 75, 16},
                 ConvertedCell{6, 27, 76, 13}, ConvertedCell{6, 28, 77, 13}, ConvertedCell{6, 34, 77, 16},
                 ConvertedCell{7, 1, 73, 5}, ConvertedCell{7, 27, 71, 16}, ConvertedCell{8, 1, 75, 5},
                 ConvertedCell{8, 17, 71, 9}}) {
    const MapCell& m = subway.map_cells[c.line][c.cell];
    EXPECT_EQ(m.column, c.column) << "line " << c.line << " cell " << c.cell;
    EXPECT_EQ(m.row, c.row) << "line " << c.line << " cell " << c.cell;
  }
}

TEST_F(SubwayTablesTest, StationsWithoutAValidCellShowAtTheLineEnd) {
  convert_map_cells();
  fill_station_cells();
  EXPECT_EQ(subway.station_cells[2][32], 0);
  EXPECT_EQ(subway.station_cells[1][19], 25);
  EXPECT_EQ(station_map_cell(1, 19), &subway.map_cells[1][24]);
  EXPECT_EQ(station_map_cell(2, 32), &subway.map_cells[2][39]);
  EXPECT_EQ(station_map_cell(5, 4), &subway.map_cells[5][7]);
  EXPECT_EQ(station_map_cell(8, 13), nullptr);
  EXPECT_EQ(station_map_cell(9, 1), nullptr);
  EXPECT_EQ(station_map_cell(1, 0), nullptr);
  // Every station lands on a cell of its own line.
  for (int line = 1; line <= line_count; ++line)
    for (int position = 1; position <= subway.line_length[line]; ++position) {
      const MapCell* cell = station_map_cell(line, position);
      // ASSERT ends the test here, before a null pointer could reach the subtraction below. That
      // difference counts from 0, so it must stay under the cell count.
      ASSERT_NE(cell, nullptr);
      EXPECT_GE(cell - &subway.map_cells[line][1], 0);
      EXPECT_LT(cell - &subway.map_cells[line][1], subway.map_cell_count[line]);
    }
}

}  // namespace
}  // namespace zolk

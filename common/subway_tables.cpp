/*
 * Builds the subway network in memory from literal lists and answers lookups in it.
 * fill_subway_tables writes names, lengths, change points and map cells into the shared object
 * subway; convert_map_cells then rescales the cells in place, and fill_station_cells adds the link
 * from station to cell. station_name needs the first of these steps, station_map_cell the first
 * and the last. Line lengths and cell counts are separate literals that must agree with the lists
 * they describe.
 */
#include "common/subway_tables.h"

#include <initializer_list>
#include <string_view>

#include "platform/cp437.h"

namespace zolk {

SubwayNetwork subway;

namespace {

using namespace platform::glyph;
constexpr std::uint8_t vertical = double_vertical, upper_right = double_top_right, lower_right = double_bottom_right,
                       lower_left = double_bottom_left, tee_down = double_tee_down, horizontal = double_horizontal,
                       cross = double_cross;

// Stores the names at consecutive positions, so a line can be built from a shared trunk and its
// own tail. The tail must start right after the trunk: nine trunk names fill 1 to 9, so the next
// list starts at 10.
void set_names(int line, int first_position, std::initializer_list<std::string_view> names) {
  int position = first_position;
  for (std::string_view name : names) subway.station_names[line][position++] = name;
}

// Cells first..first+count-1 of a line, starting at (column, row) and moving by
// (step_column, step_row) from cell to cell.
void set_run(int line, int first, int column, int row, int step_column, int step_row, int count,
             std::uint8_t glyph) {
  // A single corner or junction is a run of count 1, for which the steps do not matter since i
  // stays 0.
  for (int i = 0; i < count; ++i)
    subway.map_cells[line][first + i] =
        MapCell{static_cast<std::int16_t>(column + i * step_column), static_cast<std::int16_t>(row + i * step_row),
                glyph};
}

// The source line must be drawn up to count already, or the copy takes whatever its cells held
// before.
void copy_cells(int to_line, int from_line, int count) {
  for (int cell = 1; cell <= count; ++cell) subway.map_cells[to_line][cell] = subway.map_cells[from_line][cell];
}

void set_station_cells(int line, std::initializer_list<int> cells) {
  int position = 1;
  for (int cell : cells) subway.station_cells[line][position++] = static_cast<std::int16_t>(cell);
}

// Names are in lower case because ride_from_change_station compares them with lower-case literals.
// Adding or removing a name moves the stations behind it, and the position constants, transfer
// points, line lengths and station cells count on those places.
void fill_station_names() {
  const std::initializer_list<std::string_view> green_trunk = {
      "lechmere", "science park", "north station", "haymarket", "government center",
      "park street", "boylston", "arlington", "copley"};
  for (int line = green_e_line; line <= green_d_line; ++line) set_names(line, 1, green_trunk);
  set_names(1, 10, {"prudential", "symphony", "northeastern", "museum", "longwood avenue", "brigham circle",
                    "fenwood road", "south huntington", "back of the hill", "heath street"});
  for (int line = green_b_line; line <= green_d_line; ++line)
    set_names(line, 10, {"hynes convention ctr/ica", "kenmore"});
  set_names(2, 12, {"blandford street", "bu east", "bu central", "bu west", "st paul-buick street", "pleasant",
                    "babcock street", "packards corner", "fordham road", "harvard avenue", "long avenue",
                    "allston street", "warren", "summit avenue", "washington street", "mount hood", "colburne",
                    "wallingford", "chestnut hill avenue", "south street", "boston college"});
  set_names(3, 12, {"st marys street", "hawes", "kent", "st paul", "coolidge corner", "summit ave brookline",
                    "brandon hall", "fairbanks", "washington square", "tappan", "dean", "englewood",
                    "cleveland circle"});
  set_names(4, 12, {"fenway", "longwood", "brookline village", "brookline hills", "beaconsfield", "reservoir",
                    "chestnut hill", "newton center", "newton highlands", "eliot", "waban", "woodland",
                    "riverside"});
  for (int line = red_ashmont_line; line <= red_braintree_line; ++line)
    set_names(line, 1, {"alewife", "davis", "porter", "harvard", "central", "kendall", "charles", "park street",
                        "downtown crossing", "south station", "broadway", "andrew", "jfk/umass"});
  set_names(5, 14, {"savin hill", "fields corner", "shawmut", "ashmont", "mattapan"});
  set_names(6, 14, {"north quincy", "wollaston", "quincy center", "quincy adams", "braintree"});
  set_names(7, 1, {"oak grove", "malden center", "wellington", "sullivan square", "community college",
                   "north station", "haymarket", "state", "downtown crossing", "chinatown", "ne medical center",
                   "back bay", "massachusetts avenue", "ruggles", "roxbury crossing", "jackson square",
                   "stony brook", "green street", "forest hills"});
  set_names(8, 1, {"wonderland", "revere beach", "beachmont", "suffolk downs", "orient heights", "wood island",
                   "airport", "maverick", "aquarium", "state", "government center", "bowdoin"});
}

void fill_transfer_points() {
  // Row: from-line; column: to-line; each (position on the from-line, position on the to-line).
  static constexpr int table[8][8][2] = {
      {{0, 0}, {8, 8}, {8, 8}, {8, 8}, {6, 8}, {6, 8}, {4, 7}, {5, 11}},
      {{8, 8}, {11, 11}, {11, 11}, {11, 11}, {6, 8}, {6, 8}, {4, 7}, {5, 11}},
      {{8, 8}, {11, 11}, {11, 11}, {11, 11}, {6, 8}, {6, 8}, {4, 7}, {5, 11}},
      {{8, 8}, {11, 11}, {11, 11}, {11, 11}, {6, 8}, {6, 8}, {4, 7}, {5, 11}},
      {{8, 6}, {8, 6}, {8, 6}, {8, 6}, {13, 13}, {13, 13}, {9, 9}, {8, 11}},
      {{8, 6}, {8, 6}, {8, 6}, {8, 6}, {13, 13}, {13, 13}, {9, 9}, {8, 11}},
      {{7, 4}, {7, 4}, {7, 4}, {7, 4}, {9, 9}, {9, 9}, {0, 0}, {8, 10}},
      {{11, 5}, {11, 5}, {11, 5}, {11, 5}, {11, 8}, {11, 8}, {10, 8}, {0, 0}},
  };
  // The array counts from 0 and the tables from 1, hence the - 1. Green B to Red reads
  // table[1][4], {6, 8}: leave at park street, position 6, and board at position 8. The way back,
  // table[4][1], is the same pair swapped, so a change to one needs the other.
  for (int from = 1; from <= line_count; ++from)
    for (int to = 1; to <= line_count; ++to)
      subway.transfer_points[from][to] = TransferPoint{static_cast<std::int16_t>(table[from - 1][to - 1][0]),
                                                       static_cast<std::int16_t>(table[from - 1][to - 1][1])};
}

void fill_map_cells() {
  // Green E branch; the other branches share its first cells.
  set_run(1, 1, 60, 5, 0, 1, 13, vertical);
  set_run(1, 14, 59, 17, 0, 0, 1, lower_right);
  set_run(1, 15, 58, 17, -1, 0, 3, horizontal);
  set_run(1, 18, 56, 18, 0, 0, 1, tee_down);
  set_run(1, 19, 56, 19, 0, 1, 6, vertical);

  copy_cells(2, 1, 17);
  set_run(2, 18, 55, 17, 0, 0, 1, tee_down);
  set_run(2, 19, 54, 17, -1, 0, 5, horizontal);
  set_run(2, 24, 50, 16, 0, 0, 1, cross);
  set_run(2, 25, 50, 15, 0, -1, 3, vertical);
  set_run(2, 28, 49, 13, 0, 0, 1, upper_right);
  set_run(2, 29, 48, 13, -1, 0, 11, horizontal);

  copy_cells(3, 2, 23);
  set_run(3, 24, 49, 17, 0, 0, 1, cross);
  set_run(3, 25, 48, 17, -1, 0, 8, horizontal);

  copy_cells(4, 2, 23);
  set_run(4, 24, 50, 18, 0, 0, 1, cross);
  set_run(4, 25, 50, 19, 0, 1, 3, vertical);
  set_run(4, 28, 49, 21, 0, 0, 1, lower_right);
  set_run(4, 29, 48, 21, -1, 0, 15, horizontal);

  // Red line to Ashmont; the Braintree branch shares its first 25 cells.
  set_run(5, 1, 50, 9, 1, 0, 6, horizontal);
  set_run(5, 7, 56, 9, 0, 0, 1, upper_right);
  set_run(5, 8, 56, 10, 0, 1, 3, vertical);
  set_run(5, 11, 56, 13, 0, 0, 1, lower_left);
  set_run(5, 12, 57, 13, 1, 0, 9, horizontal);
  set_run(5, 21, 65, 14, 0, 1, 5, vertical);
  set_run(5, 26, 64, 18, 0, 1, 8, vertical);

  copy_cells(6, 5, 25);
  set_run(6, 26, 66, 18, 1, 0, 2, horizontal);
  set_run(6, 28, 67, 19, 0, 1, 7, vertical);

  set_run(7, 1, 62, 2, 0, 1, 23, vertical);
  set_run(7, 24, 62, 24, -1, 0, 4, horizontal);

  set_run(8, 1, 67, 2, 0, 1, 9, vertical);
  set_run(8, 10, 66, 10, -1, 0, 8, horizontal);
}

}  // namespace

// Writes the map cells afresh at their start-up coordinates, so calling it again undoes an earlier
// convert_map_cells. It leaves station_cells alone; fill_station_cells has to be called for those.
void fill_subway_tables(int green_colour, int red_colour, int orange_colour, int blue_colour) {
  for (int line = green_e_line; line <= green_d_line; ++line) subway.line_names[line] = "GREEN Line";
  subway.line_names[red_ashmont_line] = "RED Line";
  subway.line_names[red_braintree_line] = "RED Line";
  subway.line_names[orange_line] = "ORANGE Line";
  subway.line_names[blue_line] = "BLUE Line";

  static constexpr std::string_view first[8] = {"ANY",     "ANY",     "ANY",       "ANY",
                                                "ALEWIFE", "ALEWIFE", "OAK GROVE", "ORIENT HEIGHTS"};
  static constexpr std::string_view last[8] = {"E HEATH ST", "B BOSTON COLLEGE", "C CLEVELAND CIRCLE",
                                               "D RIVERSIDE", "ASHMONT", "BRAINTREE", "FOREST HILLS", "BOWDOIN"};
  for (int line = 1; line <= line_count; ++line) {
    subway.first_terminal[line] = first[line - 1];
    subway.last_terminal[line] = last[line - 1];
  }

  // This is park street for the Green lines (6) and the Red (8), downtown crossing for Orange (9),
  // and the last station, bowdoin, for Blue (12).
  static constexpr std::int16_t inbound[8] = {6, 6, 6, 6, 8, 8, 9, 12};
  // station_name and station_map_cell take these as their upper bound: a length shorter than its
  // name list hides the stations at the end, and a longer one lets empty names through.
  static constexpr std::int16_t lengths[8] = {19, 32, 24, 24, 18, 18, 19, 12};
  for (int line = 1; line <= line_count; ++line) subway.inbound_position[line] = inbound[line - 1];
  for (int line = 1; line <= line_count; ++line) subway.line_length[line] = lengths[line - 1];

  fill_transfer_points();
  fill_station_names();

  static constexpr std::string_view labels[8] = {
      " GREEN   E HEATH ST         ", " GREEN   B BOSTON COLLEGE   ", " GREEN   C CLEVELAND CIRCLE ",
      " GREEN   D RIVERSIDE        ", " RED     ASHMONT            ", " RED     BRAINTREE          ",
      " ORANGE                     ", " BLUE                       "};
  for (int line = 1; line <= line_count; ++line) subway.line_labels[line] = labels[line - 1];

  for (int line = green_e_line; line <= green_d_line; ++line)
    subway.line_colours[line] = static_cast<std::int16_t>(green_colour);
  subway.line_colours[red_ashmont_line] = static_cast<std::int16_t>(red_colour);
  subway.line_colours[red_braintree_line] = static_cast<std::int16_t>(red_colour);
  subway.line_colours[orange_line] = static_cast<std::int16_t>(orange_colour);
  subway.line_colours[blue_line] = static_cast<std::int16_t>(blue_colour);

  static constexpr std::int16_t cell_counts[8] = {24, 39, 32, 43, 33, 34, 27, 17};
  for (int line = 1; line <= line_count; ++line) subway.map_cell_count[line] = cell_counts[line - 1];
  fill_map_cells();
}

// Works in place, so it may run once after a fill_subway_tables: a second run would scale
// coordinates already scaled.
void convert_map_cells() {
  for (int line = 1; line <= line_count; ++line) {
    for (int cell = 1; cell <= subway.map_cell_count[line]; ++cell) {
      MapCell& c = subway.map_cells[line][cell];
      c.column = static_cast<std::int16_t>((4 * c.column + 4) / 7 + 37);
      c.row = static_cast<std::int16_t>(c.row / 2 + 4);
    }
  }
  for (int line = red_ashmont_line; line <= red_braintree_line; ++line) {
    for (int cell = 21; cell <= subway.map_cell_count[line]; ++cell) {
      int shift = (line == red_braintree_line && cell >= 28) ? 2 : 1;
      subway.map_cells[line][cell].column = static_cast<std::int16_t>(subway.map_cells[line][cell].column + shift);
    }
  }
}

// The entries are cell numbers, not coordinates, so this may run before or after
// convert_map_cells. Until it has run they are 0, and station_map_cell gives the line's last cell
// for any station.
void fill_station_cells() {
  set_station_cells(1, {1, 2, 3, 4, 6, 9, 11, 13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 25, 25});
  set_station_cells(2, {1, 2, 3, 4, 6, 9, 11, 13, 17, 20, 23, 27, 29, 30, 31, 32, 33, 33, 35, 36, 36, 36, 36, 36, 36,
                        37, 37, 37, 37, 38, 39});
  set_station_cells(3, {1, 2, 3, 4, 6, 9, 11, 13, 17, 20, 23, 24, 25, 25, 26, 26, 27, 28, 29, 29, 30, 31, 32, 32});
  set_station_cells(4, {1, 2, 3, 4, 6, 9, 11, 13, 17, 20, 23, 27, 29, 30, 31, 33, 36, 37, 38, 39, 40, 41, 42, 43});
  set_station_cells(5, {1, 3, 5, 7, 9, 11, 13, 15, 17, 20, 22, 23, 25, 26, 31, 32, 33, 33});
  set_station_cells(6, {1, 3, 5, 7, 9, 11, 13, 15, 17, 20, 22, 23, 25, 27, 31, 32, 33, 34});
  set_station_cells(7, {1, 2, 3, 4, 5, 6, 7, 9, 12, 13, 14, 16, 17, 18, 19, 21, 23, 25, 27});
  set_station_cells(8, {1, 3, 4, 5, 6, 7, 8, 9, 12, 14, 16, 17});
}

// The empty name is static so that the returned reference outlives the call. The bound line_length
// is 0 before the tables are filled, so until then a lookup finds nothing.
const Name& station_name(int line, int position) {
  static const Name none;
  if (line < 1 || line > line_count || position < 1 || position > subway.line_length[line]) return none;
  return subway.station_names[line][position];
}

const MapCell* station_map_cell(int line, int position) {
  if (line < 1 || line > line_count || position < 1 || position > subway.line_length[line]) return nullptr;
  int count = subway.map_cell_count[line];
  int cell = subway.station_cells[line][position];
  if (cell < 1 || cell > count) cell = count;
  return &subway.map_cells[line][cell];
}

}  // namespace zolk

// The fixed subway network: eight lines (1-4 the Green line branches E, B, C,
// D; 5 and 6 the Red line to Ashmont and to Braintree; 7 Orange; 8 Blue), the
// order of their stations, the names of lines and directions, the change
// stations between lines, and the schematic map drawn in text characters.
// A station is the pair (line, position); a branch repeats its trunk, so a
// trunk station has a position on every branch through it.
// Filled once at start-up and read-only afterwards.
#pragma once

#include <cstdint>

#include "common/fixed_string.h"
#include "common/fixed_table.h"

namespace zolk {

inline constexpr int line_count = 8;

// The lines by number.
inline constexpr int green_e_line = 1;
inline constexpr int green_b_line = 2;
inline constexpr int green_c_line = 3;
inline constexpr int green_d_line = 4;
inline constexpr int red_ashmont_line = 5;
inline constexpr int red_braintree_line = 6;
inline constexpr int orange_line = 7;
inline constexpr int blue_line = 8;

inline constexpr bool is_green_line(int line) { return line >= green_e_line && line <= green_d_line; }
inline constexpr bool is_red_line(int line) { return line == red_ashmont_line || line == red_braintree_line; }

// Positions on the Green line's shared trunk, the same on every branch: from
// lechmere (1) by north station and government center to copley, the last
// station every branch serves; the B, C and D branches share hynes and
// kenmore too.
inline constexpr int north_station_position = 3;
inline constexpr int government_center_position = 5;
inline constexpr int park_street_position = 6;
inline constexpr int copley_position = 9;
inline constexpr int kenmore_position = 11;
// The first position of the Red line's Braintree branch past the trunk it
// shares with the Ashmont branch.
inline constexpr int braintree_branch_first_position = 14;
inline constexpr int max_line_stations = 33;
inline constexpr int max_map_cells = 43;

struct MapCell {
  std::int16_t column = 0;
  std::int16_t row = 0;
  std::uint8_t glyph = 0;
};

struct TransferPoint {
  std::int16_t from_position = 0;  // on the line ridden before the change
  std::int16_t to_position = 0;    // on the line ridden after it
};

struct SubwayNetwork {
  Table<Table<Name, max_line_stations>, line_count> station_names;
  Table<std::int16_t, line_count> line_length;
  Table<FixedString<18>, line_count> line_names;
  Table<Name, line_count> first_terminal;  // direction name toward position 1
  Table<Name, line_count> last_terminal;   // direction name toward the last position
  Table<Text255, line_count> line_labels;  // menu labels, 28 characters each
  Table<std::int16_t, line_count> line_colours;
  Table<std::int16_t, line_count> inbound_position;
  Table<Table<TransferPoint, line_count>, line_count> transfer_points;  // [from line][to line]
  Table<Table<MapCell, max_map_cells>, line_count> map_cells;
  Table<std::int16_t, line_count> map_cell_count;
  Table<Table<std::int16_t, max_line_stations>, line_count> station_cells;
};

extern SubwayNetwork subway;

// Fills everything up to and including map_cells, in the order line names,
// terminal names, inbound positions, line lengths, transfer points, station
// names, line labels, line colours (from the palette's green, red, orange and
// blue), map cell counts, map cells (at the size of the start-up screen).
void fill_subway_tables(int green_colour, int red_colour, int orange_colour, int blue_colour);

// Converts every map cell to the small map at the right of the screen; a
// converted cell shows at (column, row - 1).
void convert_map_cells();

// Fills station_cells: the map cell that shows each station.
void fill_station_cells();

// The name of station (line, position); empty when there is no such station.
const Name& station_name(int line, int position);

// The map cell of station (line, position); nullptr when there is no such
// station. Where the station table names a cell beyond the line's cells
// (positions 17-19 of line 1) or none (position 32 of line 2), the station is
// shown at the line's last cell: the end of the line drawn, never a cell of
// another line or off the map.
const MapCell* station_map_cell(int line, int position);

}  // namespace zolk

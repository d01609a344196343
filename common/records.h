// The records of the data files. Every file is a plain sequence of
// fixed-size records: no header, no trailer, no count; record n (from 1)
// starts at byte (n - 1) * size. Integers are little-endian (int16 signed,
// uint8 unsigned). A string of capacity N takes N + 1 bytes: a length byte
// (0..N; a larger one reads as N) and N character bytes, of which only the
// first `length` mean anything. Spare string bytes and reserved bytes are
// kept as read, so a record read and written again is byte-identical; new
// records carry zeros there.
//
// "cramdon.drv"  StopNameRecord, 31 bytes: names of the stops that are not
//                subway stations, in order of first entry (only appended to)
//   0  str30  name
//
// "ralph.drv"    RouteStopRecord, 14 bytes: one per stop of each route,
//                ascending by stop name
//   0  int16  line         1..8 subway line of a station, 9 any other stop
//   2  int16  stop_number  station position (line 1..8) or "cramdon.drv"
//                          record number (line 9)
//   4  str4   route        designation, 1..3 characters, upper case
//   9  uint8  place        order along the route, rising from the start end
//  10  uint8  subway       1 when the stop is a subway station
//  11  char   end_mark     's' start end, 'e' far end, 'm' in between
//  12  int16  route_link   previous record of the route in file order; the
//                          first links to the last, a lone record to itself
//
// "norton.drv"   StopAreaRecord, 2 bytes: record n belongs to record n of
//                "ralph.drv"
//   0  uint8  area         1..4 (0 when never set)
//   1  uint8  city         1..cities of the area (0 when never set)
//
// "alice.drv"    ScheduleRecord, 11 bytes: one per route, ascending by route
//   0  str3   route
//   4  int16  last_bus           hour * 100 + minutes, 12-hour clock
//   6  int16  last_saturday_bus  0: no weekend service
//   8  uint8  sunday_service     1: runs on Sundays and holidays
//   9  uint8  headway            minutes between buses, 1..100
//  10  byte   reserved
//
// "charlie.drv"  PointRecord, 267 bytes: points of interest in order of
//                entry; a deleted one keeps its slot named "delete123"
//   0  str30  name
//  31  str30  stop_name    station or stop serving the point
//  62  str200 blurb        "." when none was given
// 263  4 bytes reserved
//
// "scullay.drv"  PointIndexEntry, 2 bytes: the live points, ascending by name
//   0  int16  record_number  of the point in "charlie.drv"
//
// "kinko.drv"    TimetableKey, 7 bytes: index of the timetable pages, any order
//   0  str4   key          route designation, or designation + "y" for its
//                          second page; letters in either case
//   5  int16  page         record number in "newyork.drv"
//
// "newyork.drv"  TimetablePage, 2000 bytes: prepared screens
//   0 + 80 * (i - 1)  str79  lines[i], i = 1..25
//
// Times of day: below 200 or above 1200 read as AM, 200 to 1200 as PM.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/fixed_string.h"
#include "common/fixed_table.h"

namespace zolk {

inline constexpr char stop_name_file[] = "cramdon.drv";
inline constexpr char route_stop_file[] = "ralph.drv";
inline constexpr char stop_area_file[] = "norton.drv";
inline constexpr char schedule_file[] = "alice.drv";
inline constexpr char point_file[] = "charlie.drv";
inline constexpr char point_index_file[] = "scullay.drv";
inline constexpr char timetable_key_file[] = "kinko.drv";
inline constexpr char timetable_page_file[] = "newyork.drv";

// What the editor writes for the planner to take over.
inline constexpr char stop_name_out_file[] = "cramdon.out";
inline constexpr char route_stop_out_file[] = "ralph.out";
inline constexpr char stop_area_out_file[] = "norton.out";
inline constexpr char schedule_out_file[] = "alice.out";
inline constexpr char probe_out_file[] = "trixie.out";
inline constexpr std::size_t probe_record_size = 201;

// `line` of a route-stop record that is not a subway station, and of the
// marker after the last loaded record.
inline constexpr std::int16_t other_stop_line = 9;
inline constexpr std::int16_t marker_line = 20;
// The route of a record deleted during editing; never in a file.
inline constexpr std::string_view deleted_route = "XXX";
// The name of a deleted point's slot.
inline constexpr std::string_view deleted_point_name = "delete123";
// A point's stop name that stands for the station "hynes convention ctr/ica".
inline constexpr std::string_view auditorium_stop = "auditorium";

// The most records the readers take from each file.
inline constexpr std::size_t max_route_stops = 1500;
inline constexpr std::size_t max_stop_areas = 1000;
inline constexpr std::size_t max_schedules = 200;
inline constexpr std::size_t max_point_index = 1000;
inline constexpr std::size_t max_points = 1000;
// The highest record number an int16 field holds: no timetable key, stop or
// point index entry names a record past it, so readers read no further.
inline constexpr std::size_t max_record_number = 32767;
// The most route designations the route-link rebuild keeps track of.
inline constexpr std::size_t max_linked_routes = 300;

struct StopNameRecord {
  static constexpr std::size_t size = 31;
  Name name;

  void encode(std::uint8_t* out) const;
  void decode(const std::uint8_t* in);
};

struct RouteStopRecord {
  static constexpr std::size_t size = 14;
  std::int16_t line = 0;
  std::int16_t stop_number = 0;
  FixedString<4> route;
  std::uint8_t place = 0;
  std::uint8_t subway = 0;
  char end_mark = '\0';
  std::int16_t route_link = 0;

  void encode(std::uint8_t* out) const;
  void decode(const std::uint8_t* in);
};

struct StopAreaRecord {
  static constexpr std::size_t size = 2;
  std::uint8_t area = 0;
  std::uint8_t city = 0;

  void encode(std::uint8_t* out) const;
  void decode(const std::uint8_t* in);
};

struct ScheduleRecord {
  static constexpr std::size_t size = 11;
  FixedString<3> route;
  std::int16_t last_bus = 0;
  std::int16_t last_saturday_bus = 0;
  std::uint8_t sunday_service = 0;
  std::uint8_t headway = 0;
  std::uint8_t reserved = 0;

  void encode(std::uint8_t* out) const;
  void decode(const std::uint8_t* in);
};

struct PointRecord {
  static constexpr std::size_t size = 267;
  Name name;
  Name stop_name;
  FixedString<200> blurb;
  std::array<std::uint8_t, 4> reserved{};

  void encode(std::uint8_t* out) const;
  void decode(const std::uint8_t* in);
};

struct PointIndexEntry {
  static constexpr std::size_t size = 2;
  std::int16_t record_number = 0;

  void encode(std::uint8_t* out) const;
  void decode(const std::uint8_t* in);
};

struct TimetableKey {
  static constexpr std::size_t size = 7;
  FixedString<4> key;
  std::int16_t page = 0;

  void encode(std::uint8_t* out) const;
  void decode(const std::uint8_t* in);
};

inline constexpr int timetable_page_lines = 25;
inline constexpr int timetable_line_width = 79;

struct TimetablePage {
  static constexpr std::size_t size = 2000;
  Table<FixedString<timetable_line_width>, timetable_page_lines> lines;  // lines[1..25]

  void encode(std::uint8_t* out) const;
  void decode(const std::uint8_t* in);
};

// The route code whose pages are hidden: their characters are stored shifted
// up by timetable_hidden_shift (modulo 256), within each line's length.
inline constexpr std::string_view timetable_hidden_code = "qv";
inline constexpr int timetable_hidden_shift = 7;
// Applies the shift (for whatever prepares the file) or takes it back (for the
// planner, before it shows the page).
void hide_timetable_page(TimetablePage& page);
void reveal_timetable_page(TimetablePage& page);

// Whether an hour time of the schedules (hour * 100 + minutes on the 12-hour
// clock) reads as PM: 200 to 1200; every other time reads as AM.
constexpr bool is_pm_time(int hour_time) { return hour_time >= 200 && hour_time <= 1200; }

// Little-endian int16 at a byte position.
std::int16_t load_int16(const std::uint8_t* in);
void store_int16(std::uint8_t* out, std::int16_t value);

// The areas and cities of StopAreaRecord, numbered from 1 as stored.
inline constexpr int area_count = 4;
// Number of cities of an area; 0 for a number outside 1..4.
int city_count(int area);
// The names, as the editor shows them without its padding ("Boston",
// "Allston Brighton"); empty for numbers outside the table.
std::string_view area_name(int area);
std::string_view city_name(int area, int city);

}  // namespace zolk

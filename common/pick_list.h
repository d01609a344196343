// The scrolling pick lists: the stations of one subway line, the points of
// interest, all stops, and the stops of one neighbourhood. A page is at most
// ten rows inside the list frame (columns 20 to 52, rows 10 to 21): the two
// page rows " -- down --  " and " --  up  --  ", then up to eight entries.
// This file builds the lists and fills one page at a time; the screen that
// shows a list draws the rows, moves the highlight and acts on Enter.
//
// The stop lists merge the route-stop table with a fixed table of subway
// station names that carry an area and a neighbourhood code, so that these
// stations show in the neighbourhood lists and in All Stops too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_string.h"
#include "common/fixed_table.h"

namespace zolk {

inline constexpr int list_page_rows = 10;      // two page rows and eight entries
inline constexpr int list_page_entries = 8;
inline constexpr std::int16_t first_page_start = -7;  // the first step down makes it 1
inline constexpr int fixed_stop_capacity = 51;
inline constexpr int planner_fixed_stops = 50;   // the planner's table
inline constexpr int manager_fixed_stops = 51;   // dbmanager adds "orient heights"
inline constexpr int stop_list_capacity = 1100;

inline constexpr const char* page_down_row = " -- down --  ";
inline constexpr const char* page_up_row = " --  up  --  ";

// One page as shown: rows 1 and 2 are the page rows, rows 3 to `count` the
// entries page_start to page_start + count - 3. Entry e stands on row
// e - page_start + 3.
struct ListPage {
  std::int16_t page_start = first_page_start;
  Table<Name, list_page_rows> rows;
  int count = 0;
};

enum class PageTurn { down, up };

// A new list: page_start first_page_start and only the two page rows, which
// is what a list without entries keeps showing.
void begin_list(ListPage& page);

// A subway station name padded with blanks to 22 characters, with the area
// (1 Boston, 2 North, 3 South, 4 West) and neighbourhood codes of the menu.
struct FixedStopName {
  Name name;
  std::uint8_t area = 0;
  std::uint8_t city = 0;
};

struct PickLists {
  Table<FixedStopName, fixed_stop_capacity> fixed_stop_names;
  int fixed_stop_count = 0;
  // A positive entry r is route_stops record r; a negative one -p is position
  // p of fixed_stop_names.
  Table<std::int16_t, stop_list_capacity> stop_list;
  int stop_list_count = 0;
};

extern PickLists pick_lists;

// Refills fixed_stop_names in its fixed order: the planner's 50 names, or
// with `count` 51 also "orient heights" (North, Revere) as dbmanager lists it.
void load_fixed_stop_names(int count = planner_fixed_stops);
// Sorts fixed_stop_names by name, ascending (a stable bubble sort).
void sort_fixed_stop_names();

// Builds stop_list in name order: with `all`, every stop once (a stop served
// by several routes is listed once) and every fixed name; otherwise only the
// stops and fixed names whose codes are (area, city). When a route stop and a
// fixed name are equal, the route stop comes first; a fixed name with its
// trailing blanks sorts after the stop name it equals without them. Stops at
// stop_list_capacity entries.
void build_stop_list(bool all, int area, int city);

// The page fillers. Down moves to the next page, up to the previous one; a
// turn past the last or first page changes nothing (rows, count and screen
// stay). A page that changed has its frame's inside cleared (columns 21 to
// 51, rows 11 to 20) and ends with the whole screen as window. A new list
// starts with page_start first_page_start and a turn down.
//
// The stations of `line`, in title case. The first page of the B and D
// branches (lines 2 and 4) begins at position 5, that of the C branch at 3;
// paging up never goes before it.
void fill_stations_page(int line, ListPage& page, PageTurn turn);
// The points of interest in point_index order, each name read from
// "charlie.drv"; a record that cannot be positioned or read ends the page at
// once (the rows so far stay and nothing is cleared).
void fill_points_page(ListPage& page, PageTurn turn);
// The entries of stop_list: a route stop's name as stored, a fixed name with
// its blanks.
void fill_stops_page(ListPage& page, PageTurn turn);

// A list as a whole: which kind, and for stations the line.
struct ListSource {
  enum class Kind { stations, points, stops };
  Kind kind = Kind::stops;
  int line = 0;
};

// The number of entries, and the first one the pages show (a station list of
// the B, C or D branch begins further on).
int list_entry_count(const ListSource& source);
int first_list_entry(const ListSource& source);
// The row of an entry as its page shows it; false when it cannot be read.
bool list_entry_text(const ListSource& source, int entry, Name& text);
// The filler of the list's kind.
void fill_list_page(const ListSource& source, ListPage& page, PageTurn turn);
// Fills the page that holds `entry` (one the pages show), as turning pages
// from the first would reach it.
void fill_page_holding(const ListSource& source, ListPage& page, int entry);
// The row of the page that shows `entry`, or 0 when the page does not.
int row_of_entry(const ListPage& page, int entry);

// Type-ahead: characters typed in a row move the highlight to the first entry
// (from the first page on) that starts with them, letters in either case. A
// pause of type_ahead_pause_milliseconds or more, Backspace, or any other
// key starts afresh; a character that no entry continues is let go again, so
// that a slip spoils nothing typed before it.
inline constexpr int type_ahead_pause_milliseconds = 1000;

class TypeAhead {
 public:
  struct Answer {
    bool taken = false;  // the key was the type-ahead's (a character or Backspace)
    int entry = 0;       // the entry it found, 0 for none
  };
  // A key typed into the list: its code, 0 for an extended key. The pause is
  // measured on the clock of platform/clock.h.
  Answer take(std::uint8_t code, const ListSource& source);
  const std::string& typed() const { return typed_; }

 private:
  std::string typed_;
  std::int64_t last_key_ = 0;
};

// The first entry, from the first page on, whose row starts with `prefix`,
// letters in either case and the row's leading blanks passed over; 0 for none.
int find_list_entry(const ListSource& source, std::string_view prefix);

// The stored name of stop_list entry `entry` (1..stop_list_count).
Name stop_list_name(int entry);

// Reads the PointRecord that point_index entry `entry` names from the open
// "charlie.drv": 0, or the DOS code of the failed positioning or read.
int read_indexed_point(int entry, Name& name);
// The same for a point the rider picked from a page that showed it: a
// failure now means a broken file, and ends the program with the run-time
// error report.
Name picked_point_name(int entry);

}  // namespace zolk

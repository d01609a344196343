// The orders that the writers of the data files establish and the readers
// rely on: route-stop records by stop name (their area entries moving along),
// the route links as one cycle per route, schedules by route, the point index
// by point name. Each works on a caller's range; record n is element n - 1.
// For the programs' 1-based tables pass table_records(table, count). Values that come from a file (a stop_number, a
// route_link, a point's record number) are never trusted: out of range they
// never make these read or write outside the ranges given.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "common/fixed_string.h"
#include "common/fixed_table.h"
#include "common/records.h"

namespace zolk {

// Entries 1..count of a table as a range (element 0 is entry 1); a count
// outside 0..N is cut to it.
template <typename T, std::size_t N>
std::span<T> table_records(Table<T, N>& table, long count) {
  long kept = count < 0 ? 0 : count > static_cast<long>(N) ? static_cast<long>(N) : count;
  return std::span<T>(table.data(), static_cast<std::size_t>(kept));
}

// The name of the stop of a route-stop record.
using StopNameLookup = std::function<Name(const RouteStopRecord&)>;

// The usual lookup: the subway station (line, stop_number) of the subway
// tables when line <= 8, else stop_names[stop_number - 1] (the records of
// "cramdon.drv"). A record that names no station or no stop gets " ", a name
// no stored stop has. The subway tables must be filled.
Name route_stop_name(const RouteStopRecord& record, std::span<const StopNameRecord> stop_names);

// The station that a subway station name is stored as: the last (line,
// position) in line order 1..8, position order, whose name it is. False when
// no line has the name.
bool find_highest_station(std::string_view name, int& line, int& position);

// Sorts by stop name, byte-wise ascending; records of equal names keep their
// order. areas[n] moves with records[n]; areas may be shorter than records (the
// area table holds fewer entries): a record without an area entry brings an
// empty one ({0, 0}) into the place it moves to. The name of each record is
// looked up once.
void sort_route_stops(std::span<RouteStopRecord> records, std::span<StopAreaRecord> areas,
                      const StopNameLookup& name_of);

// Rebuilds every route_link: for each route, each record links to the
// previous record of the route in range order, the first to the last, so a
// route with one record links to itself. The walk is the editor's: the first
// max_linked_routes routes are noted, later ones walked again (with the same
// result). Works on at most 32767 records (record numbers are int16); any
// beyond keep their links.
void build_route_links(std::span<RouteStopRecord> records);

// Drops the records whose route is "XXX" (deleted during editing) and their
// area entries (as far as areas reach), keeping the order of the rest; returns
// the number of records left at the front of the range. Run it before the sort
// and the links, so the links number the records as they will be written.
std::size_t remove_deleted_route_stops(std::span<RouteStopRecord> records, std::span<StopAreaRecord> areas);

// Sorts schedules by route, byte-wise ascending; equal routes keep their order.
void sort_schedules(std::span<ScheduleRecord> schedules);

// Sorts index entries by the name of the point each refers to:
// point_names[n - 1] is the name of record n of "charlie.drv". An entry whose
// record number is outside that range sorts as an empty name. Equal names keep
// their order.
void sort_point_index(std::span<PointIndexEntry> entries, std::span<const Name> point_names);

}  // namespace zolk

// The data tables a program loads at start-up from the record files, and the
// two files that stay open for reading by record number ("cramdon.drv" for
// stop names, "charlie.drv" for points of interest).
#pragma once

#include <cstdint>

#include "common/fixed_string.h"
#include "common/fixed_table.h"
#include "common/records.h"
#include "platform/files.h"

namespace zolk {

inline constexpr int rail_code_capacity = 17;

struct DataTables {
  // "ralph.drv"; the entry after the last holds a marker whose line is 20.
  Table<RouteStopRecord, max_route_stops + 1> route_stops;
  std::int16_t route_stop_count = 0;
  // Per entry: the index of the first record of its stop's run.
  Table<std::int16_t, max_route_stops> stop_group_first;

  // "alice.drv".
  Table<ScheduleRecord, max_schedules> schedule_table;
  std::int16_t schedule_count = 0;
  // The last bus leaves between 2 and 8 in the afternoon or evening.
  Table<bool, max_schedules> no_evening_service;

  // "norton.drv": entry n belongs to route_stops entry n.
  Table<StopAreaRecord, max_stop_areas> stop_areas;

  // "scullay.drv".
  Table<PointIndexEntry, max_point_index> point_index;
  std::int16_t point_index_count = 0;

  // The commuter rail designations C1 to C17 and their inner stretches.
  Table<FixedString<4>, rail_code_capacity> rail_codes;
  std::uint8_t rail_code_count = 0;
  Table<std::int16_t, rail_code_capacity> rail_inner_limit;

  platform::RecordFile stop_names{StopNameRecord::size};
  platform::RecordFile points{PointRecord::size};

  // Empty tables and both files closed, as before loading.
  void clear();
};

extern DataTables data_tables;

}  // namespace zolk

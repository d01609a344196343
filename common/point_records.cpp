/*
 * Reads points by record number, either straight from a given file or through a table that keeps
 * each outcome, failures included, for the lookup scope.
 */
#include "common/point_records.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "common/data_tables.h"
#include "common/lookup_scope.h"

namespace zolk {

namespace {

struct PointRead {
  int result = platform::io::read_error;
  PointRecord point;
};

// The points read so far in this lookup scope, by record number.
ScopedValue<std::unordered_map<int, PointRead>> points_read;

}  // namespace

int read_point_record(platform::RecordFile& file, int number, PointRecord& point) {
  // Tested before the subtraction below: 0 - 1 cast to size_t would become a huge position.
  if (number < 1) return platform::io::read_error;
  std::array<std::uint8_t, PointRecord::size> bytes{};
  // Positions count from 0, so record 3 is read at 2.
  int result = file.read_at(static_cast<std::size_t>(number - 1), bytes);
  if (result == platform::io::ok) point.decode(bytes.data());
  return result;
}

int read_point_record(int number, PointRecord& point) {
  points_read.fresh();
  auto [entry, added] = points_read.value.try_emplace(number);
  PointRead& known = entry->second;
  if (added) known.result = read_point_record(data_tables.points, number, known.point);
  // After a failure the caller's point keeps its old contents.
  if (known.result == platform::io::ok) point = known.point;
  return known.result;
}

}  // namespace zolk

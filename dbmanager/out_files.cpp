/*
 * Turns the in-memory tables into byte images and hands them to write_copy_set as one set in the
 * current directory. The tables are taken as they stand, so deleted route stops must be dropped
 * before a write if they are to stay out of the copies. A failed read or write ends the program
 * through file_failure, while a failed erase only leaves its code in the shared manager state.
 */
#include "dbmanager/out_files.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/copy_set.h"
#include "common/data_tables.h"
#include "common/loading.h"
#include "common/record_order.h"
#include "common/records.h"
#include "dbmanager/manager_state.h"
#include "platform/files.h"
#include "platform/program_exit.h"

namespace zolk {

namespace {

template <typename Record, std::size_t N>
std::vector<std::uint8_t> encode_table(const Table<Record, N>& table, int count) {
  // Table records count from 1 and bytes from 0, so record 3 starts at 2 * Record::size. A count
  // of 0 gives an empty image.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * Record::size);
  for (int n = 1; n <= count; ++n) table[n].encode(bytes.data() + static_cast<std::size_t>(n - 1) * Record::size);
  return bytes;
}

}  // namespace

void file_failure(int code, const std::string& what) {
  manager.last_io_result = static_cast<std::int16_t>(code);
  platform::end_program(1, what + " (error " + std::to_string(code) + ")");
}

void drop_deleted_route_stops() {
  long count = data_tables.route_stop_count;
  auto records = table_records(data_tables.route_stops, count);
  auto areas = table_records(data_tables.stop_areas, std::min<long>(count, max_stop_areas));
  long kept = static_cast<long>(remove_deleted_route_stops(records, areas));
  data_tables.route_stop_count = static_cast<std::int16_t>(kept);
  // Removal moves later records to lower numbers, so the runs are marked again once the new count
  // is stored.
  mark_route_stop_runs();
}

void write_copies(bool with_stop_names) {
  std::vector<CopyMember> members = {
      {route_stop_out_file, encode_table(data_tables.route_stops, data_tables.route_stop_count)},
      {stop_area_out_file, encode_table(data_tables.stop_areas, data_tables.route_stop_count)},
      {schedule_out_file, encode_table(data_tables.schedule_table, data_tables.schedule_count)},
  };
  if (with_stop_names) {
    // The stop names are copied from their file byte for byte, not encoded from a table. Here a
    // missing file is a failure like any other.
    CopyMember names{stop_name_out_file, {}};
    if (int result = read_whole_file(stop_name_file, names.bytes); result != platform::io::ok)
      file_failure(result, std::string("cannot read ") + stop_name_file);
    members.push_back(std::move(names));
  }
  std::string failed;
  if (int result = write_copy_set(".", members, failed); result != platform::io::ok)
    file_failure(result, "cannot write " + failed);
}

void write_route_stop_files() { write_copies(false); }
void write_schedule_file() { write_copies(false); }

void erase_leftover(const std::string& name) {
  int result = platform::erase_file(name);
  // A leftover that stays would be copied with the fresh files: that failure
  // is kept for the closing screen, not replaced by the next success.
  if (result != platform::io::ok && result != platform::io::file_not_found)
    manager.last_io_result = static_cast<std::int16_t>(result);
}

}  // namespace zolk

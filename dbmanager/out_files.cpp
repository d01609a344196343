#include "dbmanager/out_files.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/record_order.h"
#include "common/records.h"
#include "dbmanager/manager_state.h"
#include "platform/files.h"
#include "platform/program_exit.h"
#include "platform/atomic_file.h"

namespace zolk {

namespace {

void replace_or_fail(const char* name, const std::vector<std::uint8_t>& bytes) {
  platform::AtomicFile out;
  out.begin(name);
  out.write(bytes);
  int result = out.commit();
  if (result == platform::io::ok) return;
  file_failure(result, std::string("cannot write ") + name);
}

template <typename Record, std::size_t N>
std::vector<std::uint8_t> encode_table(const Table<Record, N>& table, int count) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * Record::size);
  for (int n = 1; n <= count; ++n) table[n].encode(bytes.data() + static_cast<std::size_t>(n - 1) * Record::size);
  return bytes;
}

}  // namespace

void file_failure(int code, const std::string& what) {
  manager.last_io_result = static_cast<std::int16_t>(code);
  throw platform::ProgramEnd{1, what + " (error " + std::to_string(code) + ")"};
}

void drop_deleted_route_stops() {
  long count = data_tables.route_stop_count;
  auto records = table_records(data_tables.route_stops, count);
  auto areas = table_records(data_tables.stop_areas, std::min<long>(count, max_stop_areas));
  long kept = static_cast<long>(remove_deleted_route_stops(records, areas));
  data_tables.route_stop_count = static_cast<std::int16_t>(kept);
  mark_route_stop_runs();
}

void write_route_stop_files() {
  replace_or_fail(route_stop_out_file, encode_table(data_tables.route_stops, data_tables.route_stop_count));
  replace_or_fail(stop_area_out_file, encode_table(data_tables.stop_areas, data_tables.route_stop_count));
}

void write_schedule_file() {
  replace_or_fail(schedule_out_file, encode_table(data_tables.schedule_table, data_tables.schedule_count));
}

void write_stop_name_copy() {
  platform::RecordFile source(StopNameRecord::size);
  int result = source.open_existing(stop_name_file);
  std::vector<std::uint8_t> bytes;
  std::size_t count = 0;
  if (result == platform::io::ok) result = source.size(count);
  if (result == platform::io::ok) {
    bytes.resize(count * StopNameRecord::size);
    std::size_t read = 0;
    result = source.read_block(bytes.data(), count, read);
    if (result == platform::io::ok && read != count) result = platform::io::read_error;
  }
  source.close();
  if (result != platform::io::ok) {
    file_failure(result, std::string("cannot read ") + stop_name_file);
  }
  replace_or_fail(stop_name_out_file, bytes);
}

int erase_leftover(const std::string& name) {
  int result = platform::erase_file(name);
  if (result == platform::io::file_not_found) return platform::io::ok;
  // A leftover that stays would be copied with the fresh files: that failure
  // is kept for the closing screen, not replaced by the next success.
  if (result != platform::io::ok) manager.last_io_result = static_cast<std::int16_t>(result);
  return result;
}

}  // namespace zolk

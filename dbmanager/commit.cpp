#include "dbmanager/commit.h"

#include <algorithm>
#include <vector>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/record_order.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "dbmanager/manager_state.h"
#include "dbmanager/out_files.h"
#include "platform/console.h"
#include "platform/files.h"

namespace zolk {

namespace {

// The records of "cramdon.drv", read once for the sort; none when it cannot
// be read, and every stop then sorts under the blank name.
std::vector<StopNameRecord> read_stop_names() {
  std::vector<StopNameRecord> names;
  platform::RecordFile file(StopNameRecord::size);
  std::size_t count = 0;
  if (file.open_existing(stop_name_file) != platform::io::ok || file.size(count) != platform::io::ok) return names;
  std::vector<std::uint8_t> bytes(count * StopNameRecord::size);
  std::size_t read = 0;
  if (file.read_block(bytes.data(), count, read) != platform::io::ok) return names;
  names.resize(read);
  for (std::size_t i = 0; i < read; ++i) names[i].decode(bytes.data() + i * StopNameRecord::size);
  return names;
}

}  // namespace

void commit_route_files() {
  manager.commit_attempted = true;
  platform::set_window(region::manager_progress_rows);
  platform::clear_window();
  new_line();
  platform::write_text("   UPDATING FILES please wait..");
  write_blinking("..");

  // Deleted records go first, so the links number the records as they are written.
  drop_deleted_route_stops();
  std::size_t kept = static_cast<std::size_t>(data_tables.route_stop_count);
  auto records = table_records(data_tables.route_stops, data_tables.route_stop_count);
  auto areas = table_records(data_tables.stop_areas, std::min<long>(data_tables.route_stop_count, max_stop_areas));

  if (kept >= 2) {
    std::vector<StopNameRecord> names = read_stop_names();
    sort_route_stops(records, areas,
                     [&names](const RouteStopRecord& record) { return route_stop_name(record, names); });
  }
  build_route_links(records);
  mark_route_stop_runs();

  write_copies(true);
  platform::set_window(region::manager_progress_rows);
  platform::clear_window();
}

}  // namespace zolk

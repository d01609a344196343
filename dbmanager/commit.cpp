#include "dbmanager/commit.h"

#include <algorithm>
#include <vector>

#include "common/data_tables.h"
#include "common/record_order.h"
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
  platform::set_window(1, 21, 80, 25);
  platform::clear_window();
  new_line();
  platform::write_text("   UPDATING FILES please wait..");
  platform::set_text_colour(143);
  platform::write_text("..");
  platform::set_text_colour(15);

  // Deleted records go first, so the links number the records as they are written.
  long count = data_tables.route_stop_count;
  auto records = table_records(data_tables.route_stops, count);
  auto areas = table_records(data_tables.stop_areas, std::min<long>(count, max_stop_areas));
  std::size_t kept = remove_deleted_route_stops(records, areas);
  data_tables.route_stop_count = static_cast<std::int16_t>(kept);
  records = records.first(kept);
  RouteStopRecord marker;
  marker.line = marker_line;
  data_tables.route_stops[static_cast<long>(kept) + 1] = marker;

  if (kept >= 2) {
    std::vector<StopNameRecord> names = read_stop_names();
    sort_route_stops(records, areas.first(std::min(kept, areas.size())),
                     [&names](const RouteStopRecord& record) { return route_stop_name(record, names); });
  }
  build_route_links(records);

  write_route_stop_files();
  write_stop_name_copy();
  platform::set_window(1, 21, 80, 25);
  platform::clear_window();
}

}  // namespace zolk

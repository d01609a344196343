// The record decoders and the file readers: zolkdata's checker and dumper and
// the programs' start-up loading.
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/data_tables.h"
#include "common/loading.h"
#include "common/program_state.h"
#include "common/records.h"
#include "common/stop_access.h"
#include "common/subway_tables.h"
#include "planner/route_ends.h"
#include "planner/timetable_pages.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "tools/data_check.h"
#include "tools/data_dump.h"
#include "tools/data_files.h"

namespace zolk::fuzz {

namespace {

// Decoding, encoding and decoding again must settle: the second encoding is
// the first (a clamped length byte may change only once).
template <typename Record, typename Touch>
void round_trip(ByteReader& in, Touch touch) {
  std::uint8_t raw[Record::size] = {};
  for (std::size_t i = 0; i < Record::size && !in.empty(); ++i) raw[i] = in.byte();
  Record first;
  first.decode(raw);
  touch(first);
  std::uint8_t once[Record::size];
  first.encode(once);
  Record second;
  second.decode(once);
  std::uint8_t twice[Record::size];
  second.encode(twice);
  if (std::memcmp(once, twice, Record::size) != 0) broken("a record encodes differently after a round trip");
}

void untouched(auto&) {}

}  // namespace

int records(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  while (!in.empty()) {
    switch (in.byte() % 8) {
      case 0: round_trip<StopNameRecord>(in, untouched<StopNameRecord>); break;
      case 1: round_trip<RouteStopRecord>(in, untouched<RouteStopRecord>); break;
      case 2: round_trip<StopAreaRecord>(in, untouched<StopAreaRecord>); break;
      case 3: round_trip<ScheduleRecord>(in, untouched<ScheduleRecord>); break;
      case 4: round_trip<PointRecord>(in, untouched<PointRecord>); break;
      case 5: round_trip<PointIndexEntry>(in, untouched<PointIndexEntry>); break;
      case 6: round_trip<TimetableKey>(in, untouched<TimetableKey>); break;
      case 7:
        // Hiding a page and revealing it again gives the page back.
        round_trip<TimetablePage>(in, [](TimetablePage& page) {
          std::uint8_t before[TimetablePage::size];
          page.encode(before);
          hide_timetable_page(page);
          reveal_timetable_page(page);
          std::uint8_t after[TimetablePage::size];
          page.encode(after);
          if (std::memcmp(before, after, TimetablePage::size) != 0) broken("a hidden page reveals differently");
        });
        break;
    }
  }
  return 0;
}

int data_dir(const std::uint8_t* data, std::size_t size) {
  ScratchDir dir;
  ByteReader in(data, size);
  write_data_files(dir, in);
  // The editor's copies, from the next chunks (absent where the input ends).
  for (const char* name : {"ralph", "norton", "alice", "cramdon"}) {
    if (auto bytes = in.chunk()) dir.write(std::string(name) + ".out", *bytes);
  }
  for (CheckedFiles set : {CheckedFiles::drv, CheckedFiles::out}) {
    for (const Problem& problem : check_data_dir(".", set))
      if (describe(problem).empty()) broken("a problem without a description");
  }
  std::vector<std::string> names(std::begin(data_file_names), std::end(data_file_names));
  for (const char* copy : {"ralph.out", "norton.out", "alice.out", "cramdon.out"}) names.push_back(copy);
  for (const std::string& name : names) {
    std::ostringstream out, err;
    int status = dump_file(name, kind_of_file(name), out, err);
    if (status != 0 && status != 1) broken("dump_file gave a status other than 0 or 1");
  }
  return 0;
}

int data_loading(const std::uint8_t* data, std::size_t size) {
  // Each input as a fresh program would meet it.
  reset_shared_state();
  fill_subway_tables(2, 4, 6, 9);
  ScratchDir dir;
  ByteReader in(data, size);
  write_data_files(dir, in);
  // Enough keys to page through every timetable page shown below.
  use_quiet_backend(false, "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  run_quietly([] {
    load_point_index();
    load_data_files();
    open_points_file();
    for (int n = 1; n <= data_tables.route_stop_count; ++n) (void)stop_name_of(n);
    // The timetable pages of the first routes, and of the hidden code.
    std::vector<std::string> routes = {std::string(timetable_hidden_code)};
    for (int n = 1; n <= data_tables.schedule_count && n <= 3; ++n)
      routes.push_back(data_tables.schedule_table[n].route.str());
    for (const std::string& route : routes) show_timetable_pages(route, route_end_names(route));
  });
  data_tables.stop_names.close_after_reading();
  data_tables.points.close_after_reading();
  return 0;
}

}  // namespace zolk::fuzz

/*
 * Runs the directory checker over a freshly built set of sample data files, first untouched, then
 * with damage of a known kind. The fixture builds the directory before a test and removes it
 * afterwards; the helpers alter files on disk, either through the decoded form of a record or byte
 * by byte. Control goes from building to damaging to check_data_dir, whose problems are then
 * searched for the expected file, record and field. The last two tests ask less about the wording
 * and more about the checker returning at all, for files cut short and files of random bytes.
 * Record numbers count from 1 throughout.
 */
#include "tools/data_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/records.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives the whole file as raw bytes. A file that cannot be opened gives an empty vector, which the
// size assertions in change_record and swap_records then catch.
Bytes read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's whole content. Truncation matters to the cutting test: without it a shorter
// version would keep the old tail. Binary mode keeps byte counts exact where a platform would
// otherwise translate line ends.
void write_bytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Changes record n (1-based) of a data file through its decoded form.
template <typename Record>
void change_record(const fs::path& path, std::size_t n, const std::function<void(Record&)>& change) {
  // Record n starts at byte (n - 1) * size, so record 3 begins after two whole records, and n must
  // be at least 1. The rest of the file is written back as it was read.
  Bytes bytes = read_bytes(path);
  // A fatal assertion leaves just this function, so the file stays unchanged and the calling test
  // carries on. The function has to return void for ASSERT_GE to compile.
  ASSERT_GE(bytes.size(), n * Record::size) << path;
  Record record;
  record.decode(bytes.data() + (n - 1) * Record::size);
  change(record);
  record.encode(bytes.data() + (n - 1) * Record::size);
  write_bytes(path, bytes);
}

// Exchanges two whole records without decoding them, so the content of both stays intact and just
// their order changes. Both numbers count from 1, and a and b must differ, because swap_ranges
// needs ranges that do not overlap.
void swap_records(const fs::path& path, std::size_t size, std::size_t a, std::size_t b) {
  Bytes bytes = read_bytes(path);
  ASSERT_GE(bytes.size(), std::max(a, b) * size);
  // For records 6 and 7 this swaps the bytes from 5 * size up to 6 * size with those starting at 6
  // * size.
  std::swap_ranges(bytes.begin() + static_cast<long>((a - 1) * size), bytes.begin() + static_cast<long>(a * size),
                   bytes.begin() + static_cast<long>((b - 1) * size));
  write_bytes(path, bytes);
}

// Maps a file name to its record length, so that the cutting test can tell a cut between records
// from one inside a record. A name that matches none of the comparisons gets the page size, so a
// new data file needs its own line here.
std::size_t record_size_of(std::string_view name) {
  if (name == stop_name_file) return StopNameRecord::size;
  if (name == route_stop_file) return RouteStopRecord::size;
  if (name == stop_area_file) return StopAreaRecord::size;
  if (name == schedule_file) return ScheduleRecord::size;
  if (name == point_file) return PointRecord::size;
  if (name == point_index_file) return PointIndexEntry::size;
  if (name == timetable_key_file) return TimetableKey::size;
  return TimetablePage::size;
}

class DataCheck : public ::testing::Test {
 public:
  // Public because the plant functions call it through a DataCheck reference; a protected member
  // would be refused there, even inside a test class derived from this one.
  fs::path file(const char* name) const { return fs::path(dir_) / name; }

 protected:
  // An empty directory name means that the fixture could not be built. The fatal assertion then
  // makes GoogleTest skip the test body, though TearDown still runs.
  void SetUp() override {
    dir_ = testing::make_fixture_dir(testing::sample_sources());
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { testing::remove_fixture_dir(dir_); }

  // Holds the directory currently in use. The planted fault test replaces it for each fault and
  // removes the old one itself, so TearDown has just the last one left to remove.
  std::string dir_;
};

// Puts each problem on an indented line of its own for a failure message. Without problems the
// text is empty.
std::string all(const std::vector<Problem>& problems) {
  std::string text;
  for (const auto& problem : problems) text += "\n  " + describe(problem);
  return text;
}

// The baseline for the planted faults: because the untouched sample gives no problems, a problem
// found after planting comes from the change and not from the sample.
TEST_F(DataCheck, WhatIsBuiltIsClean) {
  std::vector<Problem> problems = check_data_dir(dir_);
  EXPECT_TRUE(problems.empty()) << all(problems);
}

// In the sample as built, ralph.drv holds (record: stop/route)
//   1 brookline street/47  2 central/1  3 central/47  4 dudley square/1
//   5 dudley square/47  6 franklin/C1  7 harvard/1  8 massachusetts avenue/1
//   9 readville/C1  10 south station/C1
// cramdon.drv: 1 dudley square, 2 brookline street, 3 readville, 4 franklin;
// alice.drv: 1 "1", 2 "47"; charlie.drv: 1 fenway park, 2 symphony hall,
// 3 aquarium entrance; scullay.drv: 3, 1, 2; kinko.drv: 1, 1y, c1, qv.
struct PlantedFault {
  // Used in the failure message alone; it takes no part in the comparison.
  const char* what;
  // Damages the files on disk. The fixture comes in as const, since the function needs it for
  // nothing but the paths.
  std::function<void(const DataCheck&)> plant;
  // Where the problem is expected, which need not be the file that was changed: renaming a point
  // in charlie.drv to a deleted one is reported against the index entry that still lists it.
  const char* file;
  // The record expected to be named, or 0 for the file as a whole. It can differ from the changed
  // record: taking the start mark from record 10 of route C1 is reported at record 6, the route's
  // first record in the file.
  std::size_t record;
  // Must equal the reported field exactly, including forms such as "lines[5]"; it is empty when
  // the file as a whole is at fault.
  const char* field;
};

TEST_F(DataCheck, EachIsNamedByFileRecordAndField) {
  using R = RouteStopRecord;
  // Record numbers here depend on the sample listed above, so a change to the sample sources means
  // going through these entries again.
  const PlantedFault faults[] = {
      {"a link out of its cycle", [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 3, [](R& r) { r.route_link = 5; }); },
       route_stop_file, 3, "route_link"},
      {"a link beyond the file", [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 2, [](R& r) { r.route_link = 900; }); },
       route_stop_file, 2, "route_link"},
      {"names out of order", [](const DataCheck& d) { swap_records(d.file(route_stop_file), R::size, 6, 7); },
       route_stop_file, 7, "stop name"},
      {"a station below its highest line",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 7, [](R& r) { r.line = 5; }); },
       route_stop_file, 7, "line"},
      {"a station not marked subway",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 2, [](R& r) { r.subway = 0; }); },
       route_stop_file, 2, "subway"},
      {"a stop marked subway",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 9, [](R& r) { r.subway = 1; }); },
       route_stop_file, 9, "subway"},
      {"a stop number beyond cramdon.drv",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 9, [](R& r) { r.stop_number = 5; }); },
       route_stop_file, 9, "stop_number"},
      {"a position beyond the line",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 8, [](R& r) { r.stop_number = 20; }); },
       route_stop_file, 8, "stop_number"},
      {"no such line", [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 1, [](R& r) { r.line = 20; }); },
       route_stop_file, 1, "line"},
      {"a stop's records apart",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 5, [](R& r) { r.stop_number = 2; }); },
       route_stop_file, 5, "stop_number"},
      {"a route in lower case",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 10, [](R& r) { r.route = "c1"; }); },
       route_stop_file, 10, "route"},
      {"a deleted record", [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 10, [](R& r) { r.route = "XXX"; }); },
       route_stop_file, 10, "route"},
      {"a four-character route",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 10, [](R& r) { r.route = "C100"; }); },
       route_stop_file, 10, "route"},
      {"a route length byte above capacity",
       [](const DataCheck& d) {
         // Offset 4 is the length byte of the route in record 1. It is set in the raw file,
         // without going through the decoded form.
         Bytes bytes = read_bytes(d.file(route_stop_file));
         bytes[4] = 9;
         write_bytes(d.file(route_stop_file), bytes);
       },
       route_stop_file, 1, "route"},
      {"an unknown end mark", [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 8, [](R& r) { r.end_mark = 'x'; }); },
       route_stop_file, 8, "end_mark"},
      {"a route without its start",
       [](const DataCheck& d) { change_record<R>(d.file(route_stop_file), 10, [](R& r) { r.end_mark = 'm'; }); },
       route_stop_file, 6, "end_mark"},
      {"ralph.drv cut inside a record", [](const DataCheck& d) { fs::resize_file(d.file(route_stop_file), 10 * R::size - 3); },
       route_stop_file, 0, ""},
      {"norton.drv shorter than ralph.drv",
       [](const DataCheck& d) { fs::resize_file(d.file(stop_area_file), 9 * StopAreaRecord::size); }, stop_area_file, 0, ""},
      {"no such area",
       [](const DataCheck& d) { change_record<StopAreaRecord>(d.file(stop_area_file), 4, [](StopAreaRecord& a) { a.area = 7; }); },
       stop_area_file, 4, "area"},
      {"no such city",
       [](const DataCheck& d) { change_record<StopAreaRecord>(d.file(stop_area_file), 2, [](StopAreaRecord& a) { a.city = 6; }); },
       stop_area_file, 2, "city"},
      {"a stop name in upper case",
       [](const DataCheck& d) { change_record<StopNameRecord>(d.file(stop_name_file), 3, [](StopNameRecord& s) { s.name = "Readville"; }); },
       stop_name_file, 3, "name"},
      {"a stop name twice",
       [](const DataCheck& d) { change_record<StopNameRecord>(d.file(stop_name_file), 4, [](StopNameRecord& s) { s.name = "readville"; }); },
       stop_name_file, 4, "name"},
      {"a station in cramdon.drv",
       [](const DataCheck& d) { change_record<StopNameRecord>(d.file(stop_name_file), 2, [](StopNameRecord& s) { s.name = "kenmore"; }); },
       stop_name_file, 2, "name"},
      {"a stop name with a trailing blank",
       [](const DataCheck& d) { change_record<StopNameRecord>(d.file(stop_name_file), 1, [](StopNameRecord& s) { s.name = "dudley square "; }); },
       stop_name_file, 1, "name"},
      {"a stop name length byte above capacity",
       [](const DataCheck& d) {
         Bytes bytes = read_bytes(d.file(stop_name_file));
         // The offset of one whole record is the first byte of record 2, which holds the length of
         // its name; hence the problem is expected at record 2.
         bytes[StopNameRecord::size] = 31;
         write_bytes(d.file(stop_name_file), bytes);
       },
       stop_name_file, 2, "name"},
      {"schedules out of order", [](const DataCheck& d) { swap_records(d.file(schedule_file), ScheduleRecord::size, 1, 2); },
       schedule_file, 2, "route"},
      {"a schedule twice",
       [](const DataCheck& d) { change_record<ScheduleRecord>(d.file(schedule_file), 2, [](ScheduleRecord& s) { s.route = "1"; }); },
       schedule_file, 2, "route"},
      {"no headway",
       [](const DataCheck& d) { change_record<ScheduleRecord>(d.file(schedule_file), 1, [](ScheduleRecord& s) { s.headway = 0; }); },
       schedule_file, 1, "headway"},
      {"no last bus time",
       [](const DataCheck& d) { change_record<ScheduleRecord>(d.file(schedule_file), 2, [](ScheduleRecord& s) { s.last_bus = 5000; }); },
       schedule_file, 2, "last_bus"},
      {"sunday service neither 0 nor 1",
       [](const DataCheck& d) { change_record<ScheduleRecord>(d.file(schedule_file), 2, [](ScheduleRecord& s) { s.sunday_service = 2; }); },
       schedule_file, 2, "sunday_service"},
      {"a point name in upper case",
       [](const DataCheck& d) { change_record<PointRecord>(d.file(point_file), 1, [](PointRecord& p) { p.name = "Fenway Park"; }); },
       point_file, 1, "name"},
      {"a point served by no stop",
       [](const DataCheck& d) { change_record<PointRecord>(d.file(point_file), 2, [](PointRecord& p) { p.stop_name = "nowhere"; }); },
       point_file, 2, "stop_name"},
      {"a point named as a station",
       [](const DataCheck& d) { change_record<PointRecord>(d.file(point_file), 2, [](PointRecord& p) { p.name = "state"; }); },
       point_file, 2, "name"},
      {"a blurb length byte above capacity",
       [](const DataCheck& d) {
         Bytes bytes = read_bytes(d.file(point_file));
         // Offset 62 lies in record 1 and is the length byte of its blurb.
         bytes[62] = 250;
         write_bytes(d.file(point_file), bytes);
       },
       point_file, 1, "blurb"},
      {"the index out of order", [](const DataCheck& d) { swap_records(d.file(point_index_file), 2, 1, 2); },
       point_index_file, 2, "record_number"},
      {"the index beyond charlie.drv",
       [](const DataCheck& d) { change_record<PointIndexEntry>(d.file(point_index_file), 3, [](PointIndexEntry& e) { e.record_number = 4; }); },
       point_index_file, 3, "record_number"},
      {"the index listing a point twice",
       [](const DataCheck& d) { change_record<PointIndexEntry>(d.file(point_index_file), 3, [](PointIndexEntry& e) { e.record_number = 1; }); },
       point_index_file, 3, "record_number"},
      {"the index listing a deleted point",
       [](const DataCheck& d) { change_record<PointRecord>(d.file(point_file), 2, [](PointRecord& p) { p.name = "delete123"; }); },
       point_index_file, 3, "record_number"},
      {"a live point missing from the index", [](const DataCheck& d) { fs::resize_file(d.file(point_index_file), 4); },
       point_file, 2, "name"},
      {"a key without its page",
       [](const DataCheck& d) { change_record<TimetableKey>(d.file(timetable_key_file), 2, [](TimetableKey& k) { k.page = 5; }); },
       timetable_key_file, 2, "page"},
      {"a key never reached",
       [](const DataCheck& d) { change_record<TimetableKey>(d.file(timetable_key_file), 3, [](TimetableKey& k) { k.key = "1Y"; }); },
       timetable_key_file, 3, "key"},
      {"more keys than pages (four of each in the sample)",
       [](const DataCheck& d) {
         Bytes bytes = read_bytes(d.file(timetable_key_file));
         // Adds one seven-byte key: length 2, the letters zz, two bytes of filling, and page 1
         // with the low byte first. After the sample's four keys it becomes record 5, and page 1
         // exists, so the page number is not what is wrong with it.
         bytes.insert(bytes.end(), {2, 'z', 'z', 0, 0, 1, 0});
         write_bytes(d.file(timetable_key_file), bytes);
       },
       timetable_key_file, 5, "key"},
      {"a page line length byte above capacity",
       [](const DataCheck& d) {
         Bytes bytes = read_bytes(d.file(timetable_page_file));
         bytes[2000 + 80 * 4] = 90;
         write_bytes(d.file(timetable_page_file), bytes);
       },
       timetable_page_file, 2, "lines[5]"},
      {"a missing file", [](const DataCheck& d) { fs::remove(d.file(point_index_file)); }, point_index_file, 0, ""},
  };
  for (const PlantedFault& fault : faults) {
    // Rebuilding the directory for each entry keeps the damage from adding up; otherwise a problem
    // left by an earlier entry could satisfy a later one.
    testing::remove_fixture_dir(dir_);
    dir_ = testing::make_fixture_dir(testing::sample_sources());
    // Here the assertion stands in the test body itself, so a failed build ends the whole test and
    // the remaining entries are not tried.
    ASSERT_FALSE(dir_.empty());
    fault.plant(*this);
    std::vector<Problem> problems = check_data_dir(dir_);
    // One matching problem is enough and further ones are allowed, since a single change can break
    // several rules. The message text is not compared, so its wording can change freely.
    bool named = std::any_of(problems.begin(), problems.end(), [&](const Problem& p) {
      return p.file == fault.file && p.record == fault.record && p.field == fault.field;
    });
    EXPECT_TRUE(named) << fault.what << ": wanted " << fault.file << " record " << fault.record << " " << fault.field
                       << ", got" << all(problems);
  }
}

// Shortens one file at a time while the other seven stay whole, so the checker also meets files
// that no longer agree with each other.
TEST_F(DataCheck, FilesCutAtAnyLengthAreReportedNotCrashedOn) {
  for (const char* name : {stop_name_file, route_stop_file, stop_area_file, schedule_file, point_file, point_index_file,
                           timetable_key_file, timetable_page_file}) {
    const Bytes whole = read_bytes(file(name));
    // Files above 1000 bytes are cut at every 37th length, smaller ones at every length. A file of
    // 3000 bytes is thus checked 82 times, at 0, 37 and so on up to 2997.
    std::size_t step = whole.size() > 1000 ? 37 : 1;
    for (std::size_t length = 0; length < whole.size(); length += step) {
      write_bytes(file(name), Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
      std::vector<Problem> problems = check_data_dir(dir_);
      // Just a cut inside a record must be reported for the file as a whole. At a record boundary,
      // length 0 included, the loop asks no more than that the checker returns.
      if (length % record_size_of(name) != 0) {
        bool reported = std::any_of(problems.begin(), problems.end(),
                                    [&](const Problem& p) { return p.file == name && p.record == 0; });
        EXPECT_TRUE(reported) << name << " cut to " << length << all(problems);
      }
    }
    // Restores the file before the next one is cut; without this the damage would carry over.
    write_bytes(file(name), whole);
  }
}

TEST_F(DataCheck, RandomBytesAreReportedNotCrashedOn) {
  // A fixed seed, with the generator's numbers used directly and not through a distribution, gives
  // the same bytes on each run, so a failing round can be repeated.
  std::mt19937 random(99);
  for (int round = 0; round < 40; ++round) {
    // All eight files are overwritten in each round, so nothing from the sample or the previous
    // round remains.
    for (const char* name : {stop_name_file, route_stop_file, stop_area_file, schedule_file, point_file,
                             point_index_file, timetable_key_file, timetable_page_file}) {
      // Lengths run from 0 to 2999, so empty files and cut records can both occur.
      Bytes bytes(random() % 3000);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
      write_bytes(file(name), bytes);
    }
    std::vector<Problem> problems = check_data_dir(dir_);
    // Which problems appear depends on the bytes, so the test asks just that there are some.
    EXPECT_FALSE(problems.empty()) << "round " << round;
  }
}

}  // namespace
}  // namespace zolk

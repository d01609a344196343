/*
 * Runs the dump over a small set of built data files and compares its text line by line. The
 * fixture makes a fresh directory before each test and removes it afterwards, so a test may copy,
 * append to or write files there freely. The tests go through two helpers: one takes a path and a
 * kind and hands back the status and errors, the other takes a known file name and expects
 * success. The random-file test calls dump_file directly, because it needs the heading that the
 * helpers drop.
 */
#include "tools/data_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

namespace fs = std::filesystem;

class DataDump : public ::testing::Test {
 protected:
  // Stops the test at once when no directory could be made; with an empty dir_, path() would give
  // names relative to the current directory.
  void SetUp() override {
    dir_ = testing::make_fixture_dir(testing::sample_sources());
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { testing::remove_fixture_dir(dir_); }
  std::string path(const char* name) const { return (fs::path(dir_) / name).string(); }

  // The dump's lines after its heading; the status in `status`.
  std::vector<std::string> dumped(const std::string& file, FileKind kind, int& status, std::string* errors = nullptr) {
    std::ostringstream out;
    std::ostringstream err;
    status = dump_file(file, kind, out, err);
    if (errors) *errors = err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The heading goes, so lines[0] is record 1. A failed dump may have written nothing, hence the
    // check before erasing.
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }
  // The kind is taken from the file's name, so these calls exercise kind_of_file as well.
  std::vector<std::string> dumped(const char* name) {
    int status = -1;
    auto lines = dumped(path(name), kind_of_file(name), status);
    EXPECT_EQ(status, 0) << name;
    return lines;
  }

  std::string dir_;
};

TEST_F(DataDump, ShowsEveryRecordWithItsFields) {
  struct Case {
    const char* file;
    std::size_t records;
    std::size_t line;  // 1-based line of the dump to look at
    const char* text;
  };
  const Case cases[] = {
      {stop_name_file, 4, 2, "2: name=\"brookline street\""},
      {route_stop_file, 10, 1,
       "1: line=9 stop_number=2 route=\"47\" place=3 subway=0 end_mark=\"m\" route_link=5  (stop \"brookline street\")"},
      {route_stop_file, 10, 7,
       "7: line=6 stop_number=4 route=\"1\" place=1 subway=1 end_mark=\"s\" route_link=4  (stop \"harvard\")"},
      {stop_area_file, 10, 4, "4: area=1 city=7  (Boston, Roxbury)"},
      {schedule_file, 2, 2,
       "2: route=\"47\" last_bus=1230 (12:30 am) last_saturday_bus=645 (6:45 pm) sunday_service=0 headway=20 "
       "reserved=0"},
      {point_file, 3, 1,
       "1: name=\"fenway park\" stop_name=\"kenmore\" blurb=\"home of the red sox\" reserved=0,0,0,0"},
      {point_index_file, 3, 1, "1: record_number=3  (point \"aquarium entrance\")"},
      {timetable_key_file, 4, 4, "4: key=\"qv\" page=4"},
  };
  for (const Case& c : cases) {
    // A wrong count is only noted, but a dump too short to hold the wanted line ends the test
    // before lines[c.line - 1] would read past the end.
    std::vector<std::string> lines = dumped(c.file);
    EXPECT_EQ(lines.size(), c.records) << c.file;
    ASSERT_GE(lines.size(), c.line) << c.file;
    EXPECT_EQ(lines[c.line - 1], c.text) << c.file;
  }
}

TEST_F(DataDump, ShowsPagesAsTheScreenWouldWithHiddenOnesUnshifted) {
  std::vector<std::string> lines = dumped(timetable_page_file);
  const std::vector<std::string> expected = {
      "1:",           "   1|Route 1 weekdays", "   2|  Harvard   6:00  6:10", "2:", "   1|Route 1 weekends", "3:",
      "   1|Commuter rail \u2502 every line", "4:  (hidden page, shown unshifted)", "   1|hidden page"};
  EXPECT_EQ(lines, expected);
}

TEST_F(DataDump, KindComesFromTheNameOrIsGiven) {
  // One schedule file under two further names: "schedules.bin" has neither a known extension nor a
  // known base name, "alice.out" has both.
  fs::copy_file(path(schedule_file), path("schedules.bin"));
  fs::copy_file(path(schedule_file), path("alice.out"));
  EXPECT_EQ(kind_of_file(path("alice.out")), FileKind::schedules);
  EXPECT_EQ(kind_of_file(path("schedules.bin")), FileKind::unknown);
  EXPECT_EQ(kind_of_file("ralph.txt"), FileKind::unknown);
  EXPECT_EQ(kind_from_word("alice"), FileKind::schedules);
  EXPECT_EQ(kind_from_word("schedules"), FileKind::schedules);
  EXPECT_EQ(kind_from_word("timetable-pages"), FileKind::timetable_pages);
  EXPECT_EQ(kind_from_word("nonsense"), FileKind::unknown);
  int status = -1;
  std::string errors;
  dumped(path("schedules.bin"), FileKind::unknown, status, &errors);
  EXPECT_EQ(status, 1);
  EXPECT_NE(errors.find("--kind"), std::string::npos) << errors;
  EXPECT_EQ(dumped(path("schedules.bin"), FileKind::schedules, status).size(), 2u);
  EXPECT_EQ(status, 0);
  dumped(path("no-such.drv"), FileKind::schedules, status, &errors);
  EXPECT_EQ(status, 1);
  EXPECT_NE(errors.find("cannot be opened"), std::string::npos) << errors;
}

TEST_F(DataDump, TruncatedAndRandomFilesAreShownNotCrashedOn) {
  std::mt19937 random(5);
  for (FileKind kind : {FileKind::stop_names, FileKind::route_stops, FileKind::stop_areas, FileKind::schedules,
                        FileKind::points, FileKind::point_index, FileKind::timetable_keys, FileKind::timetable_pages}) {
    for (std::size_t length : {0u, 1u, 13u, 15u, 266u, 1999u, 2001u, 4321u}) {
      std::string bytes(length, '\0');
      // The cast keeps the low byte of each number drawn; the fixed seed gives the same bytes on
      // every run.
      for (auto& b : bytes) b = static_cast<char>(random());
      // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
      // file before dump_file opens it.
      std::ofstream(path("random.drv"), std::ios::binary | std::ios::trunc) << bytes;
      int status = -1;
      std::ostringstream out;
      std::ostringstream err;
      status = dump_file(path("random.drv"), kind, out, err);
      EXPECT_EQ(status, 0);
      EXPECT_NE(out.str().find(" records of "), std::string::npos);  // the heading
    }
  }
  // Three bytes do not make a whole route-stop record, so they must be reported in a last line
  // after the records.
  std::ofstream(path(route_stop_file), std::ios::binary | std::ios::app) << "abc";
  std::vector<std::string> lines = dumped(route_stop_file);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), path(route_stop_file) + ": 3 bytes after the last whole record");
}

TEST(TimeText, TwelveHourClockAsTheSystemReadsIt) {
  struct Case {
    int time;
    const char* text;
  };
  // The values sit on both sides of each change: 1200 is pm but 1215 am, 159 is am but 200 pm.
  // 1260 would have 60 minutes and gives an empty text, as do 0, -5 and 5000; 45 is still shown,
  // with hour 0.
  for (auto [time, text] : {Case{1230, "12:30 am"}, Case{1215, "12:15 am"}, Case{1200, "12:00 pm"},
                            Case{645, "6:45 pm"}, Case{130, "1:30 am"}, Case{200, "2:00 pm"}, Case{159, "1:59 am"},
                            Case{1260, ""}, Case{0, ""}, Case{45, "0:45 am"}, Case{-5, ""}, Case{5000, ""}}) {
    EXPECT_EQ(time_text(time), text) << time;
  }
}

}  // namespace
}  // namespace zolk

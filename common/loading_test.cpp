// Start-up loading, run in data directories built for each test.
#include "common/loading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "common/config_file.h"
#include "common/data_tables.h"
#include "common/display.h"
#include "common/run_mode.h"
#include "common/subway_tables.h"
#include "platform/console.h"
#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "platform/screen_memory.h"
#include "platform/screen_print.h"
#include "platform/test_folder.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

// Each test works in a data directory of its own: enter builds it and makes it current,
// load_planner then finds its files there by relative name, and leave ends the program and removes
// it. TearDown calls leave as well, so a test that loops over several directories calls it between
// rounds.
class LoadingTest : public ::testing::Test {
 protected:
  // The console, screen and run mode are shared by all tests, so each starts from known values and
  // a colour adapter.
  void SetUp() override {
    platform::reset_console();
    platform::screen_memory().fill(platform::Cell{' ', 0x07});
    run_mode = RunMode{};
    use_backend(false);
  }
  void TearDown() override {
    leave();
    platform::install_backend(nullptr);
  }
  // A later call replaces the backend; to matter for the palette it must come before load_planner,
  // which reads the video mode.
  void use_backend(bool monochrome) {
    platform::ScriptedBackend::Options options;
    options.monochrome = monochrome;
    options.out = nullptr;
    platform::install_backend(std::make_unique<platform::ScriptedBackend>(platform::KeyScript{}, options));
  }
  // Enters a data directory: the sample network, or an empty one.
  void enter(const testing::FixtureSources& sources) {
    dir_ = testing::make_fixture_dir(sources);
    ASSERT_FALSE(dir_.empty());
    // From here on relative file names mean this directory, until leave resets in_.
    in_.emplace(dir_);
    ASSERT_TRUE(in_->entered());
  }
  // Ends the loaded program, goes back and removes the data directory.
  void leave() {
    // The exit chain runs first, so that the data files are closed before their directory is left
    // and removed.
    platform::run_exit_chain();
    in_.reset();
    testing::remove_fixture_dir(dir_);
    dir_.clear();
  }
  // Builds a directory from one minimal route, then deletes the data files listed, so that a test
  // sees only the ones it writes itself.
  void enter_empty() {
    enter({{"routes/1.txt", "central | Cambridge\n"}});
    for (const char* name : {"ralph.drv", "cramdon.drv", "norton.drv", "alice.drv", "charlie.drv", "scullay.drv",
                             "kinko.drv", "newyork.drv"})
      std::remove(name);
  }
  // An existing file of that name is replaced whole, which lets a test swap one file of the sample
  // network.
  static void write_file(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  template <typename Record>
  static void write_records(const char* name, const std::vector<Record>& records) {
    // Records stand back to back at Record::size, the layout read_table decodes.
    std::vector<std::uint8_t> bytes(records.size() * Record::size);
    for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * Record::size);
    write_file(name, bytes);
  }
  static void write_config(const char* text) { std::ofstream("tdir.cfg", std::ios::binary) << text; }

  std::string dir_;
  std::optional<platform::testing::InFolder> in_;
};

TEST_F(LoadingTest, LoadsEveryTableOfTheSampleNetwork) {
  enter(testing::sample_sources());
  load_planner({});
  // 4 + 3 stops of two bus routes, 3 of the rail line.
  ASSERT_EQ(data_tables.route_stop_count, 10);
  EXPECT_EQ(data_tables.route_stops[11].line, marker_line);
  EXPECT_EQ(data_tables.stop_group_first[1], 1);
  for (int n = 2; n <= data_tables.route_stop_count; ++n) {
    const auto& a = data_tables.route_stops[n - 1];
    const auto& b = data_tables.route_stops[n];
    // Works out the runs again from the records themselves, so the check holds for whatever order
    // the sample network has.
    bool same = a.line == b.line && a.stop_number == b.stop_number;
    EXPECT_EQ(data_tables.stop_group_first[n], same ? data_tables.stop_group_first[n - 1] : n) << n;
  }
  EXPECT_EQ(data_tables.schedule_count, 2);
  EXPECT_FALSE(data_tables.no_evening_service[1]);
  EXPECT_EQ(data_tables.point_index_count, 3);
  EXPECT_EQ(data_tables.rail_code_count, 17);
  EXPECT_EQ(data_tables.rail_codes[17], "C17");
  // Rail codes and limits come from constants in load_data_files, not from the sample files.
  EXPECT_EQ(data_tables.rail_inner_limit[7], 7);
  EXPECT_EQ(data_tables.rail_inner_limit[12], 5);
  EXPECT_TRUE(data_tables.stop_names.is_open());
  // No "tdir.cfg": white palette, mouse wanted and (scripted) present, "here".
  EXPECT_EQ(display.green_colour, 15);
  EXPECT_TRUE(display.mouse_present);
  EXPECT_EQ(display.here_place, "here");
  EXPECT_EQ(display.mouse_step, 1);
}

TEST_F(LoadingTest, ReadsAtMost1500RouteStopsAndMarksTheEnd) {
  // 1500 fills the table exactly; 1501 is one too many, and its last record must not take the
  // marker's place.
  for (std::size_t count : {std::size_t{1500}, std::size_t{1501}}) {
    enter_empty();
    RouteStopRecord record;
    record.line = 9;
    record.route = "ABCD";
    std::vector<RouteStopRecord> records(count, record);
    // Halving the index gives each stop two records: 1, 1, 2, 2 and so on. The first records of
    // the runs are then 1, 1, 3, 3.
    for (std::size_t i = 0; i < count; ++i) records[i].stop_number = static_cast<std::int16_t>(i / 2 + 1);
    write_records("ralph.drv", records);
    load_planner({});
    EXPECT_EQ(data_tables.route_stop_count, 1500) << count;
    EXPECT_EQ(data_tables.route_stops[1501].line, marker_line);
    // A four-character route is held with its first three.
    EXPECT_EQ(data_tables.route_stops[1].route, "ABC");
    EXPECT_EQ(data_tables.stop_group_first[2], 1);
    EXPECT_EQ(data_tables.stop_group_first[3], 3);
    // Each round needs a directory of its own, and this one must be gone before the next is
    // entered.
    leave();
  }
}

TEST_F(LoadingTest, EveningServiceEndsBetweenTwoAndEight) {
  enter(testing::sample_sources());
  std::vector<ScheduleRecord> schedules;
  // The values stand on both sides of each limit: 200 and 800 are just outside, 201 and 799 just
  // inside.
  for (auto [route, last_bus] : {std::pair{"1", 200}, {"2", 201}, {"3", 799}, {"4", 800}}) {
    ScheduleRecord record;
    record.route = route;
    record.last_bus = static_cast<std::int16_t>(last_bus);
    record.headway = 10;
    schedules.push_back(record);
  }
  // Replaces the sample schedules, so it has to come before load_planner.
  write_records("alice.drv", schedules);
  load_planner({});
  ASSERT_EQ(data_tables.schedule_count, 4);
  EXPECT_FALSE(data_tables.no_evening_service[1]);
  EXPECT_TRUE(data_tables.no_evening_service[2]);
  EXPECT_TRUE(data_tables.no_evening_service[3]);
  EXPECT_FALSE(data_tables.no_evening_service[4]);
}

TEST_F(LoadingTest, MissingFilesGiveTheirDefinedAnswers) {
  struct Case {
    const char* missing;
    int route_stops, schedules, points, rail_codes;
    bool stop_names_open;
  };
  // Each case removes one file and lists what is left. Without "ralph.drv" the schedules stay
  // unread although "alice.drv" is there; without "norton.drv" loading stops before the rail codes
  // and the stop names. The other three files affect only their own table or file.
  for (Case c : {Case{"ralph.drv", 0, 0, 3, 17, true}, Case{"alice.drv", 10, 0, 3, 17, true},
                 Case{"norton.drv", 10, 2, 3, 0, false}, Case{"scullay.drv", 10, 2, 0, 17, true},
                 Case{"cramdon.drv", 10, 2, 3, 17, false}}) {
    enter(testing::sample_sources());
    ASSERT_EQ(std::remove(c.missing), 0) << c.missing;
    load_planner({});
    EXPECT_EQ(data_tables.route_stop_count, c.route_stops) << c.missing;
    EXPECT_EQ(data_tables.schedule_count, c.schedules) << c.missing;
    EXPECT_EQ(data_tables.point_index_count, c.points) << c.missing;
    EXPECT_EQ(data_tables.rail_code_count, c.rail_codes) << c.missing;
    EXPECT_EQ(data_tables.stop_names.is_open(), c.stop_names_open) << c.missing;
    leave();
  }
}

TEST_F(LoadingTest, PartialRecordsAreNotRead) {
  enter(testing::sample_sources());
  std::ifstream in("scullay.drv", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  // One odd byte here and three on "ralph.drv" below are too few for a record, so both counts must
  // stay those of the sample network.
  bytes.push_back(7);
  write_file("scullay.drv", bytes);
  std::ofstream("ralph.drv", std::ios::binary | std::ios::app) << "xyz";
  load_planner({});
  EXPECT_EQ(data_tables.point_index_count, 3);
  EXPECT_EQ(data_tables.route_stop_count, 10);
}

// The expected green stands for the whole palette: 2 means colours were chosen, 15 means all
// white. The test derives the other colours from it.
struct PaletteCase {
  const char* config;  // nullptr: no tdir.cfg
  std::vector<std::string> arguments;
  bool monochrome_adapter;
  int green;
};

class PaletteTest : public LoadingTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(PaletteTest, ChoosesColoursOnlyWhenNothingAsksForWhite) {
  const PaletteCase& c = GetParam();
  enter(testing::sample_sources());
  if (c.config != nullptr) write_config(c.config);
  // Replaces the colour adapter from SetUp; load_planner below then finds the kind this case asks
  // for.
  use_backend(c.monochrome_adapter);
  load_planner(c.arguments);
  EXPECT_EQ(display.green_colour, c.green);
  EXPECT_EQ(display.red_colour, c.green == 2 ? 4 : 15);
  EXPECT_EQ(display.rail_colour, c.green == 2 ? 11 : 15);
  EXPECT_EQ(subway.line_colours[8], c.green == 2 ? 9 : 15);
  EXPECT_EQ(display.mono_display, c.monochrome_adapter);
  EXPECT_EQ(display.progress_dot_colour, c.monochrome_adapter ? 0 : 128);
}

// One setting a line: colour, mouse, the "here" place and the sensitivity. Lines end in CR LF here
// and in LF alone in ConfigurationSetsMouseAndHere, so both forms are covered.
const char* colour_config = "color\r\nmouse\r\nhere\r\n4\r\n";

// Without a configuration the palette is white, so the argument cases use the colour one, where a
// white result can only come from the argument or the adapter. The pairs "mono" and "Mono", "/m"
// and "/M" show that case matters; "x" before "MONO" shows that only the first place counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteTest,
    ::testing::Values(PaletteCase{colour_config, {}, false, 2}, PaletteCase{nullptr, {}, false, 15},
                      PaletteCase{"mono\r\n", {}, false, 15}, PaletteCase{"Mono\r\n", {}, false, 2},
                      PaletteCase{colour_config, {}, true, 15}, PaletteCase{colour_config, {"mono"}, false, 15},
                      PaletteCase{colour_config, {"mono", "x"}, false, 2},
                      PaletteCase{colour_config, {"MONO", "from", "a", "to", "b"}, false, 15},
                      PaletteCase{colour_config, {"/m"}, false, 15}, PaletteCase{colour_config, {"/M"}, false, 2},
                      PaletteCase{colour_config, {"x", "MONO"}, false, 2}));

TEST_F(LoadingTest, ConfigurationSetsMouseAndHere) {
  enter(testing::sample_sources());
  write_config("color\nnomouse\ndavis square\n1\n");
  load_planner({});
  // The scripted backend does offer a mouse, as the sample network test shows, so its absence here
  // comes from "nomouse".
  EXPECT_FALSE(display.mouse_wanted);
  EXPECT_FALSE(display.mouse_present);
  EXPECT_EQ(display.here_place, "davis square");
  // Sensitivity 1 gives 5 - 1 = 4.
  EXPECT_EQ(display.mouse_step, 4);
}

TEST_F(LoadingTest, DrawsTheStartUpScreen) {
  enter(testing::sample_sources());
  write_config(colour_config);
  load_planner({});
  std::string screen = platform::print_rows(platform::screen_memory(), 1, 25, false);
  std::vector<std::string> rows;
  for (std::size_t at = 0, end; (end = screen.find('\n', at)) != std::string::npos; at = end + 1)
    rows.push_back(screen.substr(at, end - at));
  ASSERT_EQ(rows.size(), 25u);
  // Lengths are in bytes: three blanks, then 32 box characters of three bytes each in UTF-8, two
  // corners and 30 edge pieces between them.
  EXPECT_EQ(rows[3].substr(0, 3 + 3 * 32), "   ╔" + [] { std::string s; for (int i = 0; i < 30; ++i) s += "═"; return s; }() + "╗");
  EXPECT_EQ(rows[4].substr(0, 3 + 3 + 19), "   ║ ZOLK  Version 12.5");
  EXPECT_NE(rows[23].find("Loading ZOLK ..... please wait..."), std::string::npos);
  // Index 9 is screen column 10, where load_planner puts the cursor before the message.
  EXPECT_EQ(rows[23].find("Loading"), 9u);
  EXPECT_EQ(rows[18].substr(rows[18].size() - 10), "DAY TRAVEL");
  // The big map: Orange's column of blocks at column 42 (the loading dot ends
  // on it in row 24), in Orange's colour.
  auto& memory = platform::screen_memory();
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(memory.cell(42, row).character, 219) << row;
  }
  EXPECT_EQ(memory.cell(42, 5).attribute, 6);
  // Black on light grey shows that the inside of the box was cleared in its own colours, not in
  // those of the map.
  EXPECT_EQ(memory.cell(10, 5).attribute, 0x70);  // black on white (light grey) title box
  EXPECT_EQ(memory.cell(4, 4).attribute, 2);
}

TEST_F(LoadingTest, CommandLineTripsShowNoTitleBox) {
  enter(testing::sample_sources());
  // The flag alone selects this mode; load_planner does not derive it from the arguments passed
  // below.
  run_mode.command_line_mode = true;
  load_planner({"from", "a", "to", "b"});
  std::string row5 = platform::print_rows(platform::screen_memory(), 5, 5, false);
  EXPECT_EQ(row5.find("ZOLK"), std::string::npos);
  std::string row24 = platform::print_rows(platform::screen_memory(), 24, 24, false);
  EXPECT_NE(row24.find("processing ZOLK info request..."), std::string::npos);
}

TEST_F(LoadingTest, ExitHandlerTidiesTheScreenAndPassesOn) {
  // Static, because a lambda without captures, usable as a plain function, can reach it only so.
  // The assignment below resets it when the test is repeated in one process.
  static bool earlier_ran = false;
  earlier_ran = false;
  // Installed before load_planner, so it stands behind loading's own handler and runs only if that
  // one passes control on.
  platform::install_exit_handler([] { earlier_ran = true; });
  enter(testing::sample_sources());
  run_mode.saved_text_attr = 0x1E;
  load_planner({});
  platform::run_exit_chain();
  EXPECT_TRUE(earlier_ran);
  EXPECT_FALSE(data_tables.stop_names.is_open());
  EXPECT_EQ(platform::screen_memory().cell(40, 10), (platform::Cell{' ', 0x1E}));
  EXPECT_TRUE(platform::cursor_visible());
}

TEST_F(LoadingTest, CommandLineExitKeepsTheItinerary) {
  enter(testing::sample_sources());
  run_mode.command_line_mode = true;
  load_planner({});
  // The first probe lies above the cleared window and the second to the right of its column 54, so
  // both must survive. Column 20 of row 24 lies inside and held part of the "processing" message,
  // so it must turn blank.
  platform::screen_memory().set_cell(10, 10, platform::Cell{'k', 0x0F});
  platform::screen_memory().set_cell(60, 24, platform::Cell{'r', 0x0F});
  platform::run_exit_chain();
  EXPECT_EQ(platform::screen_memory().cell(10, 10).character, 'k');
  EXPECT_EQ(platform::screen_memory().cell(60, 24).character, 'r');
  EXPECT_EQ(platform::screen_memory().cell(20, 24).character, ' ');
  // The cursor ends at the start of row 23 of the whole screen, not row 23 of the small window.
  EXPECT_EQ(platform::absolute_cursor_row(), 23);
  EXPECT_EQ(platform::absolute_cursor_column(), 1);
}

}  // namespace
}  // namespace zolk

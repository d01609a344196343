// The planner on damaged data: every data file missing, empty, cut short or
// overwritten with noise. Each trip must end with its defined answer (an
// itinerary, the failure frame, or the stop-name report with status 1), never
// with a crash, a hang or a sanitizer report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <random>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

FixtureSources network() {
  return {
      {"routes/66.txt", "brighton mills | Allston Brighton\noak square | Allston Brighton\nkenmore | Central\n"},
      {"routes/52.txt", "dedham mall | South Outer\ncharles river loop | South Outer\noak square | Allston Brighton\n"},
      {"routes/C12.txt", "south station | Central\nback bay | Central\nnewtonville | Newton\nframingham | West Outer\n"},
      {"points.txt", "Fenway Park | kenmore | Home of the Red Sox\nMills Museum | brighton mills | Looms\n"},
  };
}

// A bus trip, a trip from a point of interest to a rail stop, and a subway trip
// to a point of interest.
std::vector<std::vector<std::string>> trips() {
  return {{"from", "dedham", "mall", "to", "aquarium"},
          {"from", "mills", "museum", "to", "framingham"},
          {"from", "harvard", "to", "fenway", "park"}};
}

enum class Damage { missing, empty, cut, noise };

struct FaultCase {
  const char* file;
  Damage damage;
};

class DataFault : public ::testing::TestWithParam<FaultCase> {};

void damage(const fs::path& file, Damage how) {
  std::uintmax_t size = fs::exists(file) ? fs::file_size(file) : 0;
  switch (how) {
    case Damage::missing:
      fs::remove(file);
      break;
    case Damage::empty:
      std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
      break;
    case Damage::cut:
      fs::resize_file(file, size / 2 + 1);
      break;
    case Damage::noise: {
      std::mt19937 bytes(static_cast<unsigned>(size) + 7);
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      for (std::uintmax_t i = 0; i < size + 40; ++i) out.put(static_cast<char>(bytes() & 0xFF));
      break;
    }
  }
}

TEST_P(DataFault, EveryTripEndsWithADefinedAnswer) {
  const FaultCase& c = GetParam();
  std::string dir = make_fixture_dir(network());
  ASSERT_FALSE(dir.empty());
  damage(fs::path(dir) / c.file, c.damage);
  for (const std::vector<std::string>& trip : trips()) {
    ProgramResult run = run_program(program_path("planner"), trip, {}, dir);
    EXPECT_TRUE(run.status == 0 || run.status == 1) << c.file << " " << trip[1] << ": status " << run.status;
    if (run.status == 1) {
      EXPECT_NE(run.out.find("Error reading data file cramdon.drv"), std::string::npos) << run.out;
    } else {
      EXPECT_EQ(without_place_notes(run.err), "") << c.file << " " << trip[1];
      EXPECT_FALSE(run.out.empty()) << c.file << " " << trip[1];
    }
  }
  remove_fixture_dir(dir);
}

std::vector<FaultCase> all_faults() {
  std::vector<FaultCase> cases;
  for (const char* file : {"ralph.drv", "cramdon.drv", "norton.drv", "alice.drv", "charlie.drv", "scullay.drv"})
    for (Damage how : {Damage::missing, Damage::empty, Damage::cut, Damage::noise}) cases.push_back({file, how});
  return cases;
}

std::string case_name(const ::testing::TestParamInfo<FaultCase>& info) {
  static const char* damages[] = {"missing", "empty", "cut", "noise"};
  std::string file = info.param.file;
  return file.substr(0, file.find('.')) + "_" + damages[static_cast<int>(info.param.damage)];
}

INSTANTIATE_TEST_SUITE_P(Files, DataFault, ::testing::ValuesIn(all_faults()), case_name);

// Six routes from a hub stop and six from another, each through three subway
// stations, with links that run from each route's end into a loop of two
// stations that misses the end: every walk of the searches meets the loop.
TEST(LoopingLinks, ATripEndsAsOnSoundData) {
  const char* stations[] = {"kenmore", "copley", "arlington", "boylston", "park street",
                            "haymarket", "state", "aquarium", "back bay", "ruggles"};
  FixtureSources sources;
  for (int route = 1; route <= 12; ++route) {
    std::string text = route <= 6 ? "hub corner | Central\n" : "far corner | Central\n";
    for (int k = 0; k < 3; ++k) text += std::string(stations[(route + k) % 10]) + " | Central\n";
    text += "mid stop " + std::to_string(route) + " | Central\n";
    sources["routes/" + std::to_string(route) + ".txt"] = text;
  }
  std::string dir = make_fixture_dir(sources);
  ASSERT_FALSE(dir.empty());
  ProgramResult sound = run_program(program_path("planner"), {"from", "hub", "corner", "to", "far", "corner"}, {}, dir);
  ASSERT_EQ(sound.status, 0) << sound.err;

  edit_route_stops(dir, [](std::vector<RouteStopRecord>& records) {
    std::map<std::string, std::vector<std::size_t>> by_route;  // record indexes in place order
    for (std::size_t n = 0; n < records.size(); ++n) by_route[records[n].route.str()].push_back(n);
    for (auto& entry : by_route) {
      const std::string& route = entry.first;
      std::vector<std::size_t>& members = entry.second;
      std::sort(members.begin(), members.end(),
                [&](std::size_t a, std::size_t b) { return records[a].place < records[b].place; });
      ASSERT_EQ(members.size(), 5u) << route;
      auto record_number = [&](int k) { return static_cast<std::int16_t>(members[static_cast<std::size_t>(k)] + 1); };
      records[members[0]].route_link = record_number(1);  // the end leads into the loop
      records[members[1]].route_link = record_number(2);
      records[members[2]].route_link = record_number(1);  // which never comes back
      records[members[4]].route_link = record_number(2);
    }
  });
  // A search that walked the loop again and again would run for many seconds.
  ProgramResult looping =
      run_program(program_path("planner"), {"from", "hub", "corner", "to", "far", "corner"}, {}, dir, 3);
  EXPECT_EQ(looping.status, 0) << looping.err;
  EXPECT_EQ(looping.out.substr(0, 28), "   HUB CORNER to FAR CORNER\n") << looping.out;
  remove_fixture_dir(dir);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A data file that is there but cannot be read gives the screen of a
// missing one, and stderr says once which and why: the points file too,
// which even a trip without a point of interest opens.
enum class Unreadable { directory, fifo, link_to_device, link_loop, no_permission };

struct UnreadableCase {
  const char* file;
  Unreadable kind;
};

class UnreadableDataFile : public ::testing::TestWithParam<UnreadableCase> {};

// Puts something unreadable of that kind in the file's place; the reason stderr gives for it.
std::string make_unreadable(const fs::path& file, Unreadable kind) {
  switch (kind) {
    case Unreadable::directory:
      fs::create_directory(file);
      return "it is a directory";
    case Unreadable::fifo:
      EXPECT_EQ(mkfifo(file.c_str(), 0600), 0);
      return "it is not a regular file";
    case Unreadable::link_to_device:
      fs::create_symlink("/dev/zero", file);
      return "it is not a regular file";
    case Unreadable::link_loop:
      fs::create_symlink(file.filename().string() + ".loop", file);
      fs::create_symlink(file.filename(), file.string() + ".loop");
      return std::strerror(ELOOP);
    case Unreadable::no_permission:
      std::ofstream(file, std::ios::binary) << std::string(300, 'x');
      fs::permissions(file, fs::perms::none);
      return std::strerror(EACCES);
  }
  return {};
}

TEST_P(UnreadableDataFile, AnswersAsAMissingOneAndSaysWhichAndWhy) {
  const UnreadableCase& c = GetParam();
  if (c.kind == Unreadable::no_permission && geteuid() == 0)
    GTEST_SKIP() << "root reads a file of mode 000: run as another user to see it refused";
  std::string missing = make_fixture_dir(network());
  std::string blocked = make_fixture_dir(network());
  ASSERT_FALSE(missing.empty() || blocked.empty());
  fs::remove(fs::path(missing) / c.file);
  fs::remove(fs::path(blocked) / c.file);
  const std::string reason = make_unreadable(fs::path(blocked) / c.file, c.kind);
  const std::string line = std::string("planner: cannot read ") + c.file + ": " + reason + "; going on without it\n";
  std::vector<std::vector<std::string>> all_trips = trips();
  all_trips.push_back({"from", "harvard", "to", "park", "street"});
  for (const std::vector<std::string>& trip : all_trips) {
    SCOPED_TRACE(trip[1]);
    ProgramResult without = run_program(program_path("planner"), trip, {}, missing);
    ProgramResult unreadable = run_program(program_path("planner"), trip, {}, blocked);
    EXPECT_EQ(unreadable.out, without.out);
    EXPECT_EQ(unreadable.status, without.status);
    EXPECT_EQ(occurrences(unreadable.err, line), 1u) << unreadable.err;
    EXPECT_EQ(without_place_notes(unreadable.err), line) << unreadable.err;
    // A missing file stays silent, as before.
    EXPECT_EQ(without.err.find("going on without it"), std::string::npos) << without.err;
  }
  if (c.kind == Unreadable::no_permission) fs::permissions(fs::path(blocked) / c.file, fs::perms::owner_all);
  remove_fixture_dir(missing);
  remove_fixture_dir(blocked);
}

std::vector<UnreadableCase> unreadable_cases() {
  std::vector<UnreadableCase> cases;
  for (const char* file : {"ralph.drv", "norton.drv", "alice.drv", "scullay.drv"})
    cases.push_back({file, Unreadable::directory});
  for (Unreadable kind : {Unreadable::directory, Unreadable::fifo, Unreadable::link_to_device, Unreadable::link_loop,
                          Unreadable::no_permission})
    cases.push_back({"charlie.drv", kind});
  return cases;
}

std::string unreadable_name(const ::testing::TestParamInfo<UnreadableCase>& info) {
  static const char* kinds[] = {"directory", "fifo", "link_to_device", "link_loop", "no_permission"};
  std::string file = info.param.file;
  return file.substr(0, file.find('.')) + "_" + kinds[static_cast<int>(info.param.kind)];
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableDataFile, ::testing::ValuesIn(unreadable_cases()), unreadable_name);

// A point index entry that names no record of "charlie.drv" ends the points
// panel of the Place screen with status 1 and a report of which entry and
// record, whatever the number.
TEST(DamagedPointIndex, EndsThePointsPanelWithStatusOneAndSaysWhichEntry) {
  struct Case {
    int entry;
    std::int16_t record;
  };
  // The index lists Fenway Park (record 1) and Mills Museum (record 2).
  for (const Case& c : {Case{1, 3}, Case{2, 0}, Case{1, -1}, Case{2, 32767}}) {
    SCOPED_TRACE("entry " + std::to_string(c.entry) + " naming record " + std::to_string(c.record));
    std::string dir = make_fixture_dir(network());
    ASSERT_FALSE(dir.empty());
    {
      std::fstream index(fs::path(dir) / "scullay.drv", std::ios::in | std::ios::out | std::ios::binary);
      index.seekp((c.entry - 1) * 2);
      const char bytes[2] = {static_cast<char>(c.record & 0xFF), static_cast<char>((c.record >> 8) & 0xFF)};
      index.write(bytes, 2);
    }
    ProgramResult run =
        run_program(program_path("planner"), {}, {{"ZOLK_KEYS", "{Alt-M}pkenmore{Enter}{Screen}{Alt-X}"}}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "planner: run-time error 100: cannot read record " + std::to_string(c.record) +
                           " of charlie.drv, entry " + std::to_string(c.entry) + " of scullay.drv\n");
    remove_fixture_dir(dir);
  }
}

// Files grown far past what their format lets matter (sparse, so nothing is
// stored): the information screens read them only as far as records can
// matter and answer as on the files as built, at once; Alt-X typed while they
// read still ends the program.
TEST(LargeDataFiles, AnswerAsTheFilesAsBuilt) {
  FixtureSources sources = network();
  sources["timetables/66.txt"] = "Route 66 weekdays\n";
  const std::uintmax_t two_gigabytes = std::uintmax_t{2} << 30;
  struct Grown {
    const char* file;
    std::uintmax_t size;
  };
  struct Case {
    const char* what;
    std::vector<Grown> grown;
  };
  const Case cases[] = {
      {"a timetable index of two gigabytes", {{"kinko.drv", two_gigabytes}}},
      {"index and pages of two gigabytes", {{"kinko.drv", two_gigabytes}, {"newyork.drv", two_gigabytes}}},
      {"schedules of two gigabytes", {{"alice.drv", two_gigabytes}}},
      {"stop names and points of 64 gigabytes", {{"cramdon.drv", 32 * two_gigabytes}, {"charlie.drv", 32 * two_gigabytes}}},
  };
  struct Run {
    std::vector<std::string> trip;
    const char* keys;
  };
  // Bus Info of a route without pages and of one with a page, the end typed
  // ahead, and a trip to a name that is no place (stderr names the closest).
  const Run runs[] = {{{}, "{Alt-M}b52{Enter}{Screen}{Alt-X}"},
                      {{}, "{Alt-M}b66{Enter}{Screen}{Enter}{Screen}{Enter}{Alt-X}"},
                      {{}, "{Alt-M}b52{Enter}{Typeahead}{Alt-X}"},
                      {{"from", "kenmroe", "to", "oak", "square"}, nullptr}};
  std::string built = make_fixture_dir(sources);
  ASSERT_FALSE(built.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = make_fixture_dir(sources);
    ASSERT_FALSE(dir.empty());
    for (const Grown& g : c.grown) fs::resize_file(fs::path(dir) / g.file, g.size);
    for (const Run& r : runs) {
      SCOPED_TRACE(r.keys != nullptr ? r.keys : r.trip[1]);
      std::map<std::string, std::string> environment;
      if (r.keys != nullptr) environment["ZOLK_KEYS"] = r.keys;
      ProgramResult expected = run_program(program_path("planner"), r.trip, environment, built);
      ProgramResult got = run_program(program_path("planner"), r.trip, environment, dir);
      EXPECT_EQ(got.status, 0) << got.err;
      EXPECT_EQ(got.out, expected.out);
      EXPECT_EQ(got.err, expected.err);
    }
    remove_fixture_dir(dir);
  }
  remove_fixture_dir(built);
}

}  // namespace
}  // namespace zolk::testing

// The point of interest editors of dbmanager, run in scripted mode on small
// fixtures: "charlie.drv" and "scullay.drv" read back as records after each
// session, checked as the planner needs them, and the planner asked for the
// new point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/records.h"
#include "tests/manager_session.h"
#include "tests/notice_box.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

// Drives the point of interest editors through key scripts and judges each session by the files it
// leaves. A test opens the fixture, runs one or more sessions with manager(), then reads
// "charlie.drv" as point records and "scullay.drv" as the index over them. An index entry holds a
// record number counted from 1, and the helpers turn these numbers into names or slots, so a test
// can compare the order of names with the place of records. Sessions in one test work on the same
// directory, so a later one sees what an earlier one stored, unless use() sets the fixture up
// anew.
class PointEditing : public ManagerSession {
 protected:
  void SetUp() override {
    sources_ = sample_sources();
    sources_["points.txt"] += "Hynes Hall | auditorium | Conventions\n";
    use(sources_);
  }
  // Kept after SetUp so that a test which damages the files can call use(sources_) again and start
  // its next case from the same four points.
  FixtureSources sources_;
  // A session that ends with HALT.
  ProgramResult manager(const std::string& keys) const { return ManagerSession::manager(keys + "h{Enter}"); }
  std::vector<PointRecord> points() const { return records<PointRecord>("charlie.drv"); }
  // The point names in index order.
  std::vector<std::string> indexed_names() const {
    auto all = points();
    std::vector<std::string> names;
    for (const auto& entry : records<PointIndexEntry>("scullay.drv")) {
      // Record numbers run from 1 to the number of records: with four records, 4 reads all[3],
      // while 0 and 5 give "?". The placeholder keeps one name per entry, so a bad entry shows at
      // its own position in a failed comparison.
      if (entry.record_number < 1 || static_cast<std::size_t>(entry.record_number) > all.size()) {
        names.push_back("?");
        continue;
      }
      names.push_back(all[static_cast<std::size_t>(entry.record_number - 1)].name.str());
    }
    return names;
  }
  // Gives the record number, counted from 1 as in the index, of the first record with this name,
  // or 0 if there is none. A deleted point is found under "delete123" and no longer under its old
  // name.
  int slot_of(const std::string& name) const {
    auto all = points();
    for (std::size_t n = 0; n < all.size(); ++n)
      if (all[n].name == name) return static_cast<int>(n + 1);
    return 0;
  }
  void expect_sound_files() const {
    ProgramResult check = zolkdata({"check", "."});
    EXPECT_EQ(check.status, 0) << check.out;
  }
};

// The sessions build on one another: add, change, delete, edit again, reuse. Their order matters,
// because the slot of "city hall" and the one freed by "fenway park" are carried from step to
// step.
TEST_F(PointEditing, AddsChangesDeletesAndReusesTheSlotKeepingTheIndexInNameOrder) {
  const std::vector<std::string> before = {"aquarium entrance", "fenway park", "hynes hall", "symphony hall"};
  ASSERT_EQ(indexed_names(), before);
  std::size_t records = points().size();

  ProgramResult added = manager("pCity Hall{Enter}Dudley Square{Enter}Town Hall{Enter}");
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(indexed_names(), (std::vector<std::string>{"aquarium entrance", "city hall", "fenway park", "hynes hall",
                                                       "symphony hall"}));
  ASSERT_EQ(points().size(), records + 1);
  // The record goes to the end of the file, although its index entry goes second, between
  // "aquarium entrance" and "fenway park".
  EXPECT_EQ(points().back().stop_name, "dudley square");
  EXPECT_EQ(points().back().blurb, "town hall");  // stored in lower case
  expect_sound_files();

  // The old stop name and blurb are offered; the slot and the index stay.
  Bytes index = bytes("scullay.drv");
  int slot = slot_of("city hall");
  // The x typed into the stop name field and then erased leaves nothing of the offered "dudley
  // square", so "central" is stored alone. Enter at the blurb keeps the offered text.
  ProgramResult changed = manager("pcity hall{Enter}{Screen}x{Bksp}central{Enter}{Screen}{Enter}");
  EXPECT_EQ(changed.status, 0) << changed.err;
  auto screens = changed.screens();
  ASSERT_GE(screens.size(), 2u);
  EXPECT_NE(screens[0].find("dudley square"), std::string::npos) << screens[0];
  EXPECT_NE(screens[1].find("town hall"), std::string::npos) << screens[1];
  EXPECT_EQ(slot_of("city hall"), slot);
  EXPECT_EQ(points()[static_cast<std::size_t>(slot - 1)].stop_name, "central");
  EXPECT_EQ(points()[static_cast<std::size_t>(slot - 1)].blurb, "town hall");
  EXPECT_EQ(bytes("scullay.drv"), index);

  // Taken before the deletion: afterwards the record is named "delete123" and slot_of("fenway
  // park") would give 0.
  int fenway = slot_of("fenway park");
  ProgramResult deleted = manager("dfenway park{Enter}");
  EXPECT_EQ(deleted.status, 0) << deleted.err;
  EXPECT_EQ(indexed_names(), (std::vector<std::string>{"aquarium entrance", "city hall", "hynes hall", "symphony hall"}));
  PointRecord marked = points()[static_cast<std::size_t>(fenway - 1)];
  EXPECT_EQ(marked.name, "delete123");
  EXPECT_EQ(marked.stop_name, "kenmore");  // the rest of the record stays
  expect_sound_files();

  // The last record stands beyond the number of live points now; it is still
  // found, and edited rather than entered twice.
  ASSERT_GT(static_cast<std::size_t>(slot), indexed_names().size());
  ProgramResult edited_again = manager("pcity hall{Enter}{Enter}{Enter}");
  EXPECT_EQ(edited_again.status, 0) << edited_again.err;
  EXPECT_EQ(slot_of("city hall"), slot);
  EXPECT_EQ(points().size(), records + 1);

  // Enter alone at the blurb is stored as ".", and the record goes into the slot freed above, so
  // the file does not grow.
  ProgramResult reused = manager("pZoo{Enter}harvard{Enter}{Enter}");
  EXPECT_EQ(reused.status, 0) << reused.err;
  EXPECT_EQ(slot_of("zoo"), fenway);
  EXPECT_EQ(points().size(), records + 1);
  EXPECT_EQ(points()[static_cast<std::size_t>(fenway - 1)].blurb, ".");
  EXPECT_EQ(indexed_names().back(), "zoo");
  expect_sound_files();

  // The planner finds the new point by name.
  ProgramResult trip = run_program(program_path("planner"), {"from", "city", "hall", "to", "harvard"}, {}, dir_);
  EXPECT_EQ(trip.status, 0) << trip.err;
  EXPECT_NE(trip.out.find("Central"), std::string::npos) << trip.out;
}

// The fixture gives "auditorium" as the stop of Hynes Hall. The screen is taken with the stop name
// field open, and the two Enters after it accept the stop and the blurb.
TEST_F(PointEditing, AStopNamedAuditoriumIsOfferedAsTheStation) {
  ProgramResult run = manager("phynes hall{Enter}{Screen}{Enter}{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_GE(screens.size(), 1u);
  EXPECT_NE(screens[0].find("hynes convention ctr/ica"), std::string::npos) << screens[0];
}

TEST_F(PointEditing, RefusedNamesAreNamedAndChangeNothing) {
  struct Case {
    // The keys up to the refused answer; the loop adds the screen and the Enter that closes the
    // notice. HALT follows directly, so a refusal must lead back to the main menu.
    const char* keys;
    const char* message;
  };
  // The long name has 32 characters and the long stop name 35, both over the limit of 30. Where
  // "City Hall" comes first, the name passes and the stop name is refused.
  const Case cases[] = {
      {"pharvard{Enter}", "Cannot be a subway stop"},
      {"pBrookline Street{Enter}", "Cannot be a bus or rail stop"},
      {"pbus station{Enter}", "Cannot end in \"station\""},
      {"pcoast guard station{Enter}coast guard station{Enter}", "Cannot end in \"station\""},
      {"pa hall with a name much too long{Enter}", "Name: at most 30 characters"},
      {"pdelete123{Enter}", "delete123 marks a deletion"},
      {"pCity Hall{Enter}nowhere{Enter}", "can't find this stopname"},
      {"pCity Hall{Enter}a stop name much longer than thirty{Enter}", "Stopname: at most 30 chars"},
      {"dcity hall{Enter}", "This point not found"},
      {"ddelete123{Enter}", "delete123 marks a deletion"},
  };
  // Taken once for all cases: the fixture is not renewed between them, so a change made by one
  // case would also fail those after it.
  Bytes points_before = bytes("charlie.drv");
  Bytes index_before = bytes("scullay.drv");
  for (const Case& c : cases) {
    ProgramResult run = manager(std::string(c.keys) + "{Screen}{Enter}");
    EXPECT_EQ(run.status, 0) << c.keys << run.err;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), 1u) << c.keys;
    EXPECT_EQ(notice_text(screens[0]), c.message) << c.keys << "\n" << screens[0];
    EXPECT_TRUE(notice_frame_whole(screens[0])) << c.keys << "\n" << screens[0];
    EXPECT_EQ(bytes("charlie.drv"), points_before) << c.keys;
    EXPECT_EQ(bytes("scullay.drv"), index_before) << c.keys;
  }
}

// What a session stopped between the two writes may leave, or an older file
// holds: the editor puts the index back in step when the point is entered.
TEST_F(PointEditing, EnteringAPointPutsAnIndexOutOfStepBackInStep) {
  struct Case {
    const char* what;
    bool drop_entry;   // the index lost the entry of "fenway park"
    bool mark_record;  // "fenway park" marked deleted, its entry kept
    const char* keys;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"a live point missing from the index", true, false, "pfenway park{Enter}{Enter}{Enter}",
       {"aquarium entrance", "fenway park", "hynes hall", "symphony hall"}},
      {"an entry on a deleted slot, reused", false, true, "pzoo{Enter}harvard{Enter}{Enter}",
       {"aquarium entrance", "hynes hall", "symphony hall", "zoo"}},
  };
  for (const Case& c : cases) {
    // Each case damages the files in its own way, so it needs a new fixture.
    use(sources_);
    int fenway = slot_of("fenway park");
    ASSERT_NE(fenway, 0);
    if (c.drop_entry) {
      Bytes kept;
      for (const auto& entry : records<PointIndexEntry>("scullay.drv")) {
        if (entry.record_number == fenway) continue;
        // The buffer grows by one entry and the entry is encoded into that new end, so the third
        // one kept starts at twice the entry size. The address is worked out after the resize,
        // which may move the buffer.
        kept.resize(kept.size() + PointIndexEntry::size);
        entry.encode(kept.data() + kept.size() - PointIndexEntry::size);
      }
      write("scullay.drv", kept);
    }
    if (c.mark_record) {
      Bytes all = bytes("charlie.drv");
      PointRecord point;
      // Record n starts at (n - 1) times the record size. The record is decoded whole and encoded
      // again with a new name, so its other fields stay as they were.
      point.decode(all.data() + (fenway - 1) * PointRecord::size);
      point.name = "delete123";
      point.encode(all.data() + (fenway - 1) * PointRecord::size);
      write("charlie.drv", all);
    }
    ProgramResult run = manager(c.keys);
    EXPECT_EQ(run.status, 0) << c.what << run.err;
    // In the second case "zoo" takes the slot the old entry still points to. Were that entry kept
    // beside the new one, "zoo" would be listed twice.
    EXPECT_EQ(indexed_names(), c.names) << c.what;
    EXPECT_EQ(records<PointIndexEntry>("scullay.drv").size(), c.names.size()) << c.what;
    expect_sound_files();
  }
}

// With both files gone, deleting must say that there is nothing to delete, and the first point
// entered must create the record and its index entry.
TEST_F(PointEditing, TheFirstPointCreatesThePointFilesWithoutAFileError) {
  fs::remove(path("charlie.drv"));
  fs::remove(path("scullay.drv"));
  ProgramResult none = manager("d{Screen}{Enter}");
  EXPECT_EQ(none.status, 0) << none.err;
  auto screens = none.screens();
  ASSERT_GE(screens.size(), 1u);
  EXPECT_NE(screens[0].find("No points to delete"), std::string::npos) << screens[0];

  ProgramResult run = manager("pCity Hall{Enter}harvard{Enter}{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.screens().empty());
  // The script holds no {Screen}, so the last screen here is the one the run itself leaves at its
  // end.
  EXPECT_EQ(run.screens().back().find("File error detected"), std::string::npos);
  ASSERT_EQ(points().size(), 1u);
  EXPECT_EQ(points()[0].name, "city hall");
  EXPECT_EQ(indexed_names(), std::vector<std::string>{"city hall"});
}

}  // namespace
}  // namespace zolk::testing

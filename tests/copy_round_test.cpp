// The maintainer's round, run as he runs it: a dbmanager session, zolkdata
// check --out, zolkdata install, the next start. The copies as one set, the
// install as one step, one session at a time, and what a start puts right.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/records.h"
#include "platform/directory_lock.h"
#include "tests/manager_session.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

class Round : public ManagerSession {
 protected:
  // Each test starts from a fresh sample set; one that needs other data, or a second round, calls
  // use() again.
  void SetUp() override { use(sample_sources()); }

  // Gives bare names, ready to be joined with "/" and a file name; plain files with the same
  // prefix are passed over.
  std::vector<std::string> folders_starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& name : names_in_dir())
      if (name.rfind(prefix, 0) == 0 && fs::is_directory(path(name))) found.push_back(name);
    return found;
  }
  void edit() {
    ProgramResult run = manager(whole_edit_session);
    // A failed ASSERT in a helper returns from the helper only: the calling test is marked failed
    // but runs on.
    ASSERT_EQ(run.status, 0) << run.err;
  }
};

TEST_F(Round, EditCheckInstallAndTheNextStartKeepsNothing) {
  edit();
  // The working set as the session left it (it extends cramdon.drv in place).
  const std::vector<Bytes> before = contents(working_files);
  EXPECT_EQ(zolkdata({"check", "--out", "."}).out, ".: no problems\n");
  // Read before the install, to be compared afterwards with the files in use.
  const std::vector<Bytes> edited = contents(copy_files);

  ProgramResult install = zolkdata({"install", "."});
  EXPECT_EQ(install.status, 0) << install.err;
  std::vector<std::string> backups = folders_starting("drv-backup-");
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(install.out, ".: installed ralph.out, norton.out, alice.out, cramdon.out as ralph.drv, norton.drv, "
                         "alice.drv, cramdon.drv; the previous files are in " + backups[0] + "/\n");
  EXPECT_EQ(contents(working_files), edited);
  // The backup must hold the working set as it stood just before the install, the extended
  // cramdon.drv included, not the sample as first made.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(bytes(backups[0] + "/" + working_files[i]), before[i]) << working_files[i];
  EXPECT_EQ(zolkdata({"check", "."}).out, ".: no problems\n");
  // Asks through a reader of the installed data, not by comparing bytes: the stop added in the
  // session is found with its route.
  EXPECT_NE(zolkdata({"locate", ".", "abbotsford road"}).out.find("routes 47)"), std::string::npos);

  // Once more changes nothing, and the next session has no work to keep.
  EXPECT_EQ(zolkdata({"install", "."}).out, ".: the copies are installed already\n");
  // Still the one backup of the first install; a repeated install that made another would leave a
  // folder of files equal to those in use.
  EXPECT_EQ(folders_starting("drv-backup-").size(), 1u);
  ProgramResult next = manager("h{Enter}");
  EXPECT_EQ(next.status, 0) << next.err;
  // The copies now equal the working files, so the start has nothing to set aside and nothing to
  // say.
  EXPECT_TRUE(folders_starting("out-kept-").empty());
  EXPECT_EQ(next.err, "");
}

TEST_F(Round, ASetThatIsNotWholeIsSaidSoAndNeverInstalled) {
  struct Case {
    const char* what;
    // Run after the session has written a whole set. It captures the fixture, so it acts on the
    // directory in use at that moment.
    std::function<void()> damage;
    // A part of what check prints, naming the file at fault.
    const char* said;
  };
  // The damaged files are plausible taken alone: norton.drv is a proper area file, merely not the
  // one written with this set. Only the comparison with out.manifest can tell.
  const Case cases[] = {
      {"norton.out of the set before", [this] { write("norton.out", bytes("norton.drv")); },
       "norton.out: not the file this set was written with"},
      {"the manifest missing", [this] { fs::remove(path("out.manifest")); },
       "out.manifest: missing: these copies are not a whole set"},
      {"ralph.out cut short",
       [this] {
         // Drops exactly one record, so what is left still ends on a record boundary and looks
         // whole by itself.
         Bytes cut = bytes("ralph.out");
         cut.resize(cut.size() - RouteStopRecord::size);
         write("ralph.out", cut);
       },
       "ralph.out: not the file this set was written with"},
      {"a member gone", [this] { fs::remove(path("alice.out")); },
       "alice.out: missing, though out.manifest names it"},
  };
  for (const Case& c : cases) {
    // A new set for each case, because the damage before it was never undone.
    use(sample_sources());
    edit();
    c.damage();
    // Taken after the session and the damage, since the session itself extends cramdon.drv; from
    // here on nothing may change.
    const std::vector<Bytes> in_use = contents(working_files);
    ProgramResult check = zolkdata({"check", "--out", "."});
    EXPECT_EQ(check.status, 1) << c.what;
    EXPECT_NE(check.out.find(c.said), std::string::npos) << c.what << "\n" << check.out;
    EXPECT_EQ(check.out.find("no problems"), std::string::npos) << c.what;
    ProgramResult install = zolkdata({"install", "."});
    EXPECT_EQ(install.status, 1) << c.what;
    EXPECT_NE(install.out.find("nothing was installed"), std::string::npos) << c.what << install.out;
    EXPECT_EQ(contents(working_files), in_use) << c.what;
    // The refusal comes before any backup is made, so a refused install leaves no folder behind.
    EXPECT_TRUE(folders_starting("drv-backup-").empty()) << c.what;
  }
}

TEST_F(Round, CheckOutAnswersWhatItIsAsked) {
  // No copies at all: one line.
  ProgramResult none = zolkdata({"check", "--out", "."});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, ".: no copies (dbmanager writes them): nothing to copy\n");
  EXPECT_EQ(zolkdata({"install", "."}).out, ".: no copies to install (dbmanager writes them)\n");
  // With no copies to work on, neither command leaves even a lock file in the directory.
  EXPECT_FALSE(exists("zolk.lock"));

  // A directory dbmanager started empty has no points and no timetables: no problem.
  use_empty_dir();
  // The start alone writes the copies, here of an empty set, so the check that follows has
  // something to look at.
  ASSERT_EQ(manager("h{Enter}").status, 0);
  ProgramResult empty = zolkdata({"check", "--out", "."});
  EXPECT_EQ(empty.out, ".: no problems\n");
  EXPECT_EQ(empty.status, 0);
  // One of a pair missing while the other holds records is still missed.
  use(sample_sources());
  // The sample has three points in charlie.drv, so its index cannot be absent in the way it may be
  // in an empty directory.
  fs::remove(path("scullay.drv"));
  EXPECT_NE(zolkdata({"check", "."}).out.find("scullay.drv: missing"), std::string::npos);
}

TEST_F(Round, OneSessionAtATime) {
  ASSERT_EQ(manager("h{Enter}").status, 0);  // copies for the install to find
  const std::vector<std::string> names = names_in_dir();
  {
    // The lock is held by the test process itself, which is why the refusal must name getpid().
    // The block ends the hold before the last part of the test.
    platform::DirectoryLock held;
    ASSERT_EQ(held.acquire(dir_, "dbmanager"), 0);
    ProgramResult second = manager("h{Enter}");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_NE(second.err.find("is being edited by dbmanager (process " + std::to_string(getpid()) +
                              "); nothing was changed"),
              std::string::npos)
        << second.err;
    ProgramResult install = zolkdata({"install", "."});
    EXPECT_EQ(install.status, 1);
    EXPECT_NE(install.err.find("in use by dbmanager"), std::string::npos) << install.err;
  }
  // Neither refused run has left a temporary, a backup or a kept folder.
  EXPECT_EQ(names_in_dir(), names);

  // A session that died holds nothing.
  pid_t child = fork();
  if (child == 0) {
    platform::DirectoryLock dying;
    // _exit runs no destructors, so the lock is let go by the end of the process and not by
    // DirectoryLock. The exit status tells the parent whether the lock was really taken.
    _exit(dying.acquire(dir_, "dbmanager") == 0 ? 0 : 1);
  }
  int status = 0;
  // The child must be gone before the next session starts, or that session could rightly be
  // refused.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ProgramResult after = manager("h{Enter}");
  EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(Round, TheStartKeepsCopiesNeverInstalled) {
  ASSERT_EQ(manager("t47{Enter}100{Enter}0{Enter}y15{Enter}yh{Enter}").status, 0);
  // Both files are read now because the next start writes fresh copies under the same names.
  const Bytes schedules = bytes("alice.out");
  const Bytes manifest = bytes("out.manifest");
  ProgramResult next = manager("{Screen}h{Enter}");
  EXPECT_EQ(next.status, 0) << next.err;
  std::vector<std::string> kept = folders_starting("out-kept-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(bytes(kept[0] + "/alice.out"), schedules);
  EXPECT_EQ(bytes(kept[0] + "/out.manifest"), manifest);
  auto screens = next.screens();
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(from_column(screen_row(screens[0], 20), 2), "uninstalled copies kept in " + kept[0] + "/");
  // The same notice goes to stderr, where it outlasts the screen.
  EXPECT_EQ(next.err, "dbmanager: uninstalled copies kept in " + kept[0] + "/\n");
  // The fresh copies are those of the working set again.
  EXPECT_EQ(bytes("alice.out"), bytes("alice.drv"));
}

TEST_F(Round, TheStartRebuildsAPointIndexOutOfStepAndClearsStaleTemporaries) {
  const Bytes index = bytes("scullay.drv");
  ASSERT_EQ(index.size(), 3 * PointIndexEntry::size);
  // A delete cut short after the record was marked: the index names it still.
  Bytes stale = index;
  // Moves the first two bytes to the end: 1 2 3 4 5 6 becomes 3 4 5 6 1 2. The length stays that
  // of three entries, so only the content can show that the index is out of step.
  stale.push_back(stale[0]);
  stale.push_back(stale[1]);
  write("scullay.drv", Bytes(stale.begin() + 2, stale.end()));
  write("ralph.out.zolktmp-Ab12Cd", {1, 2, 3});

  // The check comes first because it only reports the temporary; the start of dbmanager then
  // removes it.
  ProgramResult check = zolkdata({"check", "."});
  EXPECT_NE(check.out.find(".: ralph.out.zolktmp-Ab12Cd is a temporary left by a program that was cut short"),
            std::string::npos)
      << check.out;

  ProgramResult run = manager("{Screen}h{Enter}");
  EXPECT_EQ(run.status, 0) << run.err;
  // The rebuild must give back the original index byte for byte, order included.
  EXPECT_EQ(bytes("scullay.drv"), index);
  EXPECT_FALSE(exists("ralph.out.zolktmp-Ab12Cd"));
  auto screens = run.screens();
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(from_column(screen_row(screens[0], 20), 2), "removed 1 temporary file left by a run cut short");
  // The notice is too long for one row, so its two halves are looked for on rows 21 and 22.
  EXPECT_EQ(from_column(screen_row(screens[0], 21), 2), "scullay.drv rebuilt: 3 points (it was out of step");
  EXPECT_EQ(from_column(screen_row(screens[0], 22), 2), "with charlie.drv)");
  EXPECT_EQ(zolkdata({"check", "."}).out, ".: no problems\n");
}

TEST_F(Round, ThePlannerSaysWhileAnInstallStandsHalfDone) {
  // One byte is enough for planner, which warns that the journal is there and still answers the
  // trip with status 0, but it is no journal that install could finish from.
  write("install.journal", {'Z'});
  ProgramResult trip = run_program(program_path("planner"), {"from", "harvard", "to", "central"}, {}, dir_);
  EXPECT_EQ(trip.status, 0);
  EXPECT_NE(trip.err.find("an install of new data files was cut short here (install.journal)"), std::string::npos)
      << trip.err;
  // A damaged journal is never taken for a settled install.
  ProgramResult install = zolkdata({"install", "."});
  EXPECT_EQ(install.status, 1);
  EXPECT_NE(install.out.find("install.journal is damaged"), std::string::npos) << install.out;
  // The journal stays, so the warning stays too until the matter is settled.
  EXPECT_TRUE(exists("install.journal"));
}

}  // namespace
}  // namespace zolk::testing

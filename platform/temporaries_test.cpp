// The sweep of temporaries, for real in a temporary directory: what a writer
// that died left is found and removed; a live writer's temporary, and
// anything that only looks like one, stays.
#include "platform/temporaries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(TemporaryName, IsOurNamingExactly) {
  const struct {
    const char* name;
    bool ours;
  } cases[] = {
      {"ralph.out.zolktmp-a8Bc9Q", true},
      {"tdir.cfg.zolktmp-000000", true},
      {"x.zolktmp-ZZZZZZ", true},
      {".zolktmp-abcdef", true},  // what a file named "" would get: still not a data file
      {"ralph.out.zolktmp-a8Bc9", false},    // five
      {"ralph.out.zolktmp-a8Bc9Q7", false},  // seven
      {"ralph.out.zolktmp-a8B-9Q", false},
      {"ralph.out.zolktmp-a8B.9Q", false},
      {"ralph.out.zolktmp-a8Bc9\xe9", false},
      {"ralph.out.zolktmp-a8Bc9Q.bak", false},
      {"ralph.out.zolktmp-", false},
      {"ralph.out.ZOLKTMP-a8Bc9Q", false},
      {"ralph.out.zolktmp_a8Bc9Q", false},
      {"ralph.outzolktmp-a8Bc9Q", false},
      {"ralph.out.a8Bc9Q", false},  // the naming of other writers
      {"sub/ralph.out.zolktmp-a8Bc9Q", false},
      {"ralph.out", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_temporary_name(c.name), c.ours) << c.name;
}

class TemporariesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.made()); }
  // The file name of the temporary a writer has open now.
  std::string temporary_of(const AtomicFile& file) const {
    return file.temporary_name().substr(dir_.path().size() + 1);
  }
  testing::TestFolder dir_;
};

// A writer's temporary is stale only once the writer is gone, whether it
// ended (nothing of it cleaned up) or was killed; a live one, in this process
// or another, is never taken.
TEST_F(TemporariesTest, OnlyTheTemporariesOfWritersThatAreGoneAreStale) {
  dir_.write("ralph.out", "old");
  dir_.write("norton.out", "old");
  testing::Child ended([&] {
    static AtomicFile file;  // never destroyed: the child ends without cleaning up
    if (file.begin(dir_ / "ralph.out") != io::ok) return false;
    file.write("half");
    return true;
  });
  testing::Child killed([&] {
    static AtomicFile file;
    return file.begin(dir_ / "norton.out") == io::ok;
  });
  testing::Child living([&] {
    static AtomicFile file;
    return file.begin(dir_ / "charlie.drv") == io::ok;
  });
  ASSERT_TRUE(ended.ready() && killed.ready() && living.ready());
  AtomicFile mine;
  ASSERT_EQ(mine.begin(dir_ / "cramdon.drv"), io::ok);
  mine.write("new");

  Names children;
  for (const auto& name : dir_.entries())
    if (is_temporary_name(name) && name != temporary_of(mine)) children.push_back(name);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(stale_temporaries(dir_.path()), Names{});

  ended.end();
  killed.kill();
  Names stale;
  for (const auto& name : children)
    if (name.rfind("charlie.drv", 0) != 0) stale.push_back(name);
  EXPECT_EQ(stale_temporaries(dir_.path()), stale);
  EXPECT_EQ(remove_stale_temporaries(dir_.path()), stale);
  EXPECT_EQ(stale_temporaries(dir_.path()), Names{});
  EXPECT_EQ(remove_stale_temporaries(dir_.path()), Names{});

  // The living writers lost nothing.
  EXPECT_EQ(mine.commit(), io::ok);
  EXPECT_EQ(dir_.read("cramdon.drv"), "new");
  std::string living_temporary;
  for (const auto& name : dir_.entries())
    if (is_temporary_name(name)) living_temporary = name;
  EXPECT_EQ(living_temporary.rfind("charlie.drv.zolktmp-", 0), 0u) << living_temporary;
  living.end();
  EXPECT_EQ(remove_stale_temporaries(dir_.path()), Names{living_temporary});
  EXPECT_EQ(dir_.entries(), (Names{"cramdon.drv", "norton.out", "ralph.out"}));
  EXPECT_EQ(dir_.read("ralph.out"), "old");
}

// Only regular files named as ours are swept: a folder, a link (even to a
// stale file elsewhere) or a FIFO by that name stays, and the FIFO keeps
// nobody waiting; a file left unlocked (by a writer of another system or a
// writer that died before it could lock it) counts as stale, whatever its
// permissions.
TEST_F(TemporariesTest, OnlyRegularFilesNamedAsOursAreSwept) {
  fs::create_directory(dir_ / "sub");
  dir_.write("sub/elsewhere.zolktmp-aaaaaa", "x");
  fs::create_directory(dir_ / "d.zolktmp-aaaaaa");
  ASSERT_EQ(::symlink("sub/elsewhere.zolktmp-aaaaaa", (dir_ / "l.zolktmp-aaaaaa").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir_ / "f.zolktmp-aaaaaa").c_str(), 0600), 0);
  dir_.write("ralph.out", "kept");
  dir_.write("ralph.out.a8Bc9Q", "kept");
  dir_.write("ralph.out.zolktmp-a8Bc9Q", "left");
  dir_.write("tdir.cfg.zolktmp-000000", "left");
  ASSERT_EQ(::chmod((dir_ / "tdir.cfg.zolktmp-000000").c_str(), 0200), 0);

  const Names stale = {"ralph.out.zolktmp-a8Bc9Q", "tdir.cfg.zolktmp-000000"};
  EXPECT_EQ(stale_temporaries(dir_.path()), stale);
  EXPECT_EQ(remove_stale_temporaries(dir_.path()), stale);
  EXPECT_EQ(dir_.entries(),
            (Names{"d.zolktmp-aaaaaa", "f.zolktmp-aaaaaa", "l.zolktmp-aaaaaa", "ralph.out", "ralph.out.a8Bc9Q", "sub"}));
  EXPECT_EQ(dir_.entries("sub"), Names{"elsewhere.zolktmp-aaaaaa"});
}

TEST_F(TemporariesTest, AFolderThatCannotBeListedHasNone) {
  dir_.write("plain", "x");
  for (const std::string& folder : {dir_ / "missing", dir_ / "plain"}) {
    EXPECT_EQ(stale_temporaries(folder), Names{}) << folder;
    EXPECT_EQ(remove_stale_temporaries(folder), Names{}) << folder;
  }
}

TEST_F(TemporariesTest, AFolderWeMayNotReadHasNone) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, who may read any folder";
  fs::create_directory(dir_ / "hidden");
  dir_.write("hidden/ralph.out.zolktmp-a8Bc9Q", "left");
  ASSERT_EQ(::chmod((dir_ / "hidden").c_str(), 0300), 0);
  EXPECT_EQ(stale_temporaries(dir_ / "hidden"), Names{});
  EXPECT_EQ(remove_stale_temporaries(dir_ / "hidden"), Names{});
  ASSERT_EQ(::chmod((dir_ / "hidden").c_str(), 0700), 0);
  EXPECT_EQ(dir_.entries("hidden"), Names{"ralph.out.zolktmp-a8Bc9Q"});
}

}  // namespace
}  // namespace platform

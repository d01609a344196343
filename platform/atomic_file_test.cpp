// The atomic writer, for real in a temporary directory: a new content replaces
// the old whole or not at all, and no temporary file is left behind.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/temporaries.h"
#include "platform/test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.made()); }
  std::string path(const std::string& name) const { return dir_ / name; }
  static std::string read_all(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> entries(const std::string& sub = "") const { return dir_.entries(sub); }
  testing::TestFolder dir_;
};

TEST_F(AtomicFileTest, WritesLinesAndBytesAndReplacesTheOldFileWhole) {
  std::ofstream(path("tdir.cfg"), std::ios::binary) << "an old content that is longer than the new one\r\n";
  ::chmod(path("tdir.cfg").c_str(), 0640);
  AtomicFile file;
  ASSERT_EQ(file.begin(path("tdir.cfg")), io::ok);
  EXPECT_EQ(file.write_line("mono"), io::ok);
  const std::uint8_t record[] = {9, 0, 0x0c, 0};
  EXPECT_EQ(file.write(record), io::ok);
  // Until the commit the old file is what readers see.
  EXPECT_EQ(read_all(path("tdir.cfg")), "an old content that is longer than the new one\r\n");
  EXPECT_EQ(file.commit(), io::ok);
  EXPECT_EQ(read_all(path("tdir.cfg")), std::string("mono\r\n\x09\x00\x0c\x00", 10));
  struct stat info {};
  ASSERT_EQ(::stat(path("tdir.cfg").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), std::vector<std::string>{"tdir.cfg"});
}

TEST_F(AtomicFileTest, AnEmptyContentReplacesTheOldFileWithAnEmptyOne) {
  std::ofstream(path("alice.out"), std::ios::binary) << "old";
  AtomicFile out;
  ASSERT_EQ(out.begin(path("alice.out")), io::ok);
  EXPECT_EQ(out.write(std::span<const std::uint8_t>()), io::ok);
  ASSERT_EQ(out.commit(), io::ok);
  EXPECT_EQ(read_all(path("alice.out")), "");
  EXPECT_EQ(entries(), std::vector<std::string>{"alice.out"});
}

TEST_F(AtomicFileTest, ANewFileGetsTheUsualPermissions) {
  mode_t mask = ::umask(022);
  EXPECT_EQ(write_file_atomically(path("alice.out"), ""), io::ok);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(path("alice.out").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(info.st_size, 0);
}

TEST_F(AtomicFileTest, AbandonedOrUncommittedContentLeavesTheOldFile) {
  std::ofstream(path("ralph.out")) << "old";
  {
    AtomicFile file;
    ASSERT_EQ(file.begin(path("ralph.out")), io::ok);
    file.write("new");
  }
  AtomicFile file;
  ASSERT_EQ(file.begin(path("ralph.out")), io::ok);
  file.write("newer");
  file.abandon();
  EXPECT_EQ(file.commit(), io::not_open);
  EXPECT_EQ(read_all(path("ralph.out")), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"ralph.out"});
}

// Where the file cannot be written, the failure is reported with its DOS code
// and whatever stood there before is untouched.
TEST_F(AtomicFileTest, FailuresLeaveWhatStoodThere) {
  fs::create_directory(path("tdir.cfg"));
  std::ofstream(path("tdir.cfg/inside")) << "kept";
  EXPECT_EQ(write_file_atomically(path("tdir.cfg"), "color\r\n"), io::access_denied);
  EXPECT_TRUE(fs::is_directory(path("tdir.cfg")));
  EXPECT_EQ(read_all(path("tdir.cfg/inside")), "kept");

  EXPECT_EQ(write_file_atomically(path("missing/tdir.cfg"), "color\r\n"), io::path_not_found);
  EXPECT_EQ(entries(), std::vector<std::string>{"tdir.cfg"});

  // Nothing but a regular file is replaced: a FIFO there stays a FIFO.
  ASSERT_EQ(::mkfifo(path("scullay.drv").c_str(), 0600), 0);
  EXPECT_EQ(write_file_atomically(path("scullay.drv"), "x"), io::access_denied);
  EXPECT_TRUE(fs::is_fifo(path("scullay.drv")));
  EXPECT_EQ(entries(), (std::vector<std::string>{"scullay.drv", "tdir.cfg"}));
}

// Where the owner's permissions refuse the write, nothing changes, not even
// a temporary appears: a folder we may not write, or a file in a folder we
// may write that we may not (which the rename alone would replace).
TEST_F(AtomicFileTest, WhatWeMayNotWriteIsRefusedBeforeAnythingChanges) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, whom permissions do not refuse";
  fs::create_directory(path("locked"));
  std::ofstream(path("locked/tdir.cfg")) << "old";
  fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(write_file_atomically(path("locked/tdir.cfg"), "color\r\n"), io::access_denied);
  EXPECT_EQ(read_all(path("locked/tdir.cfg")), "old");
  fs::permissions(path("locked"), fs::perms::owner_all);
  EXPECT_EQ(entries("locked"), std::vector<std::string>{"tdir.cfg"});

  std::ofstream(path("scullay.drv")) << "old";
  ASSERT_EQ(::chmod(path("scullay.drv").c_str(), 0444), 0);
  ASSERT_EQ(::symlink("scullay.drv", path("link.drv").c_str()), 0);
  for (const char* name : {"scullay.drv", "link.drv"}) {
    AtomicFile file;
    EXPECT_EQ(file.begin(path(name)), io::access_denied) << name;
    EXPECT_FALSE(file.is_open()) << name;
    EXPECT_EQ(file.temporary_name(), "") << name;
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.drv", "locked", "scullay.drv"})) << name;
    EXPECT_EQ(file.write("new"), io::access_denied) << name;
    EXPECT_EQ(file.commit(), io::access_denied) << name;
    EXPECT_EQ(read_all(path("scullay.drv")), "old") << name;
  }
}

// A full disk usually shows only when the buffered bytes go out at the
// commit (or the sync of a set's member); a file-size limit makes the same
// failure happen for real.
TEST_F(AtomicFileTest, AWriteFailureAtTheCommitIsReportedAndKeepsTheOldFile) {
  for (bool in_two_steps : {false, true}) {
    SCOPED_TRACE(in_two_steps ? "sync, put_in_place" : "commit");
    std::ofstream(path("norton.out")) << "old";
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit limit = old_limit;
    limit.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);

    AtomicFile file;
    int begun = file.begin(path("norton.out"));
    int written = file.write(std::string(64, 'x'));
    int synced = in_two_steps ? file.sync() : io::write_error;
    bool open_after_sync = file.is_open();
    int committed = in_two_steps ? file.put_in_place() : file.commit();

    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(begun, io::ok);
    EXPECT_EQ(written, io::ok);  // still in the buffer
    EXPECT_EQ(synced, io::write_error);
    EXPECT_EQ(open_after_sync, true);
    EXPECT_EQ(committed, io::write_error);
    EXPECT_EQ(file.write("more"), io::write_error);
    EXPECT_EQ(read_all(path("norton.out")), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"norton.out"});
  }
}

// A name that is a symbolic link is written through to the link's final
// target, and every link stays a link.
TEST_F(AtomicFileTest, ALinkIsWrittenThroughToItsTarget) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name, link text
    std::string written, target;
  };
  const std::string absolute = path("data/real.cfg");
  const std::vector<Case> cases = {
      {"one relative link", {{"tdir.cfg", "data/real.cfg"}}, "tdir.cfg", "data/real.cfg"},
      {"an absolute link", {{"tdir.cfg", absolute}}, "tdir.cfg", "data/real.cfg"},
      // Each text is read from its own link's folder, not from the first one's.
      {"a chain", {{"tdir.cfg", "data/next"}, {"data/next", "real.cfg"}}, "tdir.cfg", "data/real.cfg"},
      // "linked/.." is the parent of the folder the link leads to, not this folder.
      {"through a linked folder", {{"linked", "data/deep"}, {"data/deep/f.cfg", "../real.cfg"}}, "linked/f.cfg",
       "data/real.cfg"},
  };
  for (const auto& c : cases) {
    fs::create_directories(path("data/deep"));
    std::ofstream(path("data/real.cfg")) << "old";
    ASSERT_EQ(::chmod(path("data/real.cfg").c_str(), 0640), 0);
    for (const auto& [name, text] : c.links) ASSERT_EQ(::symlink(text.c_str(), path(name).c_str()), 0) << c.what;

    AtomicFile file;
    ASSERT_EQ(file.begin(path(c.written)), io::ok) << c.what;
    EXPECT_EQ(fs::canonical(file.target()), fs::canonical(path(c.target))) << c.what;
    // The temporary lies beside the target, named after it.
    EXPECT_EQ(file.temporary_name().substr(0, file.target().size() + 9), file.target() + ".zolktmp-") << c.what;
    auto data = entries("data");
    EXPECT_EQ(std::count_if(data.begin(), data.end(), [](const std::string& name) { return is_temporary_name(name); }), 1)
        << c.what;
    file.write_line("mono");
    ASSERT_EQ(file.commit(), io::ok) << c.what;

    EXPECT_EQ(read_all(path(c.target)), "mono\r\n") << c.what;
    struct stat info {};
    ASSERT_EQ(::stat(path(c.target).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << c.what;
    for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(path(link.first))) << c.what << " " << link.first;
    // Nothing was left beside the target, and the links stand where they stood.
    std::vector<std::string> expected = {"deep", "real.cfg"};
    for (const auto& link : c.links)
      if (link.first.rfind("data/", 0) == 0 && link.first.find('/', 5) == std::string::npos)
        expected.push_back(link.first.substr(5));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries("data"), expected) << c.what;
    fs::remove_all(path("data"));
    for (const auto& link : c.links) fs::remove(path(link.first));
  }
}

// A link whose target is missing names the file to create, where its folder
// exists; links that never end are an error, and nothing is created.
TEST_F(AtomicFileTest, ADanglingLinkCreatesItsTargetAndALoopIsAnError) {
  fs::create_directory(path("data"));
  ASSERT_EQ(::symlink("data/new.cfg", path("tdir.cfg").c_str()), 0);
  EXPECT_EQ(write_file_atomically(path("tdir.cfg"), "color\r\n"), io::ok);
  EXPECT_TRUE(fs::is_symlink(path("tdir.cfg")));
  EXPECT_EQ(read_all(path("data/new.cfg")), "color\r\n");

  ASSERT_EQ(::symlink("nowhere/new.cfg", path("lost.cfg").c_str()), 0);
  EXPECT_EQ(write_file_atomically(path("lost.cfg"), "x"), io::path_not_found);

  ASSERT_EQ(::symlink("loop-b", path("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", path("loop-b").c_str()), 0);
  ASSERT_EQ(::symlink("loop-self", path("loop-self").c_str()), 0);
  EXPECT_EQ(write_file_atomically(path("loop-a"), "x"), io::path_not_found);
  EXPECT_EQ(write_file_atomically(path("loop-self"), "x"), io::path_not_found);

  // 40 links are followed, as the system follows them; the 41st is one too many.
  const int chain = 41;
  for (int n = 1; n <= chain; ++n)
    ASSERT_EQ(::symlink(("chain-" + std::to_string(n - 1)).c_str(), path("chain-" + std::to_string(n)).c_str()), 0);
  EXPECT_EQ(write_file_atomically(path("chain-40"), "end"), io::ok);
  EXPECT_EQ(read_all(path("chain-0")), "end");
  EXPECT_EQ(write_file_atomically(path("chain-41"), "x"), io::path_not_found);
  EXPECT_EQ(read_all(path("chain-0")), "end");

  // A link to a folder is no file to replace.
  ASSERT_EQ(::symlink("data", path("folder-link").c_str()), 0);
  EXPECT_EQ(write_file_atomically(path("folder-link"), "x"), io::access_denied);

  for (const auto& name : entries()) EXPECT_FALSE(is_temporary_name(name)) << name;
  EXPECT_EQ(entries("data"), std::vector<std::string>{"new.cfg"});
}

// While a writer has its temporary it holds a lock on it, which another open
// of the file (another process's sweep) cannot take; the lock goes with the file.
TEST_F(AtomicFileTest, TheTemporaryIsNamedAfterItsFileAndLockedWhileItLives) {
  std::ofstream(path("ralph.out")) << "old";
  AtomicFile file;
  ASSERT_EQ(file.begin(path("ralph.out")), io::ok);
  EXPECT_EQ(file.target(), path("ralph.out"));
  auto names = entries();
  ASSERT_EQ(names.size(), 2u);
  const std::string temporary = names[0] == "ralph.out" ? names[1] : names[0];
  EXPECT_EQ(temporary.substr(0, 18), "ralph.out.zolktmp-");
  EXPECT_TRUE(is_temporary_name(temporary)) << temporary;
  EXPECT_EQ(file.temporary_name(), path(temporary));

  auto lock_is_free = [&] {
    int fd = ::open(file.temporary_name().c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
  };
  EXPECT_FALSE(lock_is_free());
  file.write("new");
  ASSERT_EQ(file.sync(), io::ok);
  EXPECT_TRUE(file.is_open());
  EXPECT_FALSE(lock_is_free());
  EXPECT_EQ(stale_temporaries(dir_.path()), std::vector<std::string>{});

  ASSERT_EQ(file.put_in_place(), io::ok);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(file.temporary_name(), path(temporary));  // still named for a journal
  EXPECT_EQ(read_all(path("ralph.out")), "new");
  EXPECT_EQ(entries(), std::vector<std::string>{"ralph.out"});
}

// A set is committed in two steps: all synced, then all put in place; until
// its put_in_place a member's old file is what readers see.
TEST_F(AtomicFileTest, ASetIsSyncedWholeBeforeAnyMemberIsPutInPlace) {
  std::ofstream(path("ralph.out")) << "old ralph";
  std::ofstream(path("norton.out")) << "old norton";
  AtomicFile ralph, norton;
  ASSERT_EQ(ralph.begin(path("ralph.out")), io::ok);
  ASSERT_EQ(norton.begin(path("norton.out")), io::ok);
  ralph.write("new ");
  norton.write("new norton");
  EXPECT_EQ(ralph.sync(), io::ok);
  EXPECT_EQ(norton.sync(), io::ok);
  // Written after a sync: put_in_place sends it to the disk too.
  EXPECT_EQ(ralph.write("ralph"), io::ok);
  EXPECT_EQ(read_all(path("ralph.out")), "old ralph");
  EXPECT_EQ(read_all(path("norton.out")), "old norton");

  EXPECT_EQ(ralph.put_in_place(), io::ok);
  EXPECT_EQ(read_all(path("ralph.out")), "new ralph");
  EXPECT_EQ(read_all(path("norton.out")), "old norton");
  EXPECT_EQ(norton.put_in_place(), io::ok);
  EXPECT_EQ(read_all(path("norton.out")), "new norton");
  EXPECT_EQ(entries(), (std::vector<std::string>{"norton.out", "ralph.out"}));

  // Neither step means anything once the file is in place, or before begin.
  EXPECT_EQ(ralph.put_in_place(), io::not_open);
  AtomicFile unused;
  EXPECT_EQ(unused.sync(), io::not_open);
  EXPECT_EQ(unused.put_in_place(), io::not_open);
}

// What replaced the target between begin and put_in_place makes the rename
// fail: the failure is reported, the temporary removed, the thing kept.
TEST_F(AtomicFileTest, APutInPlaceThatFailsRemovesTheTemporary) {
  AtomicFile file;
  ASSERT_EQ(file.begin(path("charlie.out")), io::ok);
  file.write("new");
  ASSERT_EQ(file.sync(), io::ok);
  fs::create_directory(path("charlie.out"));
  std::ofstream(path("charlie.out/inside")) << "kept";
  EXPECT_NE(file.put_in_place(), io::ok);
  EXPECT_NE(file.result(), io::ok);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(entries(), std::vector<std::string>{"charlie.out"});
  EXPECT_EQ(read_all(path("charlie.out/inside")), "kept");
}

// A maintainer's file rewritten by root (an install) stays the maintainer's.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  std::ofstream(path("tdir.cfg")) << "old";
  const uid_t owner = 65534;
  const gid_t group = 65534;
  ASSERT_EQ(::chown(path("tdir.cfg").c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path("tdir.cfg").c_str(), 0604), 0);
  EXPECT_EQ(write_file_atomically(path("tdir.cfg"), "new"), io::ok);
  struct stat info {};
  ASSERT_EQ(::stat(path("tdir.cfg").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
  EXPECT_EQ(read_all(path("tdir.cfg")), "new");
}

}  // namespace
}  // namespace platform

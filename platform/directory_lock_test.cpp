// The lock of a data directory, with real processes: one holder at a time,
// the holder named to the one refused, and a holder that died no obstacle.
#include "platform/directory_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files.h"
#include "platform/test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DirectoryLockTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.made()); }
  std::string lock_text() const { return dir_.read(lock_file_name); }
  testing::TestFolder dir_;
};

TEST_F(DirectoryLockTest, OneHolderAtATimeWhoIsNamedToTheOthers) {
  const std::string me = std::to_string(::getpid());
  DirectoryLock first, second;
  EXPECT_FALSE(first.held());
  ASSERT_EQ(first.acquire(dir_.path(), "dbmanager"), io::ok);
  EXPECT_TRUE(first.held());
  EXPECT_FALSE(first.held_by_other());
  EXPECT_EQ(lock_text(), me + " dbmanager\n");

  // Another open of the lock, even in this process, is another session.
  EXPECT_EQ(second.acquire(dir_.path(), "zolkdata"), io::access_denied);
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.held_by_other());
  EXPECT_EQ(second.holder_pid(), ::getpid());
  EXPECT_EQ(second.holder_program(), "dbmanager");
  EXPECT_EQ(lock_text(), me + " dbmanager\n");

  first.release();
  EXPECT_FALSE(first.held());
  EXPECT_EQ(lock_text(), "");
  ASSERT_EQ(second.acquire(dir_.path(), "zolkdata"), io::ok);
  EXPECT_FALSE(second.held_by_other());
  EXPECT_EQ(second.holder_pid(), 0);
  EXPECT_EQ(lock_text(), me + " zolkdata\n");
  {
    DirectoryLock scoped;
    EXPECT_EQ(scoped.acquire(dir_.path(), "dbmanager"), io::access_denied);
  }
  // Taking it again in the same object lets go of the old hold first.
  ASSERT_EQ(second.acquire(dir_.path(), "dbmanager"), io::ok);
  EXPECT_EQ(lock_text(), me + " dbmanager\n");
  second.release();
  second.release();
  EXPECT_EQ(dir_.entries(), std::vector<std::string>{lock_file_name});
}

TEST_F(DirectoryLockTest, AnotherProcessHoldsItUntilItEndsHoweverItEnds) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "ended without releasing");
    testing::Child holder([&] {
      static DirectoryLock lock;  // never released by the child itself
      return lock.acquire(dir_.path(), "dbmanager") == io::ok;
    });
    ASSERT_TRUE(holder.ready());
    DirectoryLock lock;
    EXPECT_EQ(lock.acquire(dir_.path(), "zolkdata"), io::access_denied);
    EXPECT_TRUE(lock.held_by_other());
    EXPECT_EQ(lock.holder_pid(), holder.pid());
    EXPECT_EQ(lock.holder_program(), "dbmanager");

    // What the dead session wrote stays, but the lock went with it.
    const std::string holder_text = std::to_string(holder.pid()) + " dbmanager\n";
    killed ? holder.kill() : holder.end();
    EXPECT_EQ(lock_text(), holder_text);
    EXPECT_EQ(lock.acquire(dir_.path(), "zolkdata"), io::ok);
    EXPECT_EQ(lock_text(), std::to_string(::getpid()) + " zolkdata\n");
  }
}

// A program the holder starts does not inherit the lock: once the holder
// lets go, the directory is free although the program still runs.
TEST_F(DirectoryLockTest, AProgramStartedByTheHolderDoesNotHoldIt) {
  DirectoryLock lock;
  ASSERT_EQ(lock.acquire(dir_.path(), "dbmanager"), io::ok);
  int input[2], exec_done[2];
  ASSERT_EQ(::pipe(input), 0);
  // Closed by the exec itself: until then the child is still a copy of us.
  ASSERT_EQ(::pipe2(exec_done, O_CLOEXEC), 0);
  pid_t program = ::fork();
  if (program == 0) {
    ::dup2(input[0], 0);
    ::close(input[0]);
    ::close(input[1]);
    ::close(exec_done[0]);
    ::execlp("cat", "cat", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(exec_done[1]);
  ASSERT_GT(program, 0);
  char ignored;
  while (::read(exec_done[0], &ignored, 1) != 0 && errno == EINTR) {
  }
  ::close(exec_done[0]);
  lock.release();
  DirectoryLock next;
  EXPECT_EQ(next.acquire(dir_.path(), "zolkdata"), io::ok);
  ::close(input[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "cat did not run: " << status;
}

// What a refused session reads of the holder: only a whole line of a number
// and a name is believed, and only its printable characters are shown.
TEST_F(DirectoryLockTest, TheHolderIsReadOnlyFromAWholeLine) {
  const struct {
    std::string text;
    int pid;
    std::string program;
  } cases[] = {
      {"4711 dbmanager\n", 4711, "dbmanager"},
      {"4711 zolk data\nmore\n", 4711, "zolk data"},
      {"4711 db\x1b[2Jmanager\n", 4711, "db[2Jmanager"},
      {"4711 dbmanager", 0, ""},  // not written whole yet
      {"", 0, ""},
      {"dbmanager 4711\n", 0, ""},
      {" 4711 dbmanager\n", 0, ""},
      {"12345678901 dbmanager\n", 0, ""},
  };
  DirectoryLock holder;
  ASSERT_EQ(holder.acquire(dir_.path(), "dbmanager"), io::ok);
  for (const auto& c : cases) {
    dir_.write(lock_file_name, c.text);
    DirectoryLock refused;
    EXPECT_EQ(refused.acquire(dir_.path(), "zolkdata"), io::access_denied) << c.text;
    EXPECT_TRUE(refused.held_by_other()) << c.text;
    EXPECT_EQ(refused.holder_pid(), c.pid) << c.text;
    EXPECT_EQ(refused.holder_program(), c.program) << c.text;
  }
}

// What keeps the lock from being taken at all is no other session: the DOS
// code, at once, and nothing in its place is changed.
TEST_F(DirectoryLockTest, ALockThatCannotBeTakenGivesItsDosCodeAtOnce) {
  fs::create_directory(dir_ / "folder");
  fs::create_directory(dir_ / "folder/zolk.lock");
  fs::create_directory(dir_ / "fifo");
  ASSERT_EQ(::mkfifo((dir_ / "fifo/zolk.lock").c_str(), 0600), 0);
  dir_.write("plain", "x");
  const struct {
    std::string folder;
    int code;
  } cases[] = {
      {dir_ / "missing", io::path_not_found},
      {dir_ / "plain", io::path_not_found},
      {dir_ / "folder", io::access_denied},
      {dir_ / "fifo", io::access_denied},
  };
  for (const auto& c : cases) {
    DirectoryLock lock;
    EXPECT_EQ(lock.acquire(c.folder, "dbmanager"), c.code) << c.folder;
    EXPECT_FALSE(lock.held()) << c.folder;
    EXPECT_FALSE(lock.held_by_other()) << c.folder;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder/zolk.lock"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo/zolk.lock"));
  EXPECT_EQ(dir_.entries(), (std::vector<std::string>{"fifo", "folder", "plain"}));
}

TEST_F(DirectoryLockTest, AFolderWeMayNotWriteGivesAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, who may write into any folder";
  fs::create_directory(dir_ / "locked");
  ASSERT_EQ(::chmod((dir_ / "locked").c_str(), 0500), 0);
  DirectoryLock lock;
  EXPECT_EQ(lock.acquire(dir_ / "locked", "dbmanager"), io::access_denied);
  EXPECT_FALSE(lock.held_by_other());
  ASSERT_EQ(::chmod((dir_ / "locked").c_str(), 0700), 0);
  EXPECT_EQ(dir_.entries("locked"), std::vector<std::string>{});
}

}  // namespace
}  // namespace platform

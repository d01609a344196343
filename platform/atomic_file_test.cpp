// The atomic writer, for real in a temporary directory: a new content replaces
// the old whole or not at all, and no temporary file is left behind.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zolk-atomic-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string read_all(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the directory, so that a stray temporary file shows.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_;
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

  if (geteuid() != 0) {
    fs::create_directory(path("locked"));
    std::ofstream(path("locked/tdir.cfg")) << "old";
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(write_file_atomically(path("locked/tdir.cfg"), "color\r\n"), io::access_denied);
    EXPECT_EQ(read_all(path("locked/tdir.cfg")), "old");
    fs::permissions(path("locked"), fs::perms::owner_all);
    EXPECT_EQ(fs::directory_iterator(path("locked"))->path().filename(), "tdir.cfg");
  }
}

// A full disk usually shows only when the buffered bytes go out at the
// commit; a file-size limit makes the same failure happen for real.
TEST_F(AtomicFileTest, AWriteFailureAtTheCommitIsReportedAndKeepsTheOldFile) {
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
  int committed = file.commit();

  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(begun, io::ok);
  EXPECT_EQ(written, io::ok);  // still in the buffer
  EXPECT_EQ(committed, io::write_error);
  EXPECT_EQ(file.write("more"), io::write_error);
  EXPECT_EQ(read_all(path("norton.out")), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"norton.out"});
}

}  // namespace
}  // namespace platform

// Files the programs replace are replaced as their owner allows: a symbolic
// link is written through to its target and stays a link, and a file the
// user may not write is refused with access denied before anything changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/records.h"
#include "tests/manager_session.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

class FileRights : public ManagerSession {
 protected:
  void SetUp() override { use(sample_sources()); }
  // Moves `name` into a folder "kept" and leaves a relative link in its place.
  void link_into_folder(const std::string& name) {
    fs::create_directory(path("kept"));
    fs::rename(path(name), path("kept/" + name));
    fs::create_symlink("kept/" + name, path(name));
  }
};

TEST_F(FileRights, ALinkIsWrittenThroughAndStaysALink) {
  link_into_folder("scullay.drv");
  ProgramResult point = manager("pCity Hall{Enter}harvard{Enter}{Enter}h{Enter}");
  EXPECT_EQ(point.status, 0) << point.err;
  EXPECT_TRUE(fs::is_symlink(path("scullay.drv")));
  EXPECT_EQ(records<PointIndexEntry>("kept/scullay.drv").size(), 4u);
  EXPECT_EQ(zolkdata({"check", "."}).out, ".: no problems\n");

  // The installed copies and setup's configuration go through their links too.
  link_into_folder("alice.drv");
  ASSERT_EQ(manager("t47{Enter}100{Enter}0{Enter}y15{Enter}yh{Enter}").status, 0);
  ProgramResult install = zolkdata({"install", "."});
  EXPECT_EQ(install.status, 0) << install.out << install.err;
  EXPECT_TRUE(fs::is_symlink(path("alice.drv")));
  EXPECT_EQ(bytes("kept/alice.drv"), bytes("alice.out"));

  write("kept/tdir.cfg", {});
  fs::create_symlink("kept/tdir.cfg", path("tdir.cfg"));
  ProgramResult setup = run_program(program_path("setup"), {}, {{"ZOLK_KEYS", "nnn1y"}}, dir_);
  EXPECT_EQ(setup.status, 0) << setup.err;
  EXPECT_TRUE(fs::is_symlink(path("tdir.cfg")));
  const std::string written = "mono\r\nnomouse\r\nhere\r\n1\r\n";
  EXPECT_EQ(bytes("kept/tdir.cfg"), Bytes(written.begin(), written.end()));
  for (const std::string& name : names_in_dir()) EXPECT_EQ(name.find(".zolktmp-"), std::string::npos) << name;
}

TEST_F(FileRights, AFileTheUserMayNotWriteIsRefusedBeforeAnythingChanges) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  ASSERT_EQ(chmod(path("scullay.drv").c_str(), 0444), 0);
  const Bytes points = bytes("charlie.drv"), index = bytes("scullay.drv");
  ProgramResult point = manager("pCity Hall{Enter}harvard{Enter}{Enter}{Enter}");
  EXPECT_EQ(point.status, 1);
  EXPECT_NE(point.err.find("scullay.drv (error 5)"), std::string::npos) << point.err;
  EXPECT_EQ(bytes("charlie.drv"), points);
  EXPECT_EQ(bytes("scullay.drv"), index);
  // Deleting a point writes both files as well.
  ProgramResult deleted = manager("dfenway park{Enter}{Enter}");
  EXPECT_EQ(deleted.status, 1);
  EXPECT_NE(deleted.err.find("scullay.drv (error 5)"), std::string::npos) << deleted.err;
  EXPECT_EQ(bytes("charlie.drv"), points);
  EXPECT_EQ(bytes("scullay.drv"), index);

  // An install into a working file the user may not write changes none of them.
  ASSERT_EQ(chmod(path("scullay.drv").c_str(), 0644), 0);
  ASSERT_EQ(manager("t47{Enter}100{Enter}0{Enter}y15{Enter}yh{Enter}").status, 0);
  ASSERT_EQ(chmod(path("norton.drv").c_str(), 0444), 0);
  const Bytes schedules = bytes("alice.drv");
  ProgramResult install = zolkdata({"install", "."});
  EXPECT_EQ(install.status, 1);
  EXPECT_NE(install.err.find("norton.drv (error 5)"), std::string::npos) << install.err;
  EXPECT_EQ(bytes("alice.drv"), schedules);
}

}  // namespace
}  // namespace zolk::testing

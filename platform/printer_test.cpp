// The printer: pages appended to a file or piped to a command, and a device
// that refuses the page reported as not ready, never ending the program.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/zolk-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_EQ(getcwd(old_, sizeof old_), old_);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    unsetenv("ZOLK_PRINTER");
    ASSERT_EQ(chdir(old_), 0);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  static std::string read_all(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir_;
  char old_[4096] = {};
};

TEST_F(PrinterTest, AppendsJobsToTheConfiguredFile) {
  setenv("ZOLK_PRINTER", (dir_ + "/printed.txt").c_str(), 1);
  EXPECT_EQ(printer_write_line(""), 0);
  EXPECT_EQ(printer_write_line("  Take the RED Line"), 0);
  EXPECT_EQ(printer_end_job(), 0);
  EXPECT_EQ(printer_write_line("again"), 0);
  EXPECT_EQ(printer_end_job(), 0);
  EXPECT_EQ(read_all("printed.txt"), "\r\n  Take the RED Line\r\nagain\r\n");
}

TEST_F(PrinterTest, PipesJobsToTheConfiguredCommand) {
  setenv("ZOLK_PRINTER", "|cat > piped.txt", 1);
  EXPECT_EQ(printer_write_line("piped"), 0);
  EXPECT_EQ(printer_end_job(), 0);
  EXPECT_EQ(read_all("piped.txt"), "piped\r\n");
}

TEST_F(PrinterTest, ADeviceThatRefusesThePageIsNotReady) {
  setenv("ZOLK_PRINTER", dir_.c_str(), 1);  // a folder cannot take a page
  EXPECT_EQ(printer_write_line("x"), printer_not_ready);
  setenv("ZOLK_PRINTER", "/dev/full", 1);
  EXPECT_EQ(printer_write_line("a full disk"), 0);
  EXPECT_EQ(printer_end_job(), printer_not_ready);
  setenv("ZOLK_PRINTER", "|exit 1", 1);
  EXPECT_EQ(printer_write_line("refused"), 0);
  EXPECT_EQ(printer_end_job(), printer_not_ready);
}

TEST_F(PrinterTest, ACommandThatQuitsBeforeReadingThePageIsNotReadyAndTheProgramGoesOn) {
  // More than a pipe holds, so that the write meets the closed pipe for certain.
  setenv("ZOLK_PRINTER", "|exit 0", 1);
  const std::string line(79, '=');
  for (int i = 0; i < 4000; ++i) ASSERT_EQ(printer_write_line(line), 0);
  EXPECT_EQ(printer_end_job(), printer_not_ready);
  // SIGPIPE keeps the disposition the program gave it.
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace platform

// The printer: pages appended to a file or piped to a command, a device that
// refuses the page reported as not ready, never ending the program, and
// nothing waited for longer than a moment, nor left a zombie.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/test_folder.h"

namespace platform {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(here_.entered()); }
  void TearDown() override { unsetenv("ZOLK_PRINTER"); }
  static std::string read_all(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing::InFreshFolder here_{"zolk-printer"};
  const std::string& dir_ = here_.path();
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
  let_print_commands_end(std::chrono::seconds(10));
  EXPECT_EQ(print_commands_running(), 0);
  EXPECT_EQ(read_all("piped.txt"), "piped\r\n");
}

TEST_F(PrinterTest, ADeviceThatRefusesThePageIsNotReady) {
  setenv("ZOLK_PRINTER", dir_.c_str(), 1);  // a folder cannot take a page
  EXPECT_EQ(printer_write_line("x"), printer_not_ready);
  setenv("ZOLK_PRINTER", "/dev/full", 1);
  EXPECT_EQ(printer_write_line("a full disk"), 0);
  EXPECT_EQ(printer_end_job(), printer_not_ready);
  // A command that fails within the moment (a long one here, so that a slow
  // start cannot outlast it).
  for (const char* failing : {"|exit 1", "|cat >/dev/null; exit 3", "|kill -TERM $$", "|no-such-print-command"}) {
    setenv("ZOLK_PRINTER", failing, 1);
    EXPECT_EQ(printer_write_line("refused"), 0) << failing;
    EXPECT_EQ(printer_end_job(std::chrono::seconds(10)), printer_not_ready) << failing;
  }
}

TEST_F(PrinterTest, ACommandThatQuitsBeforeReadingThePageIsNotReadyAndTheProgramGoesOn) {
  // More than a pipe holds, so that the write meets the closed pipe for certain.
  setenv("ZOLK_PRINTER", "|exit 0", 1);
  const std::string line(79, '=');
  for (int i = 0; i < 4000; ++i) ASSERT_EQ(printer_write_line(line), 0);
  EXPECT_EQ(printer_end_job(std::chrono::seconds(10)), printer_not_ready);
  // SIGPIPE keeps the disposition the program gave it.
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// The child processes of this one that have ended and not been reaped.
int zombies() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid ...: the name may hold blanks, so read after ')'.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && state == 'Z' && parent == getpid())
      ++count;
  }
  return count;
}

// Devices and commands that never take the page, or take it and never end:
// the job ends within the moment all the same.
TEST_F(PrinterTest, NothingWaitsForAPrinterThatNeverAnswers) {
  ASSERT_EQ(mkfifo("unread", 0600), 0);
  struct Case {
    std::string printer;
    int result;
  };
  const Case cases[] = {
      // A FIFO nobody reads: not ready at the first line, where opening it
      // would otherwise wait for a reader.
      {dir_ + "/unread", printer_not_ready},
      // Commands that never read the page, or read it and go on: printing.
      {"|echo $$ > never.pid; exec sleep 1000", 0},
      {"|cat > page.txt; echo $$ > never.pid; exec sleep 1000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    std::remove("never.pid");
    setenv("ZOLK_PRINTER", c.printer.c_str(), 1);
    int first = printer_write_line("page");
    if (first != 0) {
      EXPECT_EQ(first, c.result);
      continue;
    }
    EXPECT_EQ(printer_end_job(), c.result);
    // The command is left running; the test ends it.
    pid_t pid = 0;
    for (int i = 0; i < 1000 && pid == 0; ++i) {
      std::ifstream(dir_ + "/never.pid") >> pid;
      if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(pid, 0);
    EXPECT_EQ(print_commands_running(), 1);
    kill(pid, SIGTERM);
    let_print_commands_end(std::chrono::seconds(10));
    EXPECT_EQ(print_commands_running(), 0);
  }
  EXPECT_EQ(read_all("page.txt"), "page\r\n");
}

// A command that ends after the job was handed over is reaped when it ends,
// with nobody waiting for it: no zombie is left, then or after a failure.
TEST_F(PrinterTest, CommandsAreReapedAsTheyEnd) {
  for (const char* printer : {"|cat >/dev/null; sleep 0.2", "|cat >/dev/null; exit 0", "|sleep 0.2; exit 4"}) {
    SCOPED_TRACE(printer);
    setenv("ZOLK_PRINTER", printer, 1);
    ASSERT_EQ(printer_write_line("page"), 0);
    printer_end_job(std::chrono::milliseconds(0));
    for (int i = 0; i < 1000 && print_commands_running() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(print_commands_running(), 0);
    EXPECT_EQ(zombies(), 0);
  }
}

}  // namespace
}  // namespace platform

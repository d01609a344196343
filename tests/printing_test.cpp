// Alt P as the rider sees it: a note on row 24 says whether the page went to
// the printer, whichever printer the settings name, and the next key takes
// the note away again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

constexpr const char* printed = "Page printed     ";
constexpr const char* not_ready = "Printer not ready";

// Row 24 from the note's column: the note, then "(Left Click)" as ever.
std::string note_of(const std::string& screen) { return from_column(screen_row(screen, 24), 52).substr(0, 17); }

// The screen with the note's 17 cells blanked, to compare the rest.
std::string without_note(const std::string& screen) {
  std::string out;
  for (int row = 1; row <= 25; ++row) {
    std::string text = screen_row(screen, row);
    if (row == 24) {
      std::string tail = from_column(text, 52);
      std::string head = text.substr(0, text.size() - tail.size());
      std::string rest = tail.size() > 17 ? tail.substr(17) : "";
      text = head + std::string(rest.empty() ? 0 : 17, ' ') + rest;
      text.erase(text.find_last_not_of(' ') + 1);
    }
    out += text + "\n";
  }
  return out;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t lines_in(const std::string& page) {
  std::size_t count = 0;
  for (std::size_t at = page.find("\r\n"); at != std::string::npos; at = page.find("\r\n", at + 2)) ++count;
  return count;
}

class Printing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = make_fixture_dir({{"routes/66.txt", "oak square | Allston Brighton\nkenmore | Central\n"}});
  }
  static void TearDownTestSuite() { remove_fixture_dir(dir_); }
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    std::ofstream(dir_ + "/tdir.cfg", std::ios::binary) << "color\r\nmouse\r\nhere\r\n4\r\n";
    work_ = make_temp_dir();
  }
  // A folder for PATH holding the named programs, each writing what it reads to
  // WORK/NAME-page.
  std::string programs(std::initializer_list<const char*> names) {
    std::string folder = make_temp_dir();
    for (const char* name : names) {
      std::string path = folder + "/" + name;
      std::ofstream(path) << "#!/bin/sh\nexec /bin/cat > '" << work_ << "/" << name << "-page'\n";
      chmod(path.c_str(), 0755);
    }
    return folder;
  }
  ProgramResult print_run(const std::map<std::string, std::string>& settings) {
    std::map<std::string, std::string> env = settings;
    env["ZOLK_KEYS"] = "harvard{Enter}park street{Enter}{Screen}{Alt-P}{Screen}{Left}{Screen}{Alt-X}";
    return run_program(program_path("planner"), {}, env, dir_);
  }
  static std::string dir_;
  std::string work_;
};
std::string Printing::dir_;

TEST_F(Printing, TheNoteSaysWhatBecameOfThePageUntilTheNextKey) {
  ASSERT_EQ(mkfifo((work_ + "/unread").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::map<std::string, std::string> settings;
    const char* note;
    std::string page_file;  // where the page arrives, when it does
  };
  const std::string nothing = make_temp_dir();  // a PATH without lp or lpr
  const Case cases[] = {
      {"a file", {{"ZOLK_PRINTER", work_ + "/printed"}}, printed, work_ + "/printed"},
      {"a command", {{"ZOLK_PRINTER", "|cat > '" + work_ + "/piped'"}}, printed, work_ + "/piped"},
      {"a slow command", {{"ZOLK_PRINTER", "|sleep 4; cat >/dev/null"}}, printed, ""},
      {"lp on the PATH", {{"PATH", programs({"lp", "lpr"})}}, printed, work_ + "/lp-page"},
      {"lpr on the PATH", {{"PATH", programs({"lpr"})}}, printed, work_ + "/lpr-page"},
      {"neither lp nor lpr", {{"PATH", nothing}}, not_ready, ""},
      {"a missing folder", {{"ZOLK_PRINTER", work_ + "/no such folder/printer"}}, not_ready, ""},
      {"a folder", {{"ZOLK_PRINTER", work_}}, not_ready, ""},
      {"a FIFO nobody reads", {{"ZOLK_PRINTER", work_ + "/unread"}}, not_ready, ""},
      {"a full disk", {{"ZOLK_PRINTER", "/dev/full"}}, not_ready, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramResult run = print_run(c.settings);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    auto shown = run.screens();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(note_of(shown[0]), std::string(17, ' '));
    EXPECT_EQ(note_of(shown[1]), c.note) << shown[1];
    EXPECT_EQ(from_column(screen_row(shown[1], 24), 69), "(Left Click)");
    EXPECT_EQ(without_note(shown[1]), without_note(shown[0]));
    EXPECT_EQ(shown[2], shown[0]);  // the next key put back what the note covered
    // A command has ended by now: the program's end gave it a moment.
    if (!c.page_file.empty()) {
      EXPECT_EQ(lines_in(read_file(c.page_file)), 66u);
    }
  }
}

// A print command that fails is named on stderr when the program ends, however
// late it failed.
TEST_F(Printing, AFailedPrintCommandIsNamedAtTheEnd) {
  ProgramResult run = print_run({{"ZOLK_PRINTER", "|cat >/dev/null; exit 3"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "planner: the print command \"cat >/dev/null; exit 3\" ended with status 3\n");
}

}  // namespace
}  // namespace zolk::testing

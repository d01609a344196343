/*
 * Checks the reader and the writer of the configuration file against exact bytes on disk. The
 * fixture gives each test a folder of its own, so tests can use the default relative file name
 * without meeting each other's files. Tables of cases cover the parsing and the written text, a
 * round trip joins the two, and directories standing in the file's place provoke failures.
 */
#include "common/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/test_folder.h"

namespace zolk {
namespace {

// Each test runs in a fresh directory of its own.
class ConfigurationFile : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp keeps the test body from running, so nothing is written to the
  // starting folder when the fresh one could not be entered.
  void SetUp() override { ASSERT_TRUE(here_.entered()); }
  // Binary mode keeps CR LF and LF as given. The stream closes when the function returns, so the
  // reader meets the complete contents.
  static void put(const std::string& content) {
    std::ofstream out(configuration_file, std::ios::binary);
    out << content;
  }
  // Binary again, so that comparisons see the CR before each LF. A file that cannot be opened
  // gives an empty string.
  static std::string contents() {
    std::ifstream in(configuration_file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // GoogleTest builds a new fixture object for each test, so this member is constructed anew each
  // time, before SetUp asks whether the folder was entered.
  platform::testing::InFreshFolder here_{"zolk-config"};
};

TEST_F(ConfigurationFile, ReadsAsTheStartUpDoes) {
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nullopt: no file
    bool colour;
    bool mouse;
    const char* here;
    int sensitivity;
    int result;
  };
  const Case cases[] = {
      {"missing file", std::nullopt, false, true, "here", 4, platform::io::file_not_found},
      {"written by setup", "color\r\nmouse\r\nharvard\r\n2\r\n", true, true, "harvard", 2, 0},
      {"LF line ends", "color\nmouse\nharvard\n2\n", true, true, "harvard", 2, 0},
      {"no end on the last line", "color\r\nmouse\r\nharvard\r\n3", true, true, "harvard", 3, 0},
      {"mono", "mono\r\nmouse\r\nhere\r\n4\r\n", false, true, "here", 4, 0},
      {"Mono is not mono", "Mono\r\nmouse\r\nhere\r\n4\r\n", true, true, "here", 4, 0},
      {"mono with a trailing blank", "mono \r\nmouse\r\nhere\r\n4\r\n", true, true, "here", 4, 0},
      {"nomouse", "color\r\nnomouse\r\nhere\r\n4\r\n", true, false, "here", 4, 0},
      {"NOMOUSE is not nomouse", "color\r\nNOMOUSE\r\nhere\r\n4\r\n", true, true, "here", 4, 0},
      {"empty line 3", "color\r\nmouse\r\n\r\n1\r\n", true, true, "here", 1, 0},
      {"line 3 cut to 30", "color\r\nmouse\r\n0123456789012345678901234567890123\r\n1\r\n", true, true,
       "012345678901234567890123456789", 1, 0},
      {"line 3 kept as written", "color\r\nmouse\r\n Kendall \r\n1\r\n", true, true, " Kendall ", 1, 0},
      {"sensitivity 0", "color\r\nmouse\r\nhere\r\n0\r\n", true, true, "here", 4, 0},
      {"sensitivity 1", "color\r\nmouse\r\nhere\r\n1\r\n", true, true, "here", 1, 0},
      {"sensitivity 5", "color\r\nmouse\r\nhere\r\n5\r\n", true, true, "here", 4, 0},
      {"sensitivity x", "color\r\nmouse\r\nhere\r\nx\r\n", true, true, "here", 4, 0},
      {"sensitivity 3x", "color\r\nmouse\r\nhere\r\n3x\r\n", true, true, "here", 4, 0},
      {"sensitivity -2", "color\r\nmouse\r\nhere\r\n-2\r\n", true, true, "here", 4, 0},
      {"sensitivity far too large", "color\r\nmouse\r\nhere\r\n99999999999999999993\r\n", true, true, "here", 4, 0},
      {"one line", "mono\r\n", false, true, "here", 4, 0},
      {"two lines", "color\r\nnomouse\r\n", true, false, "here", 4, 0},
      {"three lines", "color\nmouse\ndavis\n", true, true, "davis", 4, 0},
      {"empty file", "", true, true, "here", 4, 0},
  };
  for (const Case& c : cases) {
    // Takes away the previous case's file, so that a case with no file meets none.
    std::filesystem::remove(configuration_file);
    if (c.file) put(*c.file);
    Configuration config;
    config.colour_wanted = !c.colour;  // the reader must set every field
    config.mouse_wanted = !c.mouse;
    config.here_place = "stale";
    config.sensitivity = 9;
    EXPECT_EQ(read_configuration(config), c.result) << c.what;
    EXPECT_EQ(config.colour_wanted, c.colour) << c.what;
    EXPECT_EQ(config.mouse_wanted, c.mouse) << c.what;
    EXPECT_EQ(config.here_place, c.here) << c.what;
    EXPECT_EQ(config.sensitivity, c.sensitivity) << c.what;
  }
}

// The mouse is the telling field: a missing file leaves it on, while a read error turns it off.
TEST_F(ConfigurationFile, ReadErrorCountsAsNoColourNoMouse) {
  ASSERT_EQ(mkdir(configuration_file, 0700), 0);  // opens, but cannot be read
  Configuration config;
  EXPECT_EQ(read_configuration(config), platform::io::read_error);
  EXPECT_FALSE(config.colour_wanted);
  EXPECT_FALSE(config.mouse_wanted);
  EXPECT_EQ(config.here_place, "here");
  EXPECT_EQ(config.sensitivity, 4);
}

TEST_F(ConfigurationFile, WritesFourCrLfLines) {
  struct Case {
    Configuration config;
    const char* file;
  };
  // The place is trimmed before it is tested for being empty, so three blanks give "here" just as
  // an empty one does. Sensitivities 0 and 7 both become 4.
  const Case cases[] = {
      {{true, true, "harvard", 2}, "color\r\nmouse\r\nharvard\r\n2\r\n"},
      {{false, false, "here", 4}, "mono\r\nnomouse\r\nhere\r\n4\r\n"},
      {{true, false, "  Park Street ", 1}, "color\r\nnomouse\r\npark street\r\n1\r\n"},
      {{true, true, "   ", 3}, "color\r\nmouse\r\nhere\r\n3\r\n"},
      {{true, true, "", 0}, "color\r\nmouse\r\nhere\r\n4\r\n"},
      {{true, true, "x", 7}, "color\r\nmouse\r\nx\r\n4\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write_configuration(c.config), 0);
    EXPECT_EQ(contents(), c.file);
  }
}

TEST_F(ConfigurationFile, WhatIsWrittenReadsBack) {
  // Both places are already trimmed and in lower case; the writer would change others, and the
  // comparison would then fail.
  for (Configuration written : {Configuration{true, false, "kenmore", 1}, Configuration{false, true, "here", 4}}) {
    ASSERT_EQ(write_configuration(written), 0);
    Configuration read;
    EXPECT_EQ(read_configuration(read), 0);
    EXPECT_EQ(read.colour_wanted, written.colour_wanted);
    EXPECT_EQ(read.mouse_wanted, written.mouse_wanted);
    EXPECT_EQ(read.here_place, written.here_place);
    EXPECT_EQ(read.sensitivity, written.sensitivity);
  }
}

TEST_F(ConfigurationFile, WriteFailureIsReported) {
  EXPECT_EQ(write_configuration(Configuration{}, "no-such-folder/tdir.cfg"), platform::io::path_not_found);
  // A folder in the file's place stays as it is.
  ASSERT_EQ(::mkdir("folder.cfg", 0700), 0);
  EXPECT_EQ(write_configuration(Configuration{}, "folder.cfg"), platform::io::access_denied);
  struct stat info {};
  // The error code alone would not show that the folder survived, so its type is looked up
  // afterwards.
  EXPECT_TRUE(::stat("folder.cfg", &info) == 0 && S_ISDIR(info.st_mode));
}

}  // namespace
}  // namespace zolk

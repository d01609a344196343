// The manual pages are valid roff: the formatter reads each one without a
// warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the command through the shell and returns its standard output. The status is pclose's raw
// wait status, not an exit code: on Linux an exit of 1 arrives as 256, so callers only compare it
// with 0.
std::string output_of(const std::string& command, int& status) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = ::pclose(pipe);
  return out;
}

TEST(ManualPages, FormatWithoutWarnings) {
  int status = 0;
  output_of("command -v groff", status);
  if (status != 0) GTEST_SKIP() << "groff is not installed (.ci/install-deps installs it)";
  const char* source = ZOLK_SOURCE_DIR;
  int pages = 0;
  for (const char* program : {"planner", "dbmanager", "setup", "zolkdata"}) {
    fs::path page = fs::path(source) / "man" / (std::string(program) + ".1");
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    // With -z groff prints no formatted page, so after 2>&1 the captured text is its warnings
    // alone. They are checked apart from the status because a warning need not make groff fail.
    std::string warnings = output_of("groff -ww -z -man '" + page.string() + "' 2>&1", status);
    EXPECT_EQ(status, 0) << page;
    EXPECT_EQ(warnings, "") << page;
    // The -P-cbou options make grotty leave out colour escapes and overstriking, which would
    // otherwise split up a heading's letters and defeat the plain find below.
    std::string text = output_of("groff -man -Tutf8 -P-cbou '" + page.string() + "' 2>/dev/null", status);
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "ENVIRONMENT", "EXIT STATUS"})
      EXPECT_NE(text.find(section), std::string::npos) << page << " lacks " << section;
    ++pages;
  }
  EXPECT_EQ(pages, 4);
}

}  // namespace

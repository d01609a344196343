// A data directory for dbmanager sessions run in scripted mode, and its files
// read back: as bytes, or as the records of tools/data_files.h.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fixture.h"
#include "tests/program_run.h"
#include "tools/data_files.h"

namespace zolk::testing {

using Bytes = std::vector<std::uint8_t>;

// A session on sample_sources() that changes every copy: route 47 gains the
// new stop "abbotsford road" (a new name of cramdon.drv, which the final
// sort moves to the front) in area 3, city 2, and a new schedule; HALT ends
// it with the final commit.
inline const std::string whole_edit_session =
    "e47{Enter}aabbotsford road{Enter}m2{Enter}3{Enter}2{Enter}{Esc}{Enter}"
    "t47{Enter}100{Enter}0{Enter}y15{Enter}y"
    "h{Enter}{Enter}";

// The working files a set of copies replaces, and the copies, in one order.
inline const char* const working_files[] = {"ralph.drv", "norton.drv", "alice.drv", "cramdon.drv"};
inline const char* const copy_files[] = {"ralph.out", "norton.out", "alice.out", "cramdon.out"};

// The names on rows 3 to 10 of a list page in the list frame (columns 20 to
// 52, rows 10 to 21) of a printed screen, without the blanks that pad the
// fixed names: the stop-name viewer's, or a pick list of the planner's menu.
inline std::vector<std::string> page_names(const std::string& screen) {
  std::vector<std::string> names;
  for (int row = 13; row <= 20; ++row) {
    std::string text = from_column(screen_row(screen, row), 21);
    text = text.substr(0, text.find("║"));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) names.push_back(text);
  }
  return names;
}

class ManagerSession : public ::testing::Test {
 protected:
  void TearDown() override { drop_dir(); }

  void use_empty_dir() {
    drop_dir();
    dir_ = make_temp_dir();
  }
  // The data built from the sources; the test fails when they do not build.
  void use(const FixtureSources& sources) {
    drop_dir();
    dir_ = make_fixture_dir(sources);
    ASSERT_FALSE(dir_.empty());
  }
  void drop_dir() {
    remove_fixture_dir(dir_);
    dir_.clear();
  }

  ProgramResult manager(const std::string& keys) const {
    return run_program(program_path("dbmanager"), {}, {{"ZOLK_KEYS", keys}}, dir_);
  }
  ProgramResult zolkdata(const std::vector<std::string>& arguments) const {
    return run_program(program_path("zolkdata"), arguments, {}, dir_);
  }

  std::filesystem::path path(const std::string& name) const { return std::filesystem::path(dir_) / name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
  Bytes bytes(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void write(const std::string& name, const Bytes& content) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
  }
  // The files' contents in their order; a missing file is empty.
  std::vector<Bytes> contents(const char* const (&names)[4]) const {
    std::vector<Bytes> all;
    for (const char* name : names) all.push_back(exists(name) ? bytes(name) : Bytes{});
    return all;
  }
  template <typename Record>
  std::vector<Record> records(const std::string& name) const {
    return load_file<Record>(path(name).string()).records;
  }
  std::vector<std::string> names_in_dir() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

}  // namespace zolk::testing

// For the tests of the information screens: a small network loaded as the
// planner loads it, a key script for what the rider types, and the screen
// read back cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/display.h"
#include "common/rider_options.h"
#include "common/trip_state.h"
#include "planner/menu.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen_memory.h"
#include "platform/scripted_backend.h"
#include "tests/fixture.h"

namespace zolk::testing {

class InfoScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    network_.unload();
    platform::install_backend(
        std::make_unique<platform::ScriptedBackend>(platform::KeyScript{}, platform::ScriptedBackend::Options{}));
  }

  // Loads the network on a blank screen; the screens then meet `keys`.
  void load(const FixtureSources& sources, const std::string& keys = "") {
    ASSERT_TRUE(network_.load(sources));
    trip = TripState{};
    menu = MenuState{};
    reset_rider_options();
    platform::screen_memory().fill({' ', 0x07});
    platform::reset_console();
    platform::clear_keyboard();
    sink_.reset();
    script(keys);
  }
  void script(const std::string& keys) {
    if (!sink_) sink_.reset(std::tmpfile());
    use_key_script(keys, sink_.get());
  }

  // The 80 character bytes of a screen row, and a stretch of one.
  static std::string row(int r) {
    std::string text;
    for (int c = 1; c <= platform::screen_columns; ++c)
      text += static_cast<char>(platform::screen_memory().cell(c, r).character);
    return text;
  }
  static std::string at(int column, int r, std::size_t length) { return row(r).substr(column - 1, length); }
  // The row without its trailing blanks.
  static std::string trimmed(int r) {
    std::string text = row(r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // A stretch without its trailing blanks.
  static std::string text(int column, int r, std::size_t length) {
    std::string t = at(column, r, length);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  static std::uint8_t attribute(int column, int r) { return platform::screen_memory().cell(column, r).attribute; }
  static bool blank(int r, int from, int to) {
    return at(from, r, static_cast<std::size_t>(to - from + 1)) == std::string(static_cast<std::size_t>(to - from + 1), ' ');
  }

  // The screens the script printed at its {Screen} items so far, as rows of
  // UTF-8 text without trailing blanks.
  std::vector<std::vector<std::string>> printed_screens() {
    std::vector<std::vector<std::string>> screens;
    if (!sink_) return screens;
    std::fflush(sink_.get());
    std::rewind(sink_.get());
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink_.get())) > 0;) text.append(buffer, n);
    std::fseek(sink_.get(), 0, SEEK_END);
    std::vector<std::string> rows;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      if (line == "\f") {
        screens.push_back(rows);
        rows.clear();
      } else {
        rows.push_back(line);
      }
    }
    return screens;
  }

  LoadedNetwork network_;
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CloseFile> sink_;
};

}  // namespace zolk::testing

// Replays the kept fuzz inputs through the fuzz targets: the seeds the
// fuzzers start from and the inputs that once found a fault. A target that
// finds a fault again traps, and the test dies with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace zolk::fuzz {

void PrintTo(const NamedTarget& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> kept_inputs(std::string_view target) {
  std::vector<fs::path> files;
  for (const char* folder : {"seeds", "corpus"}) {
    fs::path dir = fs::path(ZOLK_SOURCE_DIR) / "fuzz" / folder / target;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class Replay : public ::testing::TestWithParam<NamedTarget> {};

TEST_P(Replay, EveryKeptInputPasses) {
  const NamedTarget& target = GetParam();
  std::vector<fs::path> inputs = kept_inputs(target.name);
  ASSERT_FALSE(inputs.empty()) << "no kept inputs for " << target.name;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    std::ifstream file(input, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, ::testing::ValuesIn(all_targets().begin(), all_targets().end()),
                         [](const ::testing::TestParamInfo<NamedTarget>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolk::fuzz

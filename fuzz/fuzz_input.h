// Cutting the fuzzer's bytes into the pieces a target needs, and the scratch
// folder where the targets that read files find them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zolk::fuzz {

// Reads pieces off the front of the input. A chunk is a 2-byte little-endian
// length and that many bytes (fewer when the input ends first); the length
// 0xFFFF, or no bytes left, stands for "no such file".
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }
  std::uint8_t byte();  // 0 when nothing is left
  std::optional<std::string_view> chunk();
  // The bytes up to the next line feed (which is taken, not returned).
  std::string_view line();
  std::string_view rest();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A folder of its own under the temporary folder (removed when the process
// ends), and the current directory while the object lives: the programs read
// their files from there, and the fuzzer's own paths stay as they were.
// clear() removes everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  void clear();
  void write(const std::string& name, std::string_view bytes);
  const std::string& path() const;

 private:
  std::string previous_;
};

// The eight data files, in the order the chunks of an input fill them.
inline constexpr const char* data_file_names[] = {"cramdon.drv", "ralph.drv",   "norton.drv", "alice.drv",
                                                  "charlie.drv", "scullay.drv", "kinko.drv",  "newyork.drv"};

// Fills the scratch folder (cleared first) with the data files, one chunk each.
void write_data_files(ScratchDir& dir, ByteReader& in);

// Ends the process the way a sanitizer report would, naming what broke.
[[noreturn]] void broken(const char* what);

// Runs a program body as platform::run_program does, with what the program
// writes to stderr (its end-of-run notes, "no place called ...") thrown away:
// a fuzzer meets those notes on nearly every input, and they would bury its
// own log. Only the stream is swapped; sanitizer reports and libFuzzer write
// to the descriptor and still show.
int run_quietly(const std::function<void()>& body);

}  // namespace zolk::fuzz

namespace zolk::fuzz {
// Installs a fresh scripted backend whose prints go nowhere, answering the key
// script `keys`: a wait for input past its end ends the program (status 3),
// as a script that ran out does.
void use_quiet_backend(bool command_line_trip, std::string_view keys = "");
}  // namespace zolk::fuzz

/*
 * Cuts a byte buffer into pieces with one cursor that only moves forward, and sets up the
 * surroundings in which a target runs on them: a scratch folder, a scripted backend and a muted
 * stderr. The pieces are views into the caller's buffer, which must outlive them. Every ScratchDir
 * shares one folder per process; the object itself only holds the change of current directory. A
 * failed check ends in broken, which writes to the saved stream and so is seen even inside
 * run_quietly.
 */
#include "fuzz/fuzz_input.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/program_exit.h"
#include "platform/scripted_backend.h"

namespace zolk::fuzz {

namespace fs = std::filesystem;

std::uint8_t ByteReader::byte() { return at_ < size_ ? data_[at_++] : 0; }

std::optional<std::string_view> ByteReader::chunk() {
  // One left-over byte cannot hold a length, so it is dropped and the reader ends up empty.
  if (size_ - at_ < 2) {
    at_ = size_;
    return std::nullopt;
  }
  std::size_t length = data_[at_] | (data_[at_ + 1] << 8);
  at_ += 2;
  // The marker's two bytes are already taken, so the next chunk starts right behind it. A length
  // of 0 is different: it gives an empty piece, a file that exists without content.
  if (length == 0xFFFF) return std::nullopt;
  // Bytes 05 00 followed by only three more give a piece of 3, not 5.
  length = std::min(length, size_ - at_);
  std::string_view piece(reinterpret_cast<const char*>(data_ + at_), length);
  at_ += length;
  return piece;
}

std::string_view ByteReader::line() {
  std::size_t start = at_;
  while (at_ < size_ && data_[at_] != '\n') ++at_;
  std::string_view piece(reinterpret_cast<const char*>(data_ + start), at_ - start);
  // Steps over the line feed; a last line without one ends at the end of the input.
  if (at_ < size_) ++at_;
  return piece;
}

std::string_view ByteReader::rest() {
  std::string_view piece(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
  at_ = size_;
  return piece;
}

namespace {
// Made once; a leaked copy of its name serves the removal at exit, which runs
// after static objects are gone.
const std::string& scratch_path() {
  static const std::string* path = [] {
    std::string pattern = (fs::temp_directory_path() / "zolk-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern is copied only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) broken("cannot make the scratch folder");
    auto* made = new std::string(pattern);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratch_path(), ignored);
    });
    return made;
  }();
  return *path;
}
}  // namespace

// previous_ is set before the body changes the directory, so it holds the place to return to.
ScratchDir::ScratchDir() : previous_(fs::current_path().string()) { fs::current_path(scratch_path()); }

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code form is used because a destructor must not throw.
  fs::current_path(previous_, ignored);
}

const std::string& ScratchDir::path() const { return scratch_path(); }

// Empties the folder but keeps it, as it is the current directory while the object lives.
void ScratchDir::clear() {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(path(), ignored)) fs::remove_all(entry.path(), ignored);
}

void ScratchDir::write(const std::string& name, std::string_view bytes) {
  fs::path file = fs::path(path()) / name;
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) broken("cannot write a file in the scratch folder");
}

// A missing chunk leaves its file absent and the loop goes on, so an input can leave out one file
// in the middle and still fill the later ones.
void write_data_files(ScratchDir& dir, ByteReader& in) {
  dir.clear();
  for (const char* name : data_file_names)
    if (auto bytes = in.chunk()) dir.write(name, *bytes);
}

namespace {
// The stream stderr named before run_quietly swapped it.
std::FILE* real_stderr = stderr;

std::FILE* nowhere() {
  static std::FILE* file = std::fopen("/dev/null", "w");
  if (file == nullptr) broken("cannot open /dev/null");
  return file;
}
}  // namespace

void use_quiet_backend(bool command_line_trip, std::string_view keys) {
  std::string error;
  auto script = platform::parse_key_script(keys, error);
  if (!script) broken("a faulty key script in a fuzz target");
  platform::ScriptedBackend::Options options;
  options.command_line_trip = command_line_trip;
  options.out = nowhere();
  platform::install_backend(std::make_unique<platform::ScriptedBackend>(std::move(*script), options));
}

void broken(const char* what) {
  std::fprintf(real_stderr, "fuzz target: %s\n", what);
  std::fflush(real_stderr);
  __builtin_trap();
}

// The swap is undone by a destructor, so stderr comes back even if an exception leaves the body.
// Each side flushes first, so that buffered text reaches the stream it was written for.
int run_quietly(const std::function<void()>& body) {
  // glibc's stderr is a variable, and the programs' notes go through it.
  struct Swap {
    Swap() {
      std::fflush(stderr);
      stderr = nowhere();
    }
    ~Swap() {
      std::fflush(stderr);
      stderr = real_stderr;
    }
  } swap;
  return platform::run_program(body);
}

}  // namespace zolk::fuzz

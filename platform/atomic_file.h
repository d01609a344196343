// A file written anew without ever leaving a half-written one behind: the
// content goes to a temporary file in the same directory ("NAME.XXXXXX"),
// which is flushed to the disk, closed and renamed over NAME only when every
// write, the flush and the close succeeded. On any failure the temporary file
// is removed and whatever stood at NAME before stays as it was.
//
// Results are DOS codes (platform/files.h). The first failure sticks: later
// writes do nothing and return it, and commit() returns it too, so a caller
// may write everything and check only commit().
//
//   platform::AtomicFile out;
//   out.begin("tdir.cfg");
//   out.write_line("color");
//   ...
//   if (int result = out.commit(); result != platform::io::ok) ...report...
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // abandons a file that was not committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts a new content for `name`: creates the temporary file beside it.
  // The new file gets the permissions of the one it replaces, or the usual
  // ones (0666 less the umask) when there is none.
  int begin(const std::string& name);
  // Appends bytes.
  int write(std::span<const std::uint8_t> bytes);
  int write(std::string_view text);
  // Appends a text line ended by carriage return and line feed.
  int write_line(std::string_view line);
  // Flushes, closes and renames the temporary file over the named one.
  int commit();
  // Drops the new content; the named file stays as it was.
  void abandon();

  bool is_open() const { return file_ != nullptr; }
  // The first failure so far, or 0.
  int result() const { return result_; }

 private:
  int fail(int code);

  std::FILE* file_ = nullptr;
  std::string name_;
  std::string temporary_;
  int result_ = 0;
};

// Writes a whole file through an AtomicFile.
int write_file_atomically(const std::string& name, std::string_view content);

}  // namespace platform

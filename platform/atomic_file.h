// A file written anew without ever leaving a half-written one behind: the
// content goes to a temporary file beside the file it replaces
// ("NAME.zolktmp-XXXXXX", platform/temporaries.h), which is flushed to the
// disk, closed and renamed over NAME only when every write, the flush and the
// close succeeded. On any failure the temporary file is removed and whatever
// stood at NAME before stays as it was.
//
// A NAME that is a symbolic link (or a chain of them) is written through: the
// file replaced is the link's final target, and the link stays a link. A file
// its owner's permissions do not let us write is refused before anything
// changes, as a folder we may not write is.
//
// While the temporary exists its writer holds an exclusive flock on it, so
// that a sweep of the folder can tell a live writer's temporary from one left
// by a writer that died.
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
//
// Files written as one set are committed in two steps: every member is
// synced first, and only when all of them are on the disk are they put in
// place one after the other.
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
  ~AtomicFile();  // abandons a file that was not put in place
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts a new content for `name`: resolves it to the file it stands for
  // (target()) and creates the temporary file beside that one.
  //   - A symbolic link is followed to its final target; a relative link text
  //     is relative to the link's folder. A dangling link names the file to
  //     create. A loop, or more than 40 links, is "path not found" (3).
  //   - A target that exists must be a regular file that we may write
  //     (access denied, 5, otherwise); a missing folder is 3, a folder we may
  //     not write 5. Nothing is created when begin fails.
  // The new file gets the permissions (and, where the system lets us, the
  // owner and group) of the one it replaces, or the usual ones (0666 less the
  // umask) when there is none.
  //
  // The results of begin() and of the writes need no check: the first
  // failure sticks and commit() (or sync(), put_in_place()) returns it.
  int begin(const std::string& name);
  // Appends bytes.
  int write(std::span<const std::uint8_t> bytes);
  int write(std::string_view text);
  // Appends a text line ended by carriage return and line feed.
  int write_line(std::string_view line);

  // Flushes the content written so far and forces it to the disk; the
  // temporary stays open and locked, and may still be written to.
  [[nodiscard]] int sync();
  // Closes the temporary and renames it over target() (syncing first what
  // was written since the last sync), then syncs the folder. On failure the
  // temporary is removed and the old file stays. Once it has run (either
  // way) the file is no longer open.
  [[nodiscard]] int put_in_place();
  // sync() then put_in_place().
  [[nodiscard]] int commit();
  // Drops the new content; the named file stays as it was.
  void abandon();

  bool is_open() const { return file_ != nullptr; }
  // The first failure so far, or 0.
  int result() const { return result_; }

  // The path of the temporary: target() followed by ".zolktmp-" and the six
  // characters mkstemp chose. Set by a successful begin and kept afterwards
  // (after put_in_place or abandon it names a file that no longer exists),
  // so that a journal may name it; empty before begin or when begin failed.
  const std::string& temporary_name() const { return temporary_; }
  // The resolved path that put_in_place replaces (the name given to begin
  // when it is no symbolic link); empty before begin or when the name could
  // not be resolved.
  const std::string& target() const { return target_; }

 private:
  int fail(int code);
  void remove_temporary();

  std::FILE* file_ = nullptr;
  int lock_fd_ = -1;          // holds the temporary's flock until it is renamed or removed
  bool have_temporary_ = false;  // temporary_ exists and is ours to remove
  bool unsynced_ = false;     // bytes written since the last sync
  std::string target_;
  std::string temporary_;
  int result_ = 0;
};

// Writes a whole file through an AtomicFile.
[[nodiscard]] int write_file_atomically(const std::string& name, std::string_view content);

// Forces the entries of the folder holding `name` to the disk, after a rename
// or a removal there; a folder that cannot be synced changes nothing.
void sync_folder(const std::string& name);

}  // namespace platform

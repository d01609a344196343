// One session at a time per data directory: an exclusive flock on the
// directory's "zolk.lock". The system drops the lock when the process ends,
// however it ends, so a lock left by a session that died is no obstacle.
// The file is never removed; what it says ("PID PROGRAM") only serves the
// message of a refused second session.
//
//   platform::DirectoryLock lock;
//   if (int result = lock.acquire(".", "dbmanager"); result != platform::io::ok) {
//     if (lock.held_by_other()) ...say who: lock.holder_pid(), lock.holder_program()...
//     else ...the DOS code...
//   }
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* lock_file_name = "zolk.lock";

class DirectoryLock {
 public:
  DirectoryLock() = default;
  ~DirectoryLock();  // releases
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock of `folder` (its file "zolk.lock", created when missing)
  // without waiting; a lock already held by this object is released first.
  // On success writes "PID PROGRAM\n" into the lock file and returns 0 (a
  // lock file that cannot be written still gives the lock). When another
  // process (or another DirectoryLock of this one) holds it, returns
  // io::access_denied, held_by_other() is true and holder_pid /
  // holder_program say what the file says (0 / "" when unreadable). Other
  // failures give their DOS code with held_by_other() false: a folder or lock
  // file we may not write 5, a missing folder 3, and something other than a
  // regular file in the lock file's place 5 (it is never waited on).
  [[nodiscard]] int acquire(const std::string& folder, std::string_view program);
  bool held() const { return fd_ >= 0; }
  // Whether the last acquire failed because the lock was taken.
  bool held_by_other() const { return held_by_other_; }
  int holder_pid() const { return holder_pid_; }
  const std::string& holder_program() const { return holder_program_; }
  // Empties the lock file and drops the lock; nothing when not held.
  void release();

 private:
  int fd_ = -1;
  bool held_by_other_ = false;
  int holder_pid_ = 0;
  std::string holder_program_;
};

}  // namespace platform

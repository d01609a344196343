#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files.h"

namespace platform {

namespace {

// What the holder wrote: "PID PROGRAM\n". Anything else reads as unknown.
void read_holder(int fd, int& pid, std::string& program) {
  pid = 0;
  program.clear();
  char text[256];
  ssize_t length = ::pread(fd, text, sizeof text, 0);
  if (length <= 0) return;
  std::string_view line(text, static_cast<std::size_t>(length));
  auto end = line.find('\n');
  if (end == std::string_view::npos) return;  // not yet written whole
  line = line.substr(0, end);
  auto space = line.find(' ');
  if (space == 0 || space == std::string_view::npos || space > 9) return;
  int value = 0;
  for (char c : line.substr(0, space)) {
    if (c < '0' || c > '9') return;
    value = value * 10 + (c - '0');
  }
  pid = value;
  // Only printable characters reach the message that names it.
  for (char c : line.substr(space + 1))
    if (c >= ' ' && c <= '~') program.push_back(c);
}

}  // namespace

DirectoryLock::~DirectoryLock() { release(); }

int DirectoryLock::acquire(const std::string& folder, std::string_view program) {
  release();
  held_by_other_ = false;
  holder_pid_ = 0;
  holder_program_.clear();
  std::string name = folder.empty() ? lock_file_name : folder + "/" + lock_file_name;
  // O_NONBLOCK: a FIFO or a device in the lock file's place must not keep the
  // program waiting; it is refused below.
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT || error == ENOTDIR) return io::path_not_found;
    if (error == ENXIO) return io::access_denied;  // a socket
    return dos_code_for_errno(error);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return io::read_error;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return io::access_denied;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    if (error == EWOULDBLOCK) {
      held_by_other_ = true;
      read_holder(fd, holder_pid_, holder_program_);
      ::close(fd);
      return io::access_denied;
    }
    ::close(fd);
    return dos_code_for_errno(error);
  }
  fd_ = fd;
  // The text is only for the message of a refused session: the lock is held
  // whether or not it can be written.
  std::string text = std::to_string(::getpid()) + " " + std::string(program) + "\n";
  if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, text.data(), text.size(), 0);
  return io::ok;
}

void DirectoryLock::release() {
  if (fd_ < 0) return;
  // Emptied while still held, so that no later holder's text is lost.
  (void)!::ftruncate(fd_, 0);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform

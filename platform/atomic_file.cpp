#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "platform/temporaries.h"

namespace platform {

namespace {

std::string folder_of(const std::string& name) {
  auto slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// The same limit the system puts on a chain of links in a path.
constexpr int most_links = 40;

// Follows `name` through symbolic links to the file a write must replace.
// A relative link text is taken from the link's own folder, left as the
// system would walk it (no lexical ".." folding, which a linked folder would
// make wrong). 0, or the DOS code.
int resolve_links(const std::string& name, std::string& target) {
  target = name;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
      // Missing: the file to create (its folder is checked when the temporary is made).
      if (errno == ENOENT) return io::ok;
      return errno == ELOOP ? io::path_not_found : dos_code_for_errno(errno);
    }
    if (!S_ISLNK(info.st_mode)) return io::ok;
    if (links == most_links) return io::path_not_found;
    std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    ssize_t length = ::readlink(target.c_str(), text.data(), text.size());
    if (length < 0) return dos_code_for_errno(errno);
    // A link rewritten longer meanwhile: read it again on the next round.
    if (static_cast<std::size_t>(length) == text.size()) {
      --links;
      continue;
    }
    std::string link(text.data(), static_cast<std::size_t>(length));
    if (link.empty()) return io::file_not_found;
    if (link.front() == '/') {
      target = link;
    } else {
      auto slash = target.rfind('/');
      target = slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
    }
  }
}

// A file that exists is replaced only when it is a regular file its
// permissions let us write: the rename alone would need only the folder's.
int check_replaceable(const std::string& target, struct stat& info, bool& exists) {
  exists = false;
  if (::stat(target.c_str(), &info) != 0) return errno == ENOENT ? io::ok : dos_code_for_errno(errno);
  exists = true;
  if (!S_ISREG(info.st_mode)) return io::access_denied;
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    int error = errno;
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY ? io::access_denied
                                                                                     : dos_code_for_errno(error);
  }
  return io::ok;
}

mode_t usual_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A sweep that took the lock of a temporary between its creation and our
// flock may be removing it: a few fresh names are tried before giving up.
constexpr int temporary_attempts = 8;

}  // namespace

AtomicFile::~AtomicFile() { abandon(); }

int AtomicFile::fail(int code) {
  if (result_ == io::ok) result_ = code;
  return result_;
}

void AtomicFile::remove_temporary() {
  if (have_temporary_) ::unlink(temporary_.c_str());
  have_temporary_ = false;
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
}

int AtomicFile::begin(const std::string& name) {
  abandon();
  result_ = io::ok;
  unsynced_ = false;
  target_.clear();
  temporary_.clear();
  std::string target;
  if (int result = resolve_links(name, target); result != io::ok) return fail(result);
  target_ = target;
  struct stat old {};
  bool exists = false;
  if (int result = check_replaceable(target_, old, exists); result != io::ok) return fail(result);

  std::string pattern = target_ + std::string(temporary_infix) + "XXXXXX";
  int fd = -1;
  for (int attempt = 0; attempt < temporary_attempts && fd < 0; ++attempt) {
    pattern.replace(pattern.size() - 6, 6, "XXXXXX");
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
      // mkstemp creates the file, so a missing name means a missing folder.
      int error = errno;
      return fail(error == ENOENT || error == ENOTDIR ? io::path_not_found : dos_code_for_errno(error));
    }
    // A file system without flock has no sweeps that could take it either.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      fd = -1;
      continue;
    }
    struct stat mine {}, named {};
    if (::fstat(fd, &mine) != 0 || ::lstat(pattern.c_str(), &named) != 0 || !same_file(mine, named)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return fail(io::write_error);
  temporary_ = pattern;
  have_temporary_ = true;
  if (exists) {
    // Root replacing a maintainer's file must leave it the maintainer's; for
    // anyone else this fails harmlessly or changes only the group.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Keep the owner at least, if only the group was refused.
      (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    ::fchmod(fd, usual_mode());
  }
  // The stream gets its own descriptor so that the lock, which belongs to
  // the shared open file, outlives the stream's close until the rename.
  lock_fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  file_ = lock_fd_ >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (file_ == nullptr) {
    ::close(fd);
    remove_temporary();
    return fail(io::write_error);
  }
  return io::ok;
}

int AtomicFile::write(std::span<const std::uint8_t> bytes) {
  if (result_ != io::ok) return result_;
  if (file_ == nullptr) return fail(io::not_open);
  // Nothing to add (an empty table's file): fwrite must not see the null data of an empty span.
  if (bytes.empty()) return io::ok;
  unsynced_ = true;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return fail(io::write_error);
  return io::ok;
}

int AtomicFile::write(std::string_view text) {
  return write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

int AtomicFile::write_line(std::string_view line) {
  if (int result = write(line); result != io::ok) return result;
  return write(std::string_view("\r\n"));
}

int AtomicFile::sync() {
  if (result_ != io::ok) return result_;
  if (file_ == nullptr) return fail(io::not_open);
  // A full disk often shows only here, when the buffered bytes go out.
  if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) return fail(io::write_error);
  unsynced_ = false;
  return io::ok;
}

int AtomicFile::put_in_place() {
  if (file_ == nullptr) return fail(io::not_open);
  // A failed sync sticks in result_, which decides below.
  if (unsynced_) static_cast<void>(sync());
  if (std::fclose(file_) != 0) fail(io::write_error);
  file_ = nullptr;
  if (result_ == io::ok && std::rename(temporary_.c_str(), target_.c_str()) != 0) fail(dos_code_for_errno(errno));
  if (result_ == io::ok) {
    have_temporary_ = false;  // it is the target now
    sync_folder(target_);
  }
  remove_temporary();
  return result_;
}

int AtomicFile::commit() {
  if (file_ == nullptr) return fail(io::not_open);
  static_cast<void>(sync());  // a failure sticks: put_in_place() returns it
  return put_in_place();
}

void AtomicFile::abandon() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  remove_temporary();
}

void sync_folder(const std::string& name) {
  int fd = ::open(folder_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int write_file_atomically(const std::string& name, std::string_view content) {
  AtomicFile file;
  file.begin(name);
  file.write(content);
  return file.commit();
}

}  // namespace platform

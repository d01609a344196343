#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

mode_t mode_for(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string folder_of(const std::string& name) {
  auto slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// After a rename the folder's entry is what must reach the disk; a folder that
// cannot be synced changes nothing about the result.
void sync_folder(const std::string& name) {
  int fd = ::open(folder_of(name).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

AtomicFile::~AtomicFile() { abandon(); }

int AtomicFile::fail(int code) {
  if (result_ == io::ok) result_ = code;
  return result_;
}

int AtomicFile::begin(const std::string& name) {
  abandon();
  result_ = io::ok;
  name_ = name;
  std::vector<char> pattern(name.begin(), name.end());
  for (char c : std::string_view(".XXXXXX")) pattern.push_back(c);
  pattern.push_back('\0');
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    // mkstemp creates the file, so a missing name means a missing folder.
    int error = errno;
    return fail(error == ENOENT ? io::path_not_found : dos_code_for_errno(error));
  }
  temporary_ = pattern.data();
  ::fchmod(fd, mode_for(name));
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return fail(io::write_error);
  }
  return io::ok;
}

int AtomicFile::write(std::span<const std::uint8_t> bytes) {
  if (result_ != io::ok) return result_;
  if (file_ == nullptr) return fail(io::not_open);
  // Nothing to add (an empty table's file): fwrite must not see the null data of an empty span.
  if (bytes.empty()) return io::ok;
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

int AtomicFile::commit() {
  if (file_ == nullptr) return fail(io::not_open);
  // A full disk often shows only here, when the buffered bytes go out.
  if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) fail(io::write_error);
  if (std::fclose(file_) != 0) fail(io::write_error);
  file_ = nullptr;
  if (result_ == io::ok && std::rename(temporary_.c_str(), name_.c_str()) != 0) fail(dos_code_for_errno(errno));
  if (result_ != io::ok) {
    ::unlink(temporary_.c_str());
  } else {
    sync_folder(name_);
  }
  temporary_.clear();
  return result_;
}

void AtomicFile::abandon() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

int write_file_atomically(const std::string& name, std::string_view content) {
  AtomicFile file;
  file.begin(name);
  file.write(content);
  return file.commit();
}

}  // namespace platform

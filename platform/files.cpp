#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {
// A missing folder in the name is "path not found", a missing file "file not found".
int open_failure(const std::string& name) {
  int error = errno;
  if (error == ENOENT) {
    auto slash = name.rfind('/');
    struct stat info {};
    if (slash != std::string::npos && slash > 0 && stat(name.substr(0, slash).c_str(), &info) != 0)
      return io::path_not_found;
  }
  return dos_code_for_errno(error);
}

// open_regular's answers beside the DOS codes: the mode asked for is refused
// and a lesser one may do (a read-only file or folder); the name opened but
// is no regular file.
constexpr int access_denied_by_mode = 1000;
constexpr int not_regular = 1001;

// Regular files only ignore O_NONBLOCK; anything else keeps it, so that
// nothing it is used for can block.
void clear_non_blocking_if_regular(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

// Opens a regular file without blocking (a FIFO or a device would wait for a
// writer or a carrier) and checks what it is. The descriptor, or minus the
// DOS code or one of the two answers above.
int open_regular(const std::string& name, int mode, struct stat& info) {
  int fd = ::open(name.c_str(), mode | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (mode != O_RDONLY && (errno == EACCES || errno == EROFS || errno == EPERM)) return -access_denied_by_mode;
    return -open_failure(name);
  }
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return -io::read_error;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return -not_regular;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

constexpr std::size_t failed_read = static_cast<std::size_t>(-1);

// Reads up to `length` bytes at `offset`; fewer only at the end of the file.
// failed_read on an error.
std::size_t read_fully(int fd, std::uint8_t* buffer, std::size_t length, std::size_t offset) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, buffer + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed_read;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}
}  // namespace

int dos_code_for_errno(int error) {
  switch (error) {
    case ENOENT:
      return io::file_not_found;
    case ENOTDIR:
      return io::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return io::access_denied;
    case ENOSPC:
    case EDQUOT:
      return io::write_error;
    default:
      return io::read_error;
  }
}

// A file still open at its end was only read, or its writes were checked
// when they were made.
RecordFile::~RecordFile() { close_after_reading(); }

int RecordFile::open_existing(const std::string& name) {
  static_cast<void>(close());  // whatever was open before: its writes were checked
  struct stat info {};
  int fd = open_regular(name, O_RDWR, info);
  bool read_only = fd == -access_denied_by_mode;
  if (read_only) fd = open_regular(name, O_RDONLY, info);
  if (fd == -not_regular) return io::access_denied;
  if (fd < 0) return -fd;
  fd_ = fd;
  read_only_ = read_only;
  position_ = 0;
  identity_ = {static_cast<unsigned long>(info.st_dev), static_cast<unsigned long>(info.st_ino), info.st_ctim.tv_sec,
               info.st_ctim.tv_nsec};
  return io::ok;
}

int RecordFile::reopen_if_changed(const std::string& name) {
  struct stat info {};
  if (fd_ >= 0 && ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      identity_ == Identity{static_cast<unsigned long>(info.st_dev), static_cast<unsigned long>(info.st_ino),
                            info.st_ctim.tv_sec, info.st_ctim.tv_nsec})
    return io::ok;
  int result = open_existing(name);
  return result;
}

int RecordFile::create(const std::string& name) {
  static_cast<void>(close());  // whatever was open before: its writes were checked
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return open_failure(name);
  clear_non_blocking_if_regular(fd);
  fd_ = fd;
  read_only_ = false;
  position_ = 0;
  identity_ = {};
  return io::ok;
}

int RecordFile::close() {
  if (fd_ < 0) return io::not_open;
  int result = ::close(fd_) == 0 ? io::ok : io::write_error;
  fd_ = -1;
  return result;
}

void RecordFile::close_after_reading() { static_cast<void>(close()); }

int RecordFile::read(std::span<std::uint8_t> record) {
  if (fd_ < 0) return io::not_open;
  if (record.size() != record_size_) return io::read_error;
  // A failed read leaves the position at the record's start, as a failed DOS read does.
  if (read_fully(fd_, record.data(), record_size_, position_) != record_size_) return io::read_error;
  position_ += record_size_;
  return io::ok;
}

int RecordFile::read_at(std::size_t record, std::span<std::uint8_t> bytes) {
  if (fd_ < 0) return io::not_open;
  if (bytes.size() != record_size_) return io::read_error;
  if (read_fully(fd_, bytes.data(), record_size_, record * record_size_) != record_size_) return io::read_error;
  return io::ok;
}

int RecordFile::write(std::span<const std::uint8_t> record) {
  if (fd_ < 0) return io::not_open;
  // What DOS answers for a write to a read-only file.
  if (read_only_) return io::access_denied;
  if (record.size() != record_size_) return io::write_error;
  std::size_t done = 0;
  while (done < record_size_) {
    ssize_t n = ::pwrite(fd_, record.data() + done, record_size_ - done, static_cast<off_t>(position_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return io::write_error;
    done += static_cast<std::size_t>(n);
  }
  position_ += record_size_;
  return io::ok;
}

int RecordFile::read_block(std::uint8_t* buffer, std::size_t max_records, std::size_t& count) {
  count = 0;
  if (fd_ < 0) return io::not_open;
  std::size_t got = read_fully(fd_, buffer, max_records * record_size_, position_);
  if (got == failed_read) return io::read_error;
  count = got / record_size_;
  position_ += count * record_size_;
  return io::ok;
}

int RecordFile::seek(std::size_t record) {
  if (fd_ < 0) return io::not_open;
  std::size_t records = 0;
  if (int result = size(records); result != io::ok) return result;
  if (record > records) return io::read_error;
  position_ = record * record_size_;
  return io::ok;
}

int RecordFile::size(std::size_t& records) {
  records = 0;
  if (fd_ < 0) return io::not_open;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || info.st_size < 0) return io::read_error;
  records = static_cast<std::size_t>(info.st_size) / record_size_;
  return io::ok;
}

bool RecordFile::at_end() {
  if (fd_ < 0) return true;
  std::size_t records = 0;
  if (size(records) != io::ok) return true;
  return position_ + record_size_ > records * record_size_;
}

int erase_file(const std::string& name) {
  if (std::remove(name.c_str()) != 0) return open_failure(name);
  return io::ok;
}

int check_writable(const std::string& name) {
  if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return io::ok;
  return errno == EACCES || errno == EROFS || errno == EPERM ? io::access_denied : io::ok;
}

TextFile::~TextFile() { close_after_reading(); }

int TextFile::open_for_reading(const std::string& name) {
  static_cast<void>(close());  // whatever was open before: its writes were checked
  struct stat info {};
  int fd = open_regular(name, O_RDONLY, info);
  if (fd == -not_regular) {
    // What a folder gives: it opens, and reading it fails.
    unreadable_ = true;
    writing_ = false;
    return io::ok;
  }
  if (fd < 0) return -fd;
  file_ = ::fdopen(fd, "rb");
  if (file_ == nullptr) {
    ::close(fd);
    return io::read_error;
  }
  writing_ = false;
  return io::ok;
}

int TextFile::create(const std::string& name) {
  static_cast<void>(close());  // whatever was open before: its writes were checked
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return open_failure(name);
  clear_non_blocking_if_regular(fd);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    return io::write_error;
  }
  writing_ = true;
  return io::ok;
}

int TextFile::close() {
  if (unreadable_) {
    unreadable_ = false;
    return io::ok;
  }
  if (file_ == nullptr) return io::not_open;
  int result = std::fclose(file_) == 0 ? io::ok : io::write_error;
  file_ = nullptr;
  return result;
}

void TextFile::close_after_reading() { static_cast<void>(close()); }

int TextFile::read_line(std::string& line, std::size_t max_length) {
  line.clear();
  if (unreadable_) return io::read_error;
  if (file_ == nullptr || writing_) return io::not_open;
  int c = EOF;
  std::size_t total = 0;
  // A carriage return may follow the longest line before its line feed.
  while (total <= longest_line && (c = std::fgetc(file_)) != EOF && c != '\n') {
    ++total;
    if (line.size() < max_length) line.push_back(static_cast<char>(c));
  }
  if (total > longest_line) {
    // The line ends here; only its own line feed goes with it.
    c = std::fgetc(file_);
    if (c != '\n' && c != EOF) std::ungetc(c, file_);
  }
  if (std::ferror(file_)) return io::read_error;
  // CRLF: the carriage return belongs to the line end, not to the text.
  if (total == line.size() && !line.empty() && line.back() == '\r') line.pop_back();
  return io::ok;
}

bool TextFile::at_end() {
  if (file_ == nullptr) return true;
  int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

int TextFile::write_line(std::string_view line) {
  if (file_ == nullptr || !writing_) return io::not_open;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputs("\r\n", file_) == EOF ||
      std::fflush(file_) != 0)
    return io::write_error;
  return io::ok;
}

}  // namespace platform

#include "platform/files.h"

#include <sys/stat.h>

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

RecordFile::~RecordFile() { close(); }

int RecordFile::open_existing(const std::string& name) {
  close();
  file_ = std::fopen(name.c_str(), "r+b");
  if (file_ == nullptr && (errno == EACCES || errno == EROFS || errno == EPERM)) file_ = std::fopen(name.c_str(), "rb");
  if (file_ == nullptr) return open_failure(name);
  return io::ok;
}

int RecordFile::create(const std::string& name) {
  close();
  file_ = std::fopen(name.c_str(), "w+b");
  if (file_ == nullptr) return open_failure(name);
  return io::ok;
}

int RecordFile::close() {
  if (file_ == nullptr) return io::not_open;
  int result = std::fclose(file_) == 0 ? io::ok : io::write_error;
  file_ = nullptr;
  return result;
}

int RecordFile::read(std::span<std::uint8_t> record) {
  if (file_ == nullptr) return io::not_open;
  if (record.size() != record_size_) return io::read_error;
  // Between a write and a read the stream needs a positioning call.
  std::fseek(file_, 0, SEEK_CUR);
  std::size_t got = std::fread(record.data(), 1, record_size_, file_);
  if (got != record_size_) {
    // Leave the position at the record's start, as a failed DOS read does.
    std::fseek(file_, -static_cast<long>(got), SEEK_CUR);
    return io::read_error;
  }
  return io::ok;
}

int RecordFile::write(std::span<const std::uint8_t> record) {
  if (file_ == nullptr) return io::not_open;
  if (record.size() != record_size_) return io::write_error;
  std::fseek(file_, 0, SEEK_CUR);
  if (std::fwrite(record.data(), 1, record_size_, file_) != record_size_) return io::write_error;
  if (std::fflush(file_) != 0) return io::write_error;
  return io::ok;
}

int RecordFile::read_block(std::uint8_t* buffer, std::size_t max_records, std::size_t& count) {
  count = 0;
  if (file_ == nullptr) return io::not_open;
  std::fseek(file_, 0, SEEK_CUR);
  std::size_t got = std::fread(buffer, record_size_, max_records, file_);
  if (std::ferror(file_)) return io::read_error;
  count = got;
  return io::ok;
}

int RecordFile::seek(std::size_t record) {
  if (file_ == nullptr) return io::not_open;
  std::size_t records = 0;
  if (int result = size(records); result != io::ok) return result;
  if (record > records) return io::read_error;
  if (std::fseek(file_, static_cast<long>(record * record_size_), SEEK_SET) != 0) return io::read_error;
  return io::ok;
}

int RecordFile::size(std::size_t& records) {
  records = 0;
  if (file_ == nullptr) return io::not_open;
  long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return io::read_error;
  long end = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  if (end < 0) return io::read_error;
  records = static_cast<std::size_t>(end) / record_size_;
  return io::ok;
}

bool RecordFile::at_end() {
  if (file_ == nullptr) return true;
  long here = std::ftell(file_);
  std::size_t records = 0;
  if (here < 0 || size(records) != io::ok) return true;
  return static_cast<std::size_t>(here) + record_size_ > records * record_size_;
}

int erase_file(const std::string& name) {
  if (std::remove(name.c_str()) != 0) return open_failure(name);
  return io::ok;
}

TextFile::~TextFile() { close(); }

int TextFile::open_for_reading(const std::string& name) {
  close();
  file_ = std::fopen(name.c_str(), "rb");
  if (file_ == nullptr) return open_failure(name);
  writing_ = false;
  return io::ok;
}

int TextFile::create(const std::string& name) {
  close();
  file_ = std::fopen(name.c_str(), "wb");
  if (file_ == nullptr) return open_failure(name);
  writing_ = true;
  return io::ok;
}

int TextFile::close() {
  if (file_ == nullptr) return io::not_open;
  int result = std::fclose(file_) == 0 ? io::ok : io::write_error;
  file_ = nullptr;
  return result;
}

int TextFile::read_line(std::string& line, std::size_t max_length) {
  line.clear();
  if (file_ == nullptr || writing_) return io::not_open;
  int c;
  std::size_t total = 0;
  while ((c = std::fgetc(file_)) != EOF && c != '\n') {
    ++total;
    if (line.size() < max_length) line.push_back(static_cast<char>(c));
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

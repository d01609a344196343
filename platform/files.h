// Record files and text files in the current directory, with result codes in
// the DOS numbering that the programs' messages show.
//
// Opening a file to read never blocks: only regular files are read. Anything
// else in their place (a FIFO, a device) counts as a folder there would: a
// record file cannot be opened ("access denied"); a text file opens but
// cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace platform {

namespace io {
inline constexpr int ok = 0;
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int access_denied = 5;
inline constexpr int read_error = 100;   // includes a short read
inline constexpr int write_error = 101;  // includes a full disk
inline constexpr int not_open = 103;
}  // namespace io

// The DOS code for an errno value from opening a file.
int dos_code_for_errno(int error);

// A file of fixed-size records, numbered from 0 here (callers number from 1).
class RecordFile {
 public:
  explicit RecordFile(std::size_t record_size) : record_size_(record_size) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing regular file for reading and writing, or for reading
  // only when we may not write it (its permissions, a read-only file
  // system); positioned at record 0. Writes to a file opened for reading
  // only are refused with access denied.
  [[nodiscard]] int open_existing(const std::string& name);
  // Keeps the file open when `name` still names the file that was opened,
  // unchanged in its status (a change of content in place is seen anyway,
  // since nothing is buffered); otherwise opens it again as open_existing
  // does, and leaves it closed when that fails. Costs one stat when nothing
  // changed.
  [[nodiscard]] int reopen_if_changed(const std::string& name);
  // Creates the file anew, empty.
  [[nodiscard]] int create(const std::string& name);
  // Whether what was written reached the file.
  [[nodiscard]] int close();
  // Closes a file that was only read: nothing can be lost, so no result.
  void close_after_reading();
  bool is_open() const { return fd_ >= 0; }
  std::size_t record_size() const { return record_size_; }

  // Reads or writes whole records at the current position, which then moves on.
  // A read that finds fewer bytes than a whole record is a read error; a
  // write to a file opened for reading only is access denied, any other
  // failed write a write error.
  [[nodiscard]] int read(std::span<std::uint8_t> record);
  [[nodiscard]] int write(std::span<const std::uint8_t> record);
  // Reads up to max_records records into buffer (max_records * record_size
  // bytes); `count` says how many whole records were read. A partial record at
  // the end of the file is not read and is no error.
  [[nodiscard]] int read_block(std::uint8_t* buffer, std::size_t max_records, std::size_t& count);
  // Reads record `record` with one read, wherever the position stands (which
  // does not move). Past the end it is a read error.
  [[nodiscard]] int read_at(std::size_t record, std::span<std::uint8_t> bytes);
  // Moves to a record (up to the one after the last); reads nothing.
  [[nodiscard]] int seek(std::size_t record);
  // Number of whole records in the file.
  [[nodiscard]] int size(std::size_t& records);
  bool at_end();

 private:
  std::size_t record_size_;
  int fd_ = -1;
  bool read_only_ = false;  // open_existing could open it for reading only
  std::size_t position_ = 0;  // in bytes
  // Who the open file is, for reopen_if_changed.
  struct Identity {
    unsigned long device = 0, inode = 0;
    long change_seconds = 0, change_nanoseconds = 0;
    bool operator==(const Identity&) const = default;
  } identity_;
};

// Removes a file; 0, or the DOS code.
[[nodiscard]] int erase_file(const std::string& name);

// Whether the user may write the file, following links: 0 when so or when
// there is no file yet, access denied (5) when its owner's rights refuse it.
// For a change of several files that must be refused before any of them is
// written.
[[nodiscard]] int check_writable(const std::string& name);

// A text file read or written line by line. Readers accept LF and CRLF;
// writers end every line with CRLF.
class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens a regular file; anything else opens as a file whose every read
  // fails.
  [[nodiscard]] int open_for_reading(const std::string& name);
  [[nodiscard]] int create(const std::string& name);
  // Whether what was written reached the file.
  [[nodiscard]] int close();
  // Closes a file that was only read: nothing can be lost, so no result.
  void close_after_reading();
  bool is_open() const { return file_ != nullptr || unreadable_; }

  // The longest line any text file of the system holds; a longer line ends
  // there, and what follows is read as the next line.
  static constexpr std::size_t longest_line = 255;

  // Reads the next line without its end; at most max_length characters are
  // kept, the rest of the line (up to longest_line) is skipped. At the end of
  // the file the line is empty and the result 0.
  [[nodiscard]] int read_line(std::string& line, std::size_t max_length = longest_line);
  bool at_end();
  [[nodiscard]] int write_line(std::string_view line);

 private:
  std::FILE* file_ = nullptr;
  bool writing_ = false;
  bool unreadable_ = false;  // opened, but not a regular file
};

}  // namespace platform

// Reading a data file whole, as checking and dumping need it: every whole
// record decoded, the raw bytes kept (to see length bytes above capacity),
// and whatever stands after the last whole record counted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace zolk {

template <typename Record>
struct LoadedFile {
  bool present = false;  // the file could be opened
  int error = 0;         // DOS code of a failure to open or read
  std::vector<Record> records;
  std::vector<std::uint8_t> bytes;  // of the whole records
  std::size_t leftover = 0;         // bytes after the last whole record

  // The raw bytes of record n (1-based, within the records read).
  const std::uint8_t* raw(std::size_t n) const { return bytes.data() + (n - 1) * Record::size; }
};

template <typename Record>
LoadedFile<Record> load_file(const std::string& path) {
  LoadedFile<Record> loaded;
  platform::RecordFile file(Record::size);
  loaded.error = file.open_existing(path);
  if (loaded.error != platform::io::ok) return loaded;
  loaded.present = true;
  std::size_t count = 0;
  loaded.error = file.size(count);
  if (loaded.error == platform::io::ok) {
    loaded.bytes.resize(count * Record::size);
    std::size_t read = 0;
    loaded.error = file.read_block(loaded.bytes.data(), count, read);
    loaded.bytes.resize(read * Record::size);
    loaded.records.resize(read);
    for (std::size_t i = 0; i < read; ++i) loaded.records[i].decode(loaded.raw(i + 1));
  }
  file.close_after_reading();
  std::error_code failure;
  auto total = std::filesystem::file_size(path, failure);
  if (!failure && total >= loaded.bytes.size()) loaded.leftover = static_cast<std::size_t>(total) - loaded.bytes.size();
  return loaded;
}

// The kinds of data file, known by their names ("ralph.drv", "ralph.out").
enum class FileKind { unknown, stop_names, route_stops, stop_areas, schedules, points, point_index, timetable_keys,
                      timetable_pages };

// The kind of a file from its name (any folder, ".drv" or ".out"), or from a
// kind word: "cramdon", "ralph", ... as the base names, or the record names
// "stop-names", "route-stops", "stop-areas", "schedules", "points",
// "point-index", "timetable-keys", "timetable-pages".
FileKind kind_of_file(const std::string& path);
FileKind kind_from_word(std::string_view word);

// Text shown for a string of a record: quoted, with \" \\ and \xNN for bytes
// outside printable ASCII.
std::string quoted_bytes(std::string_view text);

}  // namespace zolk

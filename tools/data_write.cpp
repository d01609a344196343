/*
 * Builds the data files from the text sources and puts them in a directory. build_data_dir reads
 * the sources into a DataSet and hands it to write_data_set, which encodes each table through
 * write_records into a file ending in ".new". The renames onto the final names start when the last
 * of these is written, so a failed write leaves the previous files as they were. Failures travel
 * as text, empty meaning success, until build_data_dir turns them into SourceError entries.
 */
#include <filesystem>
#include <functional>
#include <vector>

#include "common/subway_tables.h"
#include "platform/files.h"
#include "tools/data_source.h"

namespace zolk {

namespace fs = std::filesystem;

namespace {

// Writes records to a new file; returns what failed, or an empty text.
template <typename Record>
std::string write_records(const std::vector<Record>& records, const std::string& path) {
  platform::RecordFile file(Record::size);
  if (int result = file.create(path); result != platform::io::ok)
    return "cannot create " + path + " (error " + std::to_string(result) + ")";
  // One buffer serves all the records, so a byte that encode left unset would carry over from the
  // record before.
  std::vector<std::uint8_t> bytes(Record::size);
  for (const Record& record : records) {
    record.encode(bytes.data());
    if (int result = file.write(bytes); result != platform::io::ok) {
      static_cast<void>(file.close());  // the failed write is what is reported
      return "cannot write " + path + " (error " + std::to_string(result) + ")";
    }
  }
  // A failed close counts like a failed write, so that such a file is not renamed over a good one.
  if (int result = file.close(); result != platform::io::ok)
    return "cannot close " + path + " (error " + std::to_string(result) + ")";
  return {};
}

}  // namespace

std::string write_data_set(const DataSet& data, const std::string& dir) {
  std::error_code failure;
  fs::create_directories(dir, failure);
  if (failure) return "cannot create " + dir + ": " + failure.message();

  struct Output {
    const char* name;
    // Hides the record type, so that one loop can write tables of different types.
    std::function<std::string(const std::string&)> write;
  };
  const Output outputs[] = {
      {stop_name_file, [&](const std::string& p) { return write_records(data.stop_names, p); }},
      {route_stop_file, [&](const std::string& p) { return write_records(data.route_stops, p); }},
      {stop_area_file, [&](const std::string& p) { return write_records(data.stop_areas, p); }},
      {schedule_file, [&](const std::string& p) { return write_records(data.schedules, p); }},
      {point_file, [&](const std::string& p) { return write_records(data.points, p); }},
      {point_index_file, [&](const std::string& p) { return write_records(data.point_index, p); }},
      {timetable_key_file, [&](const std::string& p) { return write_records(data.timetable_keys, p); }},
      {timetable_page_file, [&](const std::string& p) { return write_records(data.timetable_pages, p); }},
  };
  std::vector<std::string> written;
  auto remove_written = [&] {
    // A path that was never created, or is already renamed away, is no error for this remove.
    for (const auto& path : written) fs::remove(path, failure);
  };
  for (const Output& output : outputs) {
    std::string temporary = (fs::path(dir) / (std::string(output.name) + ".new")).string();
    // Listed before the write, so that a half-written file is removed too.
    written.push_back(temporary);
    if (std::string error = output.write(temporary); !error.empty()) {
      remove_written();
      return error;
    }
  }
  // Everything is written; only now do the new files replace the old.
  for (const Output& output : outputs) {
    std::string temporary = (fs::path(dir) / (std::string(output.name) + ".new")).string();
    fs::rename(temporary, fs::path(dir) / output.name, failure);
    if (failure) {
      remove_written();
      return "cannot rename " + temporary + ": " + failure.message();
    }
  }
  return {};
}

std::vector<SourceError> build_data_dir(const std::string& source_dir, const std::string& out_dir) {
  fill_subway_tables(2, 4, 6, 9);
  std::vector<SourceError> errors;
  SourceFiles files;
  DataSet data;
  // A failed read skips the build. Either failure goes on to the loop below, which turns
  // "routes/2.txt" into "src/routes/2.txt" when source_dir is "src".
  if (read_source_dir(source_dir, files, errors) && build_data_set(files, data, errors)) {
    // A write failure names the output directory and has no line, hence the 0; returning here
    // keeps source_dir from being put in front of it.
    if (std::string failure = write_data_set(data, out_dir); !failure.empty()) errors.push_back({out_dir, 0, failure});
    return errors;
  }
  // Errors name their files as the maintainer sees them.
  for (auto& error : errors)
    if (error.file != source_dir) error.file = (fs::path(source_dir) / error.file).string();
  return errors;
}

}  // namespace zolk

// The text sources of the data files and how they become records.
//
// A source directory holds (the whole format is in data/README.md):
//   routes/<designation>.txt  one file per bus route or commuter rail line:
//                             optional schedule fields ("last bus: 12:30 am"),
//                             then one stop per line in route order,
//                             "name | neighbourhood" or "name | neighbourhood | place"
//   points.txt                one point of interest per line, "name | stop | blurb"
//   timetables/<key>.txt      one timetable page per file, up to 25 lines of
//                             79 characters (UTF-8, drawn in code page 437)
// Blank lines and lines starting with "#" are ignored in routes and points.
//
// Everything is read and checked before anything is written: a source with
// any error builds nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/records.h"

namespace zolk {

// One thing wrong in the sources. line 0 means the file (or the source) as a
// whole.
struct SourceError {
  std::string file;  // relative to the source directory, e.g. "routes/47.txt"
  int line = 0;
  std::string message;
};
std::string describe(const SourceError& error);  // "routes/47.txt:5: message"

// The records of every data file, as the programs read them: route stops
// ascending by name with their links built, schedules and the point index in
// their orders, the timetable index one key per page.
struct DataSet {
  std::vector<StopNameRecord> stop_names;      // "cramdon.drv"
  std::vector<RouteStopRecord> route_stops;    // "ralph.drv"
  std::vector<StopAreaRecord> stop_areas;      // "norton.drv"
  std::vector<ScheduleRecord> schedules;       // "alice.drv"
  std::vector<PointRecord> points;             // "charlie.drv"
  std::vector<PointIndexEntry> point_index;    // "scullay.drv"
  std::vector<TimetableKey> timetable_keys;    // "kinko.drv"
  std::vector<TimetablePage> timetable_pages;  // "newyork.drv"
};

// Source files by path relative to the source directory ("routes/47.txt").
using SourceFiles = std::map<std::string, std::string>;

// Reads every file of a source directory. Files in routes/ and timetables/
// must be .txt files; other files at the top besides points.txt are ignored.
// False (with errors) when the directory or a file cannot be read.
bool read_source_dir(const std::string& dir, SourceFiles& files, std::vector<SourceError>& errors);

// Turns the sources into records. Needs the subway tables filled. Every error
// found is added; the data set is complete only when none was.
bool build_data_set(const SourceFiles& files, DataSet& data, std::vector<SourceError>& errors);

// Writes the eight data files into dir (created when missing): all are
// written beside their final names first and then renamed over them, so a
// failure leaves the old files in place. Returns an empty text, or what failed.
[[nodiscard]] std::string write_data_set(const DataSet& data, const std::string& dir);

// All of the above: source directory to data files. Empty errors on success.
std::vector<SourceError> build_data_dir(const std::string& source_dir, const std::string& out_dir);

// The stored form of a name as riders say it: blanks trimmed and runs of
// blanks made one, A-Z lowered. Sets problem (and returns "") when the result
// is empty, longer than 30 characters, holds a character outside printable
// ASCII, or ends in a way the place locator rewrites before it looks a name up
// (".", " st", " ave", " station" other than north, south and coast guard
// station) so that nobody could ever find it.
std::string stored_name(const std::string& text, std::string& problem);

}  // namespace zolk

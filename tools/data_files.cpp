/*
 * Finds the kind of a data file from its name or from a kind word, both through one table, and
 * writes record strings as quoted ASCII; a name or word the table lacks gives FileKind::unknown.
 */
#include "tools/data_files.h"

#include <cstdio>

#include "common/records.h"

namespace zolk {

namespace {

struct KindName {
  FileKind kind;
  std::string_view base;  // the file's name without its extension
  std::string_view word;  // the record's name
};

constexpr KindName kind_names[] = {
    {FileKind::stop_names, "cramdon", "stop-names"},   {FileKind::route_stops, "ralph", "route-stops"},
    {FileKind::stop_areas, "norton", "stop-areas"},    {FileKind::schedules, "alice", "schedules"},
    {FileKind::points, "charlie", "points"},           {FileKind::point_index, "scullay", "point-index"},
    {FileKind::timetable_keys, "kinko", "timetable-keys"}, {FileKind::timetable_pages, "newyork", "timetable-pages"},
};

}  // namespace

FileKind kind_of_file(const std::string& path) {
  std::filesystem::path name = std::filesystem::path(path).filename();
  std::string extension = name.extension().string();
  if (extension != ".drv" && extension != ".out") return FileKind::unknown;
  std::string base = name.stem().string();
  // Only the base name counts here: "ralph.drv" is found, "route-stops.drv" is not.
  for (const auto& k : kind_names)
    if (k.base == base) return k.kind;
  return FileKind::unknown;
}

FileKind kind_from_word(std::string_view word) {
  for (const auto& k : kind_names)
    if (k.base == word || k.word == word) return k.kind;
  return FileKind::unknown;
}

std::string quoted_bytes(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, a byte such as 0xE9 is negative, and without the cast %02X would print
    // it as FFFFFFE9 instead of E9.
    auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (code >= 32 && code <= 126) {
      out.push_back(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", code);
      out += hex;
    }
  }
  return out + "\"";
}

}  // namespace zolk

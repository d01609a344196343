// The ".out" copies as one set. Record n of "norton.out" belongs to record n
// of "ralph.out", and the stop numbers of "ralph.out" to "cramdon.out" (or
// "cramdon.drv"): a reader must never take copies of two commits for one.
//
// A set is written as temporaries, all synced, then renamed into place, and a
// manifest is renamed in last; until then no manifest stands, so a set cut
// short is never taken for a whole one. The manifest "out.manifest" is a text
// file, lines ended by CR LF:
//
//   ZOLK copies 1
//   ralph.out 1400 9c1f02aa        (member, size in bytes, CRC-32 in hex)
//   norton.out 200 0b2c7e19
//   alice.out 22 e1a4f380
//   end
//
// A reader that needs the set whole (zolkdata check --out, the install)
// trusts the manifest, not the file names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"

namespace zolk {

inline constexpr char copy_manifest_file[] = "out.manifest";

// Every file a set may hold, in the order the manifest lists them.
inline constexpr std::array<const char*, 4> copy_members = {route_stop_out_file, stop_area_out_file,
                                                            schedule_out_file, stop_name_out_file};

// The ".drv" file a copy replaces: "ralph.out" -> "ralph.drv".
std::string working_file_of(const std::string& copy);

struct CopyMember {
  std::string name;  // "ralph.out"
  std::vector<std::uint8_t> bytes;
};

// Writes the members into `dir` as one set with its manifest. 0, or the DOS
// code of the first failure with `failed` naming the file; a failure before
// the first rename leaves the old set whole.
[[nodiscard]] int write_copy_set(const std::string& dir, const std::vector<CopyMember>& members, std::string& failed);

// What makes a set not whole: the file, and what is wrong with it.
struct CopyProblem {
  std::string file;
  std::string message;
};

// What the manifest of `dir` says of the copies that stand there.
struct CopySetCheck {
  bool any_copy = false;              // a member or the manifest is there
  std::vector<CopyMember> members;    // as the manifest names them (bytes read)
  std::vector<CopyProblem> problems;
  bool whole() const { return any_copy && problems.empty(); }
};
CopySetCheck check_copy_set(const std::string& dir);

// CRC-32 (the common polynomial 0xEDB88320) of the bytes, and as the
// manifest and the journal write it: eight hex digits.
std::uint32_t crc32_of(std::span<const std::uint8_t> bytes);
std::string crc_text(std::uint32_t crc);
bool read_crc_text(const std::string& text, std::uint32_t& crc);

// The small texts the set and its install keep (the manifest, the journal):
// a heading line, the body lines, and "end", each line ended by CR LF.
std::string record_text(std::string_view heading, const std::vector<std::string>& body);
// The body lines; false when the heading is another or the end is missing
// (a text cut short, or not one of ours). LF alone ends a line too.
bool read_record_text(const std::vector<std::uint8_t>& bytes, std::string_view heading,
                      std::vector<std::string>& body);

// "PREFIX-YYYYMMDD-HHMMSS" of the local time now, with "-2", "-3", ... added
// when that name stands in `dir` already: a folder name of its own.
std::string stamped_name(const std::string& dir, std::string_view prefix);

// Reads a whole regular file: 0, or the DOS code (2 when it is not there).
[[nodiscard]] int read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes);

// `name` inside `dir` ("." leaves it as it is).
std::string path_in(const std::string& dir, const std::string& name);

}  // namespace zolk

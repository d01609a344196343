/*
 * Writes copies together with a manifest of their sizes and checksums, and later judges from that
 * manifest whether the files on disk are still the ones written. write_copy_set formats the
 * manifest through manifest_text and record_text; check_copy_set goes the other way through
 * read_whole_file, read_record_text and parse_manifest, then computes each checksum again. Writer
 * and parser must agree on heading, field order and hex form, so a change to one needs the
 * matching change to the other.
 */
#include "common/copy_set.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/files.h"

namespace zolk {

namespace {

// The parser compares the whole heading line, so another text here makes manifests already on disk
// unreadable.
constexpr std::string_view manifest_heading = "ZOLK copies 1";

// The match is exact, so a manifest line naming a path such as "../ralph.out" is refused before
// the name is joined to a directory.
bool is_member_name(const std::string& name) {
  return std::any_of(copy_members.begin(), copy_members.end(), [&](const char* m) { return name == m; });
}

// lstat does not follow links, so a dangling symbolic link still counts as standing.
bool stands(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

struct ManifestLine {
  std::string name;
  std::size_t size = 0;
  std::uint32_t crc = 0;
};

// The members a manifest names; false when it is not one of ours or is cut short.
bool parse_manifest(const std::vector<std::uint8_t>& bytes, std::vector<ManifestLine>& lines) {
  std::vector<std::string> body;
  if (!read_record_text(bytes, manifest_heading, body)) return false;
  for (const std::string& line : body) {
    std::istringstream fields(line);
    ManifestLine member;
    std::string crc, rest;
    // The attempt to read a fourth field must fail: "ralph.out 14 0292f222" passes, the same line
    // with " x" after it does not.
    if (!(fields >> member.name >> member.size >> crc) || (fields >> rest) || !is_member_name(member.name) ||
        !read_crc_text(crc, member.crc))
      return false;
    // A member listed twice could carry two sizes or checksums, so the whole manifest is refused.
    for (const auto& earlier : lines)
      if (earlier.name == member.name) return false;
    lines.push_back(member);
  }
  return true;
}

// Size and CRC come from the bytes in memory, not from the files, so a later check compares the
// disk with what was meant to be written.
std::string manifest_text(const std::vector<CopyMember>& members) {
  std::vector<std::string> body;
  for (const auto& member : members)
    body.push_back(member.name + " " + std::to_string(member.bytes.size()) + " " + crc_text(crc32_of(member.bytes)));
  return record_text(manifest_heading, body);
}

}  // namespace

// Only the last dot counts: "a.b.out" gives "a.b.drv", and a name without a dot just gains ".drv".
std::string working_file_of(const std::string& copy) {
  auto dot = copy.rfind('.');
  return (dot == std::string::npos ? copy : copy.substr(0, dot)) + ".drv";
}

std::string path_in(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == ".") return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Table-driven CRC, low bit first. The table is built once, on the first call. The register starts
// as all ones and is inverted at the end, so empty input gives 0.
std::uint32_t crc32_of(std::span<const std::uint8_t> bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // For n = 128 seven plain shifts bring the bit down to 1 and the eighth applies the
      // polynomial, so t[128] is 0xEDB88320.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  // The low byte of the register and the input byte pick the entry: a first byte of 0x31 gives
  // 0xFF ^ 0x31, entry 0xCE.
  for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string crc_text(std::uint32_t crc) {
  // Eight digits and the terminating zero. The zero padding matters because read_crc_text takes
  // exactly eight characters.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc));
  return text;
}

// An eight-character text sets `crc` even when the answer is false, so use the value only after
// true.
bool read_crc_text(const std::string& text, std::uint32_t& crc) {
  if (text.size() != 8) return false;
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str(), &end, 16);
  crc = static_cast<std::uint32_t>(value);
  // strtoul by itself skips leading blanks and takes a sign, so " 292f222" would convert to its
  // end; the search for those characters refuses it.
  return end == text.c_str() + text.size() && text.find_first_of("+- ") == std::string::npos;
}

// A body line must not be "end" or hold a line break, or read_record_text would see other lines
// than were given.
std::string record_text(std::string_view heading, const std::vector<std::string>& body) {
  std::string text = std::string(heading) + "\r\n";
  for (const std::string& line : body) text += line + "\r\n";
  return text + "end\r\n";
}

bool read_record_text(const std::vector<std::uint8_t>& bytes, std::string_view heading,
                      std::vector<std::string>& body) {
  body.clear();
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  bool headed = false, ended = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Nothing may follow "end", not even an empty line.
    if (ended) return false;
    if (!headed) {
      if (line != heading) return false;
      headed = true;
    } else if (line == "end") {
      ended = true;
    } else {
      body.push_back(line);
    }
  }
  // getline also yields a last line without a line break, so a text stopping right after "end"
  // counts as whole. On false, `body` may hold the lines read so far.
  return headed && ended;
}

std::string stamped_name(const std::string& dir, std::string_view prefix) {
  std::time_t now = std::time(nullptr);
  std::tm local {};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
  const std::string name = std::string(prefix) + stamp;
  std::string free = name;
  // The plain name counts as the first, so numbering starts at 2. The name is only found here;
  // nothing is created.
  for (int n = 2; stands(path_in(dir, free)); ++n) free = name + "-" + std::to_string(n);
  return free;
}

int read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // With records of one byte, record counts equal byte counts, so `size` serves both the buffer
  // and read_block.
  platform::RecordFile file(1);
  if (int result = file.open_existing(path); result != platform::io::ok) return result;
  std::size_t size = 0;
  if (int result = file.size(size); result != platform::io::ok) return result;
  bytes.resize(size);
  std::size_t read = 0;
  int result = file.read_block(bytes.data(), size, read);
  // A short read becomes an error, so a caller never gets part of a file; `bytes` is empty after a
  // failure.
  if (result == platform::io::ok && read != size) result = platform::io::read_error;
  if (result != platform::io::ok) bytes.clear();
  return result;
}

int write_copy_set(const std::string& dir, const std::vector<CopyMember>& members, std::string& failed) {
  // Every new file reaches the disk beside the old ones before any is replaced.
  std::vector<std::unique_ptr<platform::AtomicFile>> staged;
  auto stage = [&](const std::string& name, std::span<const std::uint8_t> bytes) {
    auto file = std::make_unique<platform::AtomicFile>();
    file->begin(path_in(dir, name));
    file->write(bytes);
    int result = file->sync();
    if (result != platform::io::ok) failed = name;
    // The order here is the members as given, then the manifest; the renaming loop below relies on
    // it.
    staged.push_back(std::move(file));
    return result;
  };
  for (const auto& member : members)
    if (int result = stage(member.name, member.bytes); result != platform::io::ok) return result;
  std::string manifest = manifest_text(members);
  if (int result = stage(copy_manifest_file, std::span(reinterpret_cast<const std::uint8_t*>(manifest.data()),
                                                        manifest.size()));
      result != platform::io::ok)
    return result;

  // From here until the new manifest stands, no manifest says the set is whole.
  if (int result = platform::erase_file(path_in(dir, copy_manifest_file));
      result != platform::io::ok && result != platform::io::file_not_found) {
    // A missing manifest is no failure, as when the directory has had no set before.
    failed = copy_manifest_file;
    return result;
  }
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (int result = staged[i]->put_in_place(); result != platform::io::ok) {
      // `staged` has one entry more than `members`: with three members, index 3 is the manifest.
      // When a member fails, those already renamed stay in place, and with the manifest erased
      // check_copy_set reports the set as not whole.
      failed = i < members.size() ? members[i].name : std::string(copy_manifest_file);
      return result;
    }
  }
  return platform::io::ok;
}

CopySetCheck check_copy_set(const std::string& dir) {
  CopySetCheck check;
  std::vector<std::string> present;
  for (const char* member : copy_members)
    if (stands(path_in(dir, member))) present.push_back(member);
  bool manifest_stands = stands(path_in(dir, copy_manifest_file));
  check.any_copy = manifest_stands || !present.empty();
  // With no copies at all there are no problems either, so whole() also tests any_copy.
  if (!check.any_copy) return check;

  std::vector<std::uint8_t> bytes;
  if (!manifest_stands) {
    check.problems.push_back({copy_manifest_file,
                              "missing: these copies are not a whole set (a commit was cut short, or dbmanager did "
                              "not write them)"});
    return check;
  }
  std::vector<ManifestLine> lines;
  if (int result = read_whole_file(path_in(dir, copy_manifest_file), bytes); result != platform::io::ok) {
    check.problems.push_back({copy_manifest_file, "cannot be read (error " + std::to_string(result) + ")"});
    return check;
  }
  if (!parse_manifest(bytes, lines)) {
    check.problems.push_back({copy_manifest_file, "not a manifest of ZOLK copies, or cut short"});
    return check;
  }
  for (const auto& line : lines) {
    CopyMember member{line.name, {}};
    int result = read_whole_file(path_in(dir, line.name), member.bytes);
    if (result == platform::io::file_not_found) {
      check.problems.push_back({line.name, std::string("missing, though ") + copy_manifest_file + " names it"});
      // Going on to the next line lets one check report every bad member.
      continue;
    }
    if (result != platform::io::ok) {
      check.problems.push_back({line.name, "cannot be read (error " + std::to_string(result) + ")"});
      continue;
    }
    std::uint32_t crc = crc32_of(member.bytes);
    if (member.bytes.size() != line.size || crc != line.crc) {
      check.problems.push_back({line.name, "not the file this set was written with (" +
                                               std::to_string(member.bytes.size()) + " bytes, checksum " + crc_text(crc) +
                                               "; " + copy_manifest_file + " says " + std::to_string(line.size) +
                                               " bytes, " + crc_text(line.crc) +
                                               "): the set was cut short, mixed or edited by hand"});
      continue;
    }
    // Only members that match size and checksum get here, so the list can be incomplete unless
    // whole() is true.
    check.members.push_back(std::move(member));
  }
  // A copy the manifest does not name is a problem too: if it lists ralph.out, norton.out and
  // alice.out, a cramdon.out standing beside them makes the set not whole.
  for (const auto& name : present)
    if (std::none_of(lines.begin(), lines.end(), [&](const ManifestLine& l) { return l.name == name; }))
      check.problems.push_back(
          {name, std::string("not part of the set ") + copy_manifest_file + " names (left from another session)"});
  return check;
}

}  // namespace zolk

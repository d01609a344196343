/*
 * Makes two independent repairs, each of which compares first and changes the disk only on a
 * difference. The first renames the copies into a new folder as one set. The second derives the
 * point index afresh from the point records and compares it with data_tables.point_index, so that
 * table must be loaded before the call; on a difference it replaces both the table and the file.
 */
#include "dbmanager/start_repairs.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "common/copy_set.h"
#include "common/data_tables.h"
#include "common/record_order.h"
#include "common/records.h"
#include "dbmanager/out_files.h"
#include "platform/atomic_file.h"
#include "platform/files.h"

namespace zolk {

namespace {

// Only a plain file is a copy; anything else in its place is left where it
// stands, for the write that follows to report.
bool is_plain_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whether the copy holds anything its ".drv" file does not: a missing file
// reads as empty.
bool differs_from_working_file(const std::string& copy) {
  std::vector<std::uint8_t> out, drv;
  // A copy that cannot be read counts as differing, so it is set aside and not overwritten.
  if (read_whole_file(copy, out) != platform::io::ok) return true;
  int result = read_whole_file(working_file_of(copy), drv);
  if (result != platform::io::ok && result != platform::io::file_not_found) return true;
  return out != drv;
}

}  // namespace

std::string keep_uncopied_copies() {
  std::vector<std::string> present;
  bool uncopied = false;
  for (const char* member : copy_members) {
    if (!is_plain_file(member)) continue;
    present.push_back(member);
    if (differs_from_working_file(member)) uncopied = true;
  }
  // One differing copy is enough to move all that are present, which keeps the set together. The
  // manifest is added only after this test, as it is no reason to move anything by itself.
  if (!uncopied) return {};
  if (is_plain_file(copy_manifest_file)) present.push_back(copy_manifest_file);

  std::string folder = stamped_name(".", "out-kept");
  if (::mkdir(folder.c_str(), 0777) != 0) file_failure(platform::dos_code_for_errno(errno), "cannot make " + folder);
  for (const std::string& name : present)
    if (std::rename(name.c_str(), (folder + "/" + name).c_str()) != 0)
      file_failure(platform::dos_code_for_errno(errno), "cannot move " + name + " into " + folder);
  // The list cannot be empty here: uncopied is set only after a name was pushed.
  platform::sync_folder(folder + "/" + present.front());
  platform::sync_folder(folder);
  return "uninstalled copies kept in " + folder + "/";
}

std::string repair_point_index() {
  platform::RecordFile file(PointRecord::size);
  std::vector<Name> names;
  int result = file.open_existing(point_file);
  // A missing point file goes on with no names, so an index that still has entries is rebuilt
  // empty; any other failure leaves the index as it is.
  if (result != platform::io::ok && result != platform::io::file_not_found) return {};
  if (result == platform::io::ok) {
    std::size_t count = 0;
    if (file.size(count) != platform::io::ok) return {};
    count = std::min(count, max_points);
    std::vector<std::uint8_t> bytes(count * PointRecord::size);
    std::size_t read = 0;
    if (file.read_block(bytes.data(), count, read) != platform::io::ok) return {};
    PointRecord point;
    for (std::size_t n = 0; n < read; ++n) {
      point.decode(bytes.data() + n * PointRecord::size);
      // Deleted names are kept too, so that names[n] stays record n + 1.
      names.push_back(point.name);
    }
  }

  std::vector<PointIndexEntry> expected;
  // Names A, "delete123", B give the entries 1 and 3.
  for (std::size_t n = 0; n < names.size() && expected.size() < max_point_index; ++n)
    if (names[n] != deleted_point_name) expected.push_back(PointIndexEntry{static_cast<std::int16_t>(n + 1)});
  sort_point_index(expected, names);

  // The counts are compared first, which keeps the loop within the loaded entries. Order matters
  // as well: 3, 1 against 1, 3 is out of step.
  bool in_step = static_cast<std::size_t>(data_tables.point_index_count) == expected.size();
  for (std::size_t n = 0; in_step && n < expected.size(); ++n)
    in_step = data_tables.point_index[static_cast<long>(n + 1)].record_number == expected[n].record_number;
  if (in_step) return {};

  std::vector<std::uint8_t> bytes(expected.size() * PointIndexEntry::size);
  for (std::size_t n = 0; n < expected.size(); ++n) {
    expected[n].encode(bytes.data() + n * PointIndexEntry::size);
    data_tables.point_index[static_cast<long>(n + 1)] = expected[n];
  }
  // Old entries past the new count stay in the table, but the count cuts them off.
  data_tables.point_index_count = static_cast<std::int16_t>(expected.size());
  if (int written = platform::write_file_atomically(
          point_index_file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      written != platform::io::ok)
    file_failure(written, std::string("cannot write ") + point_index_file);
  return std::string(point_index_file) + " rebuilt: " + std::to_string(expected.size()) +
         " points (it was out of step with " + point_file + ")";
}

}  // namespace zolk

/*
 * Puts a checked set of copies in place of the working files, under the directory lock. The order
 * matters: lock, recover from an install left half done, look at the set again, check its data,
 * compare it with the files in use, and only then write. A step that fails or finds nothing to do
 * returns before the new set is written. Findings about the data go to `out`, failures to lock or
 * to write go to `err`.
 */
#include "tools/data_install.h"

#include <vector>

#include "common/copy_install.h"
#include "common/copy_set.h"
#include "platform/directory_lock.h"
#include "platform/files.h"
#include "platform/temporaries.h"
#include "tools/data_check.h"

namespace zolk {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

int install_copies(const std::string& dir, std::ostream& out, std::ostream& err) {
  // Nothing to do leaves no lock file behind either.
  if (!install_left_half_done(dir) && !check_copy_set(dir).any_copy) {
    out << dir << ": no copies to install (dbmanager writes them)\n";
    return 0;
  }
  platform::DirectoryLock lock;
  if (int result = lock.acquire(dir, "zolkdata install"); result != platform::io::ok) {
    if (lock.held_by_other()) {
      std::string holder = lock.holder_program().empty() ? "another program" : lock.holder_program();
      if (lock.holder_pid() != 0) holder += " (process " + std::to_string(lock.holder_pid()) + ")";
      err << "zolkdata: " << dir << " is in use by " << holder << "; nothing was installed\n";
    } else {
      err << "zolkdata: cannot lock " << dir << " (error " << result << "); nothing was installed\n";
    }
    return 1;
  }
  int recovered = 0;
  for (const std::string& line : recover_data_directory(dir, recovered)) out << dir << ": " << line << '\n';
  if (recovered != platform::io::ok) return 1;

  // Looked at again because the first look was made without the lock, and the recovery above may
  // have changed the files.
  CopySetCheck set = check_copy_set(dir);
  if (!set.any_copy) {
    out << dir << ": no copies to install (dbmanager writes them)\n";
    return 0;
  }
  std::vector<Problem> problems = check_data_dir(dir, CheckedFiles::out);
  // Either condition stops the install: a problem found in the data of the copies, or a set that
  // is not whole.
  if (!problems.empty() || !set.whole()) {
    for (const auto& problem : problems) out << describe(problem) << '\n';
    out << dir << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
        << "; nothing was installed\n";
    return 1;
  }
  bool installed = true;
  for (const auto& member : set.members) {
    // The first working file that cannot be read or differs turns `installed` false, and the short
    // circuit then skips reading the rest. A missing file thus counts as different, which lets a
    // first install go on.
    std::vector<std::uint8_t> in_use;
    installed = installed && read_whole_file(path_in(dir, working_file_of(member.name)), in_use) == platform::io::ok &&
                in_use == member.bytes;
  }
  if (installed) {
    out << dir << ": the copies are installed already\n";
    return 0;
  }
  std::string backup, failed;
  if (int result = install_copy_set(dir, set.members, backup, failed); result != platform::io::ok) {
    err << "zolkdata: cannot write " << failed << " (error " << result << "); the files in use are the previous ones\n";
    return 1;
  }
  // Filled in one loop, so that the nth copy and the nth place in the message belong together.
  std::vector<std::string> copies, places;
  for (const auto& member : set.members) {
    copies.push_back(member.name);
    places.push_back(working_file_of(member.name));
  }
  out << dir << ": installed " << joined(copies) << " as " << joined(places) << "; the previous files are in "
      << path_in(dir, backup) << "/\n";
  return 0;
}

void note_stale_temporaries(const std::string& dir, std::ostream& out) {
  for (const std::string& name : platform::stale_temporaries(dir))
    out << dir << ": " << name << " is a temporary left by a program that was cut short (the next dbmanager or "
        << "zolkdata install removes it)\n";
}

}  // namespace zolk

/*
 * Replaces a set of ".drv" files so that an install cut short can be finished or undone later.
 * install_copy_set stages and syncs the new files, copies the old ones into a backup folder,
 * writes a journal and only then puts the new files in place; removing the journal ends the
 * install. recover_data_directory looks for a journal left behind, settles it by completing the
 * renames or restoring the backup, and then clears leftover temporaries. The same settling serves
 * an install that fails while putting files in place.
 */
#include "common/copy_install.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/temporaries.h"

namespace zolk {

namespace {

// journal_text writes this heading and parse_journal asks for it, so changing it makes journals
// already on disk count as damaged.
constexpr std::string_view journal_heading = "ZOLK install 1";

// One file to replace. size and crc describe the new contents; settling an install compares the
// target with them to learn whether the new file arrived.
struct Put {
  std::string name;  // the ".drv" file, as the backup keeps it
  std::string temporary, target;
  std::size_t size = 0;
  std::uint32_t crc = 0;
};
struct Journal {
  std::string backup;
  std::vector<Put> puts;
};

bool stands(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// A path as the journal keeps it: relative to the data directory when it lies
// inside it, so that any program working there can follow it.
std::string journal_path(const std::string& dir, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code failure;
  // With dir "data", "data/x.tmp" becomes "x.tmp", while "other/x.tmp" becomes "../other/x.tmp"
  // and is therefore stored as an absolute path.
  fs::path relative = fs::path(path).lexically_relative(dir.empty() ? "." : dir);
  if (!relative.empty() && *relative.begin() != "..") return relative.string();
  return fs::absolute(path, failure).lexically_normal().string();
}

// The way back from journal_path: absolute paths stay as they are, others are taken from dir.
std::string followed(const std::string& dir, const std::string& path) {
  return !path.empty() && path.front() == '/' ? path : path_in(dir, path);
}

// Refuses the whole journal at the first line of another shape. After false, journal may already
// hold the earlier lines and must not be used.
bool parse_journal(const std::vector<std::uint8_t>& bytes, Journal& journal) {
  std::vector<std::string> body;
  if (!read_record_text(bytes, journal_heading, body)) return false;
  for (const std::string& line : body) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() == 2 && fields[0] == "backup") {
      journal.backup = fields[1];
      continue;
    }
    if (fields.size() != 6 || fields[0] != "put") return false;
    Put put{fields[1], fields[2], fields[3]};
    char* end = nullptr;
    put.size = static_cast<std::size_t>(std::strtoull(fields[4].c_str(), &end, 10));
    // The number must reach the end of its field: "12x" stops strtoull at the x and is refused.
    if (fields[4].empty() || end != fields[4].c_str() + fields[4].size() || !read_crc_text(fields[5], put.crc))
      return false;
    journal.puts.push_back(put);
  }
  return true;
}

// The order name, temporary, target, size, checksum must match the field numbers in parse_journal.
std::string journal_text(const Journal& journal) {
  std::vector<std::string> body = {"backup\t" + journal.backup};
  for (const Put& put : journal.puts)
    body.push_back("put\t" + put.name + "\t" + put.temporary + "\t" + put.target + "\t" + std::to_string(put.size) +
                   "\t" + crc_text(put.crc));
  return record_text(journal_heading, body);
}

// The previous ".drv" files, copied whole into a folder that gets its name
// only when every copy is synced.
int make_backup(const std::string& dir, const std::vector<CopyMember>& members, std::string& backup,
                std::string& failed) {
  backup = stamped_name(dir, "drv-backup");
  // The staging folder lies in dir like the final one, so the closing rename stays within one
  // directory. mkdtemp writes the name it chose into pattern itself.
  std::string pattern = path_in(dir, backup + ".zolktmp-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) {
    failed = backup;
    return platform::dos_code_for_errno(errno);
  }
  const std::string staging = pattern;
  // Clears the half-made folder and passes the code through. Callers convert errno in the
  // argument, which happens before remove_all can change it.
  auto give_up = [&](int result, const std::string& what) {
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
    failed = what;
    return result;
  };
  for (const auto& member : members) {
    std::string drv = working_file_of(member.name);
    std::vector<std::uint8_t> old;
    int result = read_whole_file(path_in(dir, drv), old);
    // A member with no old file gets no copy; undo_install takes that gap to mean there was none
    // before.
    if (result == platform::io::file_not_found) continue;
    if (result != platform::io::ok) return give_up(result, drv);
    platform::AtomicFile copy;
    copy.begin(path_in(staging, drv));
    copy.write(old);
    if (result = copy.commit(); result != platform::io::ok) return give_up(result, path_in(backup, drv));
  }
  if (std::rename(staging.c_str(), path_in(dir, backup).c_str()) != 0)
    return give_up(platform::dos_code_for_errno(errno), backup);
  platform::sync_folder(path_in(dir, backup));
  return platform::io::ok;
}

}  // namespace

bool install_left_half_done(const std::string& dir) {
  return ::access(path_in(dir, install_journal_file).c_str(), F_OK) == 0;
}

namespace {

bool holds(const std::string& path, std::size_t size, std::uint32_t crc) {
  std::vector<std::uint8_t> bytes;
  return read_whole_file(path, bytes) == platform::io::ok && bytes.size() == size && crc32_of(bytes) == crc;
}

// Puts the backup's files back over every place the journal names (a place
// that had no file before loses the new one).
int undo_install(const std::string& dir, const Journal& journal) {
  for (const auto& put : journal.puts) {
    std::string target = followed(dir, put.target);
    std::string kept = path_in(path_in(dir, journal.backup), put.name);
    std::vector<std::uint8_t> old;
    int result = read_whole_file(kept, old);
    if (result == platform::io::file_not_found) {
      result = platform::erase_file(target);
      // Already gone counts as undone, so an undo that failed partway can be run again.
      if (result == platform::io::file_not_found) result = platform::io::ok;
    } else if (result == platform::io::ok) {
      result = platform::write_file_atomically(target, std::string_view(reinterpret_cast<const char*>(old.data()), old.size()));
    }
    if (result != platform::io::ok) return result;
    // A temporary that outlives this is stale, and the next start removes it.
    static_cast<void>(platform::erase_file(followed(dir, put.temporary)));
  }
  return platform::io::ok;
}

// Finishes the install the journal describes, or, when a new file is lost,
// undoes it from the backup; then drops the journal. A line says which.
int settle_journal(const std::string& dir, const Journal& journal, std::vector<std::string>& lines) {
  std::string done;
  bool whole = true;
  for (const auto& put : journal.puts) {
    std::string temporary = followed(dir, put.temporary), target = followed(dir, put.target);
    // A missing temporary may have been renamed before the interruption, and a failed rename is
    // not reported here: the check of the target's contents decides. If the cut came between two
    // files, the first already holds and the second is moved now, so the install is finished.
    if (stands(temporary) && std::rename(temporary.c_str(), target.c_str()) == 0) platform::sync_folder(target);
    if (!holds(target, put.size, put.crc)) whole = false;
    done += (done.empty() ? "" : ", ") + put.name;
  }
  if (!whole) {
    // On failure the journal stays, so a later recovery can try again: files already restored fail
    // the check against the new contents, which leads back to this undo.
    if (int result = undo_install(dir, journal); result != platform::io::ok) {
      lines.push_back("cannot undo the install that was cut short (error " + std::to_string(result) +
                      "); the previous .drv files are in " + journal.backup);
      return result;
    }
  }
  const std::string journal_name = path_in(dir, install_journal_file);
  if (int erased = platform::erase_file(journal_name); erased != platform::io::ok) {
    lines.push_back("cannot remove " + std::string(install_journal_file) + " (error " + std::to_string(erased) + ")");
    return erased;
  }
  platform::sync_folder(journal_name);
  if (whole)
    lines.push_back("finished an install that was cut short: " + done + " put in place (the previous files are in " +
                    journal.backup + ")");
  else
    lines.push_back("undid an install that was cut short: " + done + " are the previous files again (also kept in " +
                    journal.backup + ")");
  return platform::io::ok;
}

}  // namespace

// Returns lines that tell what was done, and sets result to ok unless a journal could not be read
// or settled. In those two cases it returns before removing temporaries, since the journal may
// still name them.
std::vector<std::string> recover_data_directory(const std::string& dir, int& result) {
  std::vector<std::string> lines;
  result = platform::io::ok;
  std::vector<std::uint8_t> bytes;
  int read = read_whole_file(path_in(dir, install_journal_file), bytes);
  if (read != platform::io::file_not_found) {
    Journal journal;
    if (read != platform::io::ok || !parse_journal(bytes, journal)) {
      result = read != platform::io::ok ? read : platform::io::read_error;
      lines.push_back(std::string(install_journal_file) +
                      " is damaged: an install was cut short; the .drv files it replaced are in the newest "
                      "drv-backup-* folder");
      return lines;
    }
    if (result = settle_journal(dir, journal, lines); result != platform::io::ok) return lines;
  }
  // Only now: the journal's new files are temporaries of a writer that died.
  std::vector<std::string> removed = platform::remove_stale_temporaries(dir.empty() ? "." : dir);
  // A backup cut short before it got its name; only an install makes one,
  // and no other can run while this directory is locked.
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, failure)) {
    std::string name = entry.path().filename().string();
    std::error_code ignored;
    if (name.rfind("drv-backup-", 0) == 0 && platform::is_temporary_name(name) && entry.is_directory(ignored) &&
        std::filesystem::remove_all(entry.path(), ignored) != static_cast<std::uintmax_t>(-1))
      removed.push_back(name);
  }
  if (!removed.empty())
    lines.push_back("removed " + std::to_string(removed.size()) +
                    (removed.size() == 1 ? " temporary file" : " temporary files") + " left by a run cut short");
  return lines;
}

// On success backup names the folder with the old files, which is kept. On failure failed names
// the file or folder concerned, and the code returned is that of the step that failed.
int install_copy_set(const std::string& dir, const std::vector<CopyMember>& members, std::string& backup,
                     std::string& failed) {
  // The new files first, each synced beside its place: a file its owner may
  // not write refuses the install before anything changes.
  std::vector<std::unique_ptr<platform::AtomicFile>> staged;
  for (const auto& member : members) {
    auto file = std::make_unique<platform::AtomicFile>();
    std::string drv = working_file_of(member.name);
    file->begin(path_in(dir, drv));
    file->write(member.bytes);
    if (int result = file->sync(); result != platform::io::ok) {
      failed = drv;
      return result;
    }
    staged.push_back(std::move(file));
  }
  // Made before the journal, because an undo needs the backup the journal names. Up to here no
  // target has changed.
  if (int result = make_backup(dir, members, backup, failed); result != platform::io::ok) return result;

  Journal journal;
  journal.backup = backup;
  for (std::size_t i = 0; i < staged.size(); ++i)
    journal.puts.push_back({working_file_of(members[i].name), journal_path(dir, staged[i]->temporary_name()),
                            journal_path(dir, staged[i]->target()), members[i].bytes.size(),
                            crc32_of(members[i].bytes)});
  const std::string text = journal_text(journal);
  const std::string journal_name = path_in(dir, install_journal_file);
  // Once this is written, the install can be settled from disk alone: the journal names each
  // temporary and target and the contents expected there.
  if (int result = platform::write_file_atomically(journal_name, text); result != platform::io::ok) {
    failed = install_journal_file;
    return result;
  }
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (int result = staged[i]->put_in_place(); result != platform::io::ok) {
      // The journal stands: the old files go back in place now.
      failed = working_file_of(members[i].name);
      // settle_journal renames each temporary it still finds, so the staged files are let go
      // first. Its lines are dropped, and the caller gets the code of the step that failed.
      staged.clear();
      std::vector<std::string> ignored;
      settle_journal(dir, journal, ignored);
      return result;
    }
  }
  // If this fails, the new files are in place but the journal remains; a later recovery finds the
  // targets whole and only has to drop it.
  if (int result = platform::erase_file(journal_name); result != platform::io::ok) {
    failed = install_journal_file;
    return result;
  }
  platform::sync_folder(journal_name);
  return platform::io::ok;
}

}  // namespace zolk

// Installing a whole set of copies: the ".out" files of a set put in place of
// the ".drv" files, as one step. The previous ".drv" files are kept in a
// backup folder "drv-backup-YYYYMMDD-HHMMSS" first.
//
// While the new files are renamed into place, the journal "install.journal"
// names each one; a text file, lines ended by CR LF, fields by tabs:
//
//   ZOLK install 1
//   backup  drv-backup-20261225-181500
//   put     ralph.drv  ralph.drv.zolktmp-a8Bc9Q  ralph.drv  1400  9c1f02aa
//           (the file, its synced new content, its place, and the size and
//           CRC-32 of the new content)
//   ...
//   end
//
// The journal is written only when every new file is synced beside its place,
// so an install cut short is finished by the next run (of the install or of
// dbmanager), or undone from the backup should a new file be lost; without a
// journal the old files are the ones in use.
// Paths are relative to the data directory unless they lie outside it.
#pragma once

#include <string>
#include <vector>

#include "common/copy_set.h"

namespace zolk {

inline constexpr char install_journal_file[] = "install.journal";

// Whether an install stands half done in `dir`: one look for the journal.
bool install_left_half_done(const std::string& dir);

// Finishes an install that was cut short (or undoes it from its backup when
// a new file is lost), then removes the temporaries, and the backup folders
// not yet named, that writers which died left behind. Run it with the
// directory locked (platform/directory_lock.h). What it did, as lines to show (empty when
// nothing was left); `result` is 0, or the DOS code of a failure (the journal
// then stays, for the next run).
std::vector<std::string> recover_data_directory(const std::string& dir, int& result);

// Puts the members (from a whole, checked set) in place of their ".drv" files.
// 0 with `backup` naming the folder that keeps the previous files, or the DOS
// code of the first failure with `failed` naming the file; a failure before
// the journal is written changes nothing in use.
[[nodiscard]] int install_copy_set(const std::string& dir, const std::vector<CopyMember>& members, std::string& backup,
                     std::string& failed);

}  // namespace zolk

// The temporaries the system writes beside the files they replace
// (platform/atomic_file.h): "NAME.zolktmp-XXXXXX", the X's as mkstemp fills
// them. A live writer holds an exclusive flock on its temporary for as long
// as the file exists, so one whose flock can be taken was left by a writer
// that died (a crash, a power cut) and is only litter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a temporary's name holds between NAME and the six random characters.
inline constexpr std::string_view temporary_infix = ".zolktmp-";

// Whether a file name (no folder) is one of our temporaries: it ends in
// ".zolktmp-" and six characters of mkstemp's alphabet (A-Z, a-z, 0-9).
bool is_temporary_name(std::string_view file_name);

// The file names (not paths), sorted, of the temporaries in `folder` whose
// writer is gone. Only regular files count; a symbolic link is not followed.
// Never waits for a live writer. A folder that cannot be read gives none.
std::vector<std::string> stale_temporaries(const std::string& folder);

// Removes the temporaries stale_temporaries would name, each while holding
// its lock so that no writer can be starting on it, and returns the names it
// removed, sorted. One that vanished meanwhile (another sweep took it) is
// simply not among them.
std::vector<std::string> remove_stale_temporaries(const std::string& folder);

}  // namespace platform

#include "platform/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

bool mkstemp_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Runs `on_stale(folder_fd, name)` for each of our temporaries in the folder
// whose lock could be taken, while the lock is held. Never waits: the flock
// is non-blocking, and only regular files are opened (O_NOFOLLOW, O_NONBLOCK,
// checked before and after the open).
template <typename OnStale>
void for_each_stale(const std::string& folder, OnStale on_stale) {
  int folder_fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return;
  DIR* listing = ::fdopendir(folder_fd);
  if (listing == nullptr) {
    ::close(folder_fd);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    if (is_temporary_name(entry->d_name)) names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    struct stat named {};
    if (::fstatat(folder_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) continue;
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::openat(folder_fd, name.c_str(), O_RDONLY | flags);
    // A temporary of a write-only file is still ours to judge.
    if (fd < 0 && errno == EACCES) fd = ::openat(folder_fd, name.c_str(), O_WRONLY | flags);
    if (fd < 0) continue;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      on_stale(folder_fd, name, opened);
    ::close(fd);
  }
  ::closedir(listing);  // closes folder_fd
}

}  // namespace

bool is_temporary_name(std::string_view file_name) {
  constexpr std::size_t random_length = 6;
  if (file_name.size() < temporary_infix.size() + random_length) return false;
  if (file_name.find('/') != std::string_view::npos) return false;
  std::string_view random = file_name.substr(file_name.size() - random_length);
  std::string_view infix = file_name.substr(file_name.size() - random_length - temporary_infix.size(),
                                            temporary_infix.size());
  return infix == temporary_infix && std::all_of(random.begin(), random.end(), mkstemp_character);
}

std::vector<std::string> stale_temporaries(const std::string& folder) {
  std::vector<std::string> stale;
  for_each_stale(folder, [&](int, const std::string& name, const struct stat&) { stale.push_back(name); });
  return stale;
}

std::vector<std::string> remove_stale_temporaries(const std::string& folder) {
  std::vector<std::string> removed;
  for_each_stale(folder, [&](int folder_fd, const std::string& name, const struct stat& locked) {
    // The name must still be the file whose lock we hold: a writer only ever
    // creates a new name, so nothing else can have taken its place, but a
    // second sweep may have removed it first.
    struct stat named {};
    if (::fstatat(folder_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (named.st_dev != locked.st_dev || named.st_ino != locked.st_ino) return;
    if (::unlinkat(folder_fd, name.c_str(), 0) == 0) removed.push_back(name);
  });
  return removed;
}

}  // namespace platform

/*
 * Explains a failed open or read by looking at the path afresh: a stat error, then the file's
 * kind, then a refused read, and last the code.
 */
#include "platform/file_reason.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string why_unreadable(const std::string& name, int code) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "it is a directory";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (access(name.c_str(), R_OK) != 0) return std::strerror(errno);
  return "DOS error " + std::to_string(code);
}

}  // namespace platform

#include "platform/machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "platform/screen_print.h"
#include "platform/terminal_backend.h"

namespace platform {

bool no_colour_requested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

namespace {

// More than any person would type in a run; a device or a runaway file is
// refused instead of filling memory.
constexpr std::size_t longest_script_file = 1 << 20;

// A key script file: a regular file of at most longest_script_file bytes,
// opened so that a FIFO in its place cannot block. Empty why on success.
std::string read_script_file(const char* path, std::string& text) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string why;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    why = "it is a directory";
  } else if (!S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > longest_script_file) {
    why = "it is larger than 1 MiB";
  } else {
    // The file may grow while it is read: never take more than the limit.
    char buffer[65536];
    for (;;) {
      ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        why = std::strerror(errno);
        break;
      }
      if (got == 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      if (text.size() > longest_script_file) {
        why = "it is larger than 1 MiB";
        break;
      }
    }
  }
  close(fd);
  return why;
}

bool read_script_text(const char* setting, std::string& text) {
  if (setting[0] != '@') {
    text = setting;
    return true;
  }
  std::string why = read_script_file(setting + 1, text);
  if (!why.empty()) {
    std::fprintf(stderr, "%s: ZOLK_KEYS: cannot read the key script file %s: %s\n", program_name().c_str(),
                 setting + 1, why.c_str());
    return false;
  }
  return true;
}

// A closed stdin, stdout or stderr gets /dev/null, read-only, in its place:
// otherwise the next file opened (a data file) would take its number and
// receive the screen, while writes there now fail as on a closed stream.
void hold_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int held = open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

int start_machine(const MachineOptions& options) {
  hold_standard_streams();
  ScriptedBackend::Options scripted;
  scripted.monochrome = no_colour_requested();
  scripted.command_line_trip = options.command_line_trip;
  scripted.colour_output = stdout_wants_colour();

  const char* setting = std::getenv("ZOLK_KEYS");
  if (setting != nullptr) {
    std::string text;
    if (!read_script_text(setting, text)) return 2;
    std::string error;
    auto script = parse_key_script(text, error);
    if (!script) {
      std::fprintf(stderr, "%s: ZOLK_KEYS: %s\n", program_name().c_str(), error.c_str());
      return 2;
    }
    install_backend(std::make_unique<ScriptedBackend>(std::move(*script), scripted));
    return 0;
  }
  if (options.command_line_trip) {
    install_backend(std::make_unique<ScriptedBackend>(KeyScript{}, scripted));
    return 0;
  }
  std::string why;
  auto terminal = make_terminal_backend(why);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", program_name().c_str(), why.c_str());
    return 2;
  }
  install_backend(std::move(terminal));
  return 0;
}

}  // namespace platform

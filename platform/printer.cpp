#include "platform/printer.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

struct Job {
  bool open = false;
  std::string text;
};
Job job;

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string all = path;
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string dir = all.substr(start, end - start);
    if (dir.empty()) dir = ".";
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The device: a path to append to, or a command to pipe to; empty when none.
struct Device {
  std::string path;
  std::string command;
};

Device device() {
  const char* setting = std::getenv("ZOLK_PRINTER");
  if (setting != nullptr && *setting != '\0') {
    if (setting[0] == '|') return Device{{}, setting + 1};
    return Device{setting, {}};
  }
  if (on_path("lp")) return Device{{}, "lp -s"};
  if (on_path("lpr")) return Device{{}, "lpr"};
  return {};
}

bool ready(const Device& d) {
  if (!d.path.empty()) {
    std::FILE* f = std::fopen(d.path.c_str(), "ab");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
  }
  return !d.command.empty();
}

// A device that goes away before it has taken the page (a print command that
// quits without reading it) is a printer that failed, not a reason to end the
// program: SIGPIPE is ignored while the page is handed over, and the failed
// write reports the printer not ready.
class BrokenPipeIgnored {
 public:
  BrokenPipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~BrokenPipeIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
  BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
  BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace

int printer_write_line(std::string_view line) {
  if (!job.open) {
    if (!ready(device())) return printer_not_ready;
    job.open = true;
    job.text.clear();
  }
  job.text.append(line);
  job.text.append("\r\n");
  return 0;
}

int printer_end_job() {
  if (!job.open) return 0;
  job.open = false;
  std::string text;
  text.swap(job.text);
  Device d = device();
  if (!d.path.empty()) {
    std::FILE* f = std::fopen(d.path.c_str(), "ab");
    if (f == nullptr) return printer_not_ready;
    BrokenPipeIgnored quiet;
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0) written = false;
    return written ? 0 : printer_not_ready;
  }
  if (d.command.empty()) return printer_not_ready;
  std::FILE* pipe = popen(d.command.c_str(), "w");
  if (pipe == nullptr) return printer_not_ready;
  // Only after popen, so that the command itself starts with SIGPIPE as usual.
  BrokenPipeIgnored quiet;
  bool written = std::fwrite(text.data(), 1, text.size(), pipe) == text.size();
  if (pclose(pipe) != 0) written = false;
  return written ? 0 : printer_not_ready;
}

}  // namespace platform

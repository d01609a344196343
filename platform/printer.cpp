#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/program_exit.h"

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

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

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // False when the close reported an error (a device that lost the page).
  bool reset() {
    if (fd_ < 0) return true;
    bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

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

// Writes the whole text to a descriptor opened without blocking, waiting for
// room until the deadline; false when the device refused it or did not take
// it in time.
bool hand_over(int fd, std::string_view text, Clock::time_point deadline) {
  BrokenPipeIgnored quiet;
  std::size_t done = 0;
  bool device_failing = false;  // poll said so; the write after it names the error
  while (done < text.size()) {
    ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      device_failing = false;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !device_failing) {
      int left = poll_timeout_until(deadline);
      if (left == 0) return false;
      short ready = backend().wait_for_descriptor(fd, POLLOUT, left);
      if (ready == 0 || (ready & POLLNVAL) != 0) return false;
      device_failing = (ready & (POLLERR | POLLHUP)) != 0;
      continue;
    }
    return false;
  }
  return true;
}

// ---- Print commands ---------------------------------------------------------------
// The SIGCHLD handler reaps the commands as they end (waitpid on their own
// process ids, never another child's) and writes a byte to a pipe for whoever
// waits for one. The main code changes a slot only while SIGCHLD is blocked.

constexpr int most_commands = 16;
constexpr int status_unknown = -1;  // reaped by someone else: nothing known of it

struct CommandSlot {
  volatile pid_t pid = 0;  // 0: free
  volatile std::sig_atomic_t ended = 0;
  volatile int status = 0;
};
CommandSlot slots[most_commands];
std::string slot_commands[most_commands];  // what each one runs, for the report
int ended_pipe[2] = {-1, -1};

void on_child_end(int) {
  const int saved_errno = errno;
  for (CommandSlot& slot : slots) {
    const pid_t pid = slot.pid;
    if (pid <= 0 || slot.ended != 0) continue;
    int status = 0;
    pid_t reaped = ::waitpid(pid, &status, WNOHANG);
    if (reaped == pid || (reaped < 0 && errno == ECHILD)) {
      slot.status = reaped == pid ? status : status_unknown;
      slot.ended = 1;
    }
  }
  char byte = 1;
  ssize_t ignored = ::write(ended_pipe[1], &byte, 1);
  (void)ignored;
  errno = saved_errno;
}

bool watching_commands() {
  if (ended_pipe[0] >= 0) return true;
  if (::pipe2(ended_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = on_child_end;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  if (sigaction(SIGCHLD, &action, nullptr) != 0) {
    ::close(ended_pipe[0]);
    ::close(ended_pipe[1]);
    ended_pipe[0] = ended_pipe[1] = -1;
    return false;
  }
  return true;
}

void empty_ended_pipe() {
  char bytes[64];
  while (::read(ended_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

// SIGCHLD blocked for a scope; previous() is the mask to give a new command.
class ChildEndsHeld {
 public:
  ChildEndsHeld() {
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child, &previous_);
  }
  ~ChildEndsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  ChildEndsHeld(const ChildEndsHeld&) = delete;
  ChildEndsHeld& operator=(const ChildEndsHeld&) = delete;
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

bool failed(int status) { return status != status_unknown && status != 0; }

std::string failure_of(const std::string& command, int status) {
  std::string how = WIFSIGNALED(status) ? "was ended by signal " + std::to_string(WTERMSIG(status))
                                        : "ended with status " + std::to_string(WEXITSTATUS(status));
  return "the print command \"" + command + "\" " + how;
}

// Frees the slots of the commands that have ended, naming the failures.
void collect_ended_commands() {
  if (ended_pipe[0] < 0) return;
  empty_ended_pipe();
  ChildEndsHeld held;
  for (int i = 0; i < most_commands; ++i) {
    CommandSlot& slot = slots[i];
    if (slot.pid == 0 || slot.ended == 0) continue;
    if (failed(slot.status)) report_at_end(failure_of(slot_commands[i], slot.status));
    slot.pid = 0;
    slot.ended = 0;
    slot_commands[i].clear();
  }
}

// Starts `sh -c command` reading the page from page_fd; its slot, or -1 when
// it cannot start (or too many earlier ones are still running).
int start_command(const std::string& command, int page_fd) {
  if (!watching_commands()) return -1;
  collect_ended_commands();
  int free_slot = -1;
  for (int i = 0; i < most_commands && free_slot < 0; ++i)
    if (slots[i].pid == 0) free_slot = i;
  if (free_slot < 0) return -1;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, page_fd, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Nothing else this program was given (its caller's pipes, say) is held
  // open by a command that may outlive it.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  std::string text = command;
  char sh[] = "sh";
  char dash_c[] = "-c";
  char* arguments[] = {sh, dash_c, text.data(), nullptr};
  int started = -1;
  {
    // Held until the slot names the command, so that its end cannot be missed.
    ChildEndsHeld held;
    posix_spawnattr_setsigmask(&attributes, &held.previous());
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", &actions, &attributes, arguments, environ) == 0) {
      slots[free_slot].ended = 0;
      slots[free_slot].status = 0;
      slots[free_slot].pid = pid;
      slot_commands[free_slot] = command;
      started = free_slot;
    }
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

// Waits until the command in the slot ends or the deadline passes.
bool ended_by(int slot, Clock::time_point deadline) {
  for (;;) {
    if (slots[slot].ended != 0) return true;
    int left = poll_timeout_until(deadline);
    if (left == 0) return false;
    if ((backend().wait_for_descriptor(ended_pipe[0], POLLIN, left) & POLLIN) != 0) empty_ended_pipe();
  }
}

// ---- The job ------------------------------------------------------------------------

struct Job {
  bool open = false;
  std::string text;
  Descriptor device;    // a path's device, opened at the first line
  std::string command;  // else the command
};
Job job;

// A file or device, opened for appending without waiting for it: a FIFO
// without a reader, a missing folder or a directory is not ready.
Descriptor open_device(const std::string& path) {
  return Descriptor(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
}

bool print_to_command(const std::string& command, std::string_view text, Clock::time_point deadline) {
  int page[2];
  if (::pipe2(page, O_CLOEXEC) != 0) return false;
  Descriptor reading(page[0]), writing(page[1]);
  ::fcntl(writing.get(), F_SETFL, ::fcntl(writing.get(), F_GETFL) | O_NONBLOCK);
  int slot = start_command(command, reading.get());
  reading.reset();
  if (slot < 0) return false;
  bool taken = hand_over(writing.get(), text, deadline);
  writing.reset();  // the end of the page
  bool ended = ended_by(slot, deadline);
  bool ok = taken && !(ended && failed(slots[slot].status));
  collect_ended_commands();
  return ok;
}

}  // namespace

int printer_write_line(std::string_view line) {
  if (!job.open) {
    Device d = device();
    Descriptor opened;
    if (!d.path.empty()) {
      opened = open_device(d.path);
      if (opened.get() < 0) return printer_not_ready;
    } else if (d.command.empty()) {
      return printer_not_ready;
    }
    job.open = true;
    job.text.clear();
    job.device = std::move(opened);
    job.command = d.command;
  }
  job.text.append(line);
  job.text.append("\r\n");
  return 0;
}

int printer_end_job(std::chrono::milliseconds moment) {
  if (!job.open) return 0;
  job.open = false;
  std::string text;
  text.swap(job.text);
  Descriptor device = std::move(job.device);
  const Clock::time_point deadline = Clock::now() + moment;
  bool printed = false;
  if (device.get() >= 0) {
    printed = hand_over(device.get(), text, deadline);
    if (!device.reset()) printed = false;
  } else {
    printed = print_to_command(job.command, text, deadline);
  }
  return printed ? 0 : printer_not_ready;
}

int print_commands_running() {
  int count = 0;
  for (const CommandSlot& slot : slots)
    if (slot.pid != 0 && slot.ended == 0) ++count;
  return count;
}

void let_print_commands_end(std::chrono::milliseconds moment) {
  if (ended_pipe[0] < 0) return;
  const Clock::time_point deadline = Clock::now() + moment;
  for (;;) {
    collect_ended_commands();
    int left = poll_timeout_until(deadline);
    if (print_commands_running() == 0 || left == 0) break;
    backend().wait_for_descriptor(ended_pipe[0], POLLIN, left);
  }
}

}  // namespace platform

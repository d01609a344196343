/*
 * Runs a program as a child process with its output on two pipes, and cuts what it printed into
 * screens, rows and columns that tests can compare. run_program builds the environment and
 * arguments, forks, drains both pipes until they close or the deadline passes, and then collects
 * the exit status. A timeout or a sanitizer report is added as a non-fatal failure of the running
 * test, so the caller still gets the result. The text helpers work on the captured strings alone.
 * Folders from make_temp_dir are kept in one process-wide list that is emptied from the disk at
 * exit.
 */
#include "tests/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/test_folder.h"

namespace zolk::testing {

namespace {

// The directories make_temp_dir handed out, removed when the test program ends.
struct TempDirs {
  std::vector<std::string> dirs;
  ~TempDirs() {
    for (const std::string& dir : dirs) {
      // The error_code overload does not throw on a file system error, which matters inside a
      // destructor.
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  }
};
TempDirs& temp_dirs() {
  // Built on the first call and destroyed at normal process exit, which is when the folders go.
  static TempDirs all;
  return all;
}

}  // namespace

std::vector<std::string> sanitizer_settings(bool on_a_terminal) {
  // The sanitizers of a test build end a program with their own status, so
  // that a report never passes for one of the program's defined answers.
  std::string leaks = "LSAN_OPTIONS=exitcode=86:print_suppressions=0";
  // Without ZOLK_SOURCE the leak check still runs, but with no suppressions.
  if (const char* source = std::getenv("ZOLK_SOURCE"); source != nullptr && *source != '\0')
    leaks += std::string(":suppressions=") + source + "/tests/lsan.supp";
  std::string address = "ASAN_OPTIONS=exitcode=86:detect_leaks=1";
  // The leak the suppressions name is allocated in a library built without
  // frame pointers: only the full unwinder finds the terminal library's
  // frames above it. It costs time at every allocation, and only a program
  // on a terminal starts that library.
  if (on_a_terminal) address += ":fast_unwind_on_malloc=0";
  // The strings above spell 86 out, so a changed constant has to stop the build here.
  static_assert(sanitizer_status == 86, "the settings name the status");
  return {address, "UBSAN_OPTIONS=exitcode=86:print_stacktrace=1:halt_on_error=1", leaks};
}

// Only text closed by a form-feed line counts as a screen: "A\n\f\nB\n\f\n" gives "A\n" and "B\n".
// Whatever follows the last mark is dropped, and output without a mark gives an empty list.
std::vector<std::string> ProgramResult::screens() const {
  std::vector<std::string> all;
  std::size_t start = 0;
  while (true) {
    std::size_t mark = out.find("\f\n", start);
    if (mark == std::string::npos) break;
    all.push_back(out.substr(start, mark - start));
    start = mark + 2;
  }
  return all;
}

std::string program_path(const std::string& name) {
  const char* bin = std::getenv("ZOLK_BIN");
  return std::string(bin != nullptr ? bin : "bin") + "/" + name;
}

std::string make_temp_dir() {
  std::string dir = platform::testing::make_fresh_folder("zolk-test");
  if (dir.empty()) throw std::runtime_error("mkdtemp failed");
  temp_dirs().dirs.push_back(dir);
  return dir;
}

// The colon and blank before "runtime error" belong to the mark: they follow the source position
// in an UndefinedBehaviorSanitizer line.
bool holds_sanitizer_report(const std::string& err) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "SUMMARY: UndefinedBehaviorSanitizer",
                           ": runtime error: "})
    if (err.find(mark) != std::string::npos) return true;
  return false;
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment, const std::string& directory,
                          int time_limit_seconds) {
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> env_strings;
  // A kept variable is skipped when the caller sets it, so that the program does not get two
  // entries of that name.
  for (const char* kept : {"PATH", "HOME"})
    if (const char* value = std::getenv(kept); value != nullptr && environment.count(kept) == 0)
      env_strings.push_back(std::string(kept) + "=" + value);
  for (const std::string& setting : sanitizer_settings()) env_strings.push_back(setting);
  for (const auto& [key, value] : environment) env_strings.push_back(key + "=" + value);
  // The pointers are taken only once env_strings is complete, since a growing vector moves its
  // strings and would leave earlier pointers dangling. The same holds for argv below.
  std::vector<char*> env;
  for (auto& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> arg_strings{program};
  arg_strings.insert(arg_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& s : arg_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    // Its own process group, so that a kill reaches what it started too.
    setpgid(0, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, 0);
    // Only the spare descriptors go; 0 to 2 are the ones just set up.
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1], null_in})
      if (fd > 2) close(fd);
    // The child leaves by _exit, not exit: exit would run the static destructors and delete the
    // parent's temporary folders. 126 means that the directory could not be entered, 127 that the
    // program could not be started.
    if (chdir(directory.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv.data(), env.data());
    _exit(127);
  }
  // The parent must give up its write ends, or the reads below would never see the end of the
  // output.
  close(out_pipe[1]);
  close(err_pipe[1]);
  ProgramResult result;
  // Both pipes are watched together, so a program that fills one of them is not blocked while the
  // parent waits on the other.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_count = 2;
  char buffer[65536];
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(time_limit_seconds);
  while (open_count > 0) {
    int wait_ms = -1;
    if (!result.timed_out) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        result.timed_out = true;
        // The group covers what the program started; the second call covers a child that has not
        // yet made its group. The loop then goes on, without a deadline, to collect the output
        // left in the pipes.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        continue;
      }
      wait_ms = static_cast<int>(left.count());
    }
    // A timeout or an interrupted wait goes back to the deadline check.
    if (poll(fds, 2, wait_ms) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe with nothing left to read may report POLLHUP alone, so it has to lead to the
      // read that finds the end.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe can be waited on alone.
        fds[i].fd = -1;
        --open_count;
      } else {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A program killed by SIGKILL, signal 9, gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (result.timed_out)
    ADD_FAILURE() << program << " was still running after " << time_limit_seconds << " s and was killed\nstderr:\n"
                  << result.err;
  if (result.status == sanitizer_status || holds_sanitizer_report(result.err))
    ADD_FAILURE() << program << " ended with a sanitizer report (status " << result.status << "):\n" << result.err;
  return result;
}

// A row past the end comes back empty, just like a blank one.
std::string screen_row(const std::string& screen, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) {
    start = screen.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  std::size_t end = screen.find('\n', start);
  return screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string from_column(const std::string& row, int column) {
  // Count UTF-8 characters, not bytes: frame glyphs take three bytes each.
  std::size_t at = 0;
  // For "║ab" and column 2 the first step passes three bytes, and "ab" is returned. A row shorter
  // than the column gives an empty string.
  for (int c = 1; c < column && at < row.size(); ++c) {
    ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80) ++at;
  }
  return at < row.size() ? row.substr(at) : std::string();
}

std::string without_place_notes(const std::string& err) {
  std::string kept;
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    // The line keeps its newline, so the kept lines join up unchanged; a last line without one
    // runs to the end of the text.
    end = end == std::string::npos ? err.size() : end + 1;
    std::string_view line(err.data() + start, end - start);
    if (line.rfind("planner: no place called ", 0) != 0 && line.rfind("planner: no data files in ", 0) != 0)
      kept.append(line);
    start = end;
  }
  return kept;
}

}  // namespace zolk::testing

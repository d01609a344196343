// A program on a real terminal, for the tests that need one: a tmux server
// of the test's own runs it in one pane, types at it and reads the pane back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/un.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/test_folder.h"
#include "tests/program_run.h"

namespace zolk::tmux {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

inline std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

inline bool tmux_available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// A row of the pane as characters, so that columns count glyphs, not bytes.
inline std::u32string decode(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

inline std::string encode(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) platform::append_utf8(out, c);
  return out;
}

struct Screen {
  std::vector<std::u32string> rows;  // rows[0] is row 1

  // The text from (column, row) on, count characters long (1-based).
  std::string at(int column, int row, std::size_t count) const {
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    const std::u32string& line = rows[row - 1];
    if (static_cast<std::size_t>(column - 1) >= line.size()) return {};
    return encode(line.substr(column - 1, count));
  }
  bool contains(const std::string& text) const {
    for (const auto& row : rows) {
      if (encode(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Nothing on it but what tmux itself writes into a dead pane.
  bool blank() const {
    for (const auto& row : rows) {
      if (row.rfind(U"Pane is dead", 0) == 0) continue;
      if (row.find_first_not_of(U' ') != std::u32string::npos) return false;
    }
    return true;
  }
  std::string text() const {
    std::string out;
    for (const auto& row : rows) out += encode(row) + "\n";
    return out;
  }
};

// One tmux server of our own, with one pane running one program.
class Pane {
 public:
  Pane() {
    dir_ = platform::testing::make_fresh_folder("zolk_terminal");
    // The server's socket path must fit a socket address; under a TMPDIR too
    // deep for it, the pane's folder goes to the system's own.
    if ((dir_ / "sock").string().size() >= sizeof(sockaddr_un{}.sun_path)) {
      std::error_code ignored;
      fs::remove(dir_, ignored);
      char pattern[] = "/tmp/zolk_terminal_XXXXXX";
      dir_ = mkdtemp(pattern) != nullptr ? pattern : "";
    }
    fs::create_directory(dir_ / "work");
  }
  ~Pane() {
    tmux("kill-server");
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string tmux(const std::string& arguments) {
    return run("tmux -S " + quoted((dir_ / "sock").string()) + " -f /dev/null " + arguments + " 2>&1");
  }

  // Runs the program in an empty folder, in a pane of the given size. A shell
  // around it keeps its exit status and its stderr in files: the tmux here
  // does not always reap a pane's process, which leaves #{pane_dead_status}
  // empty.
  void start(const std::string& program, int columns, int lines, const std::string& term,
             const std::string& more_environment = "") {
    const std::string status = (dir_ / "status").string();
    const std::string errors = (dir_ / "stderr").string();
    std::string sanitizers;
    for (const std::string& setting : zolk::testing::sanitizer_settings(true)) sanitizers += quoted(setting) + " ";
    const std::string command = "env -u ZOLK_KEYS -u NO_COLOR -u ZOLK_PRINTER " + sanitizers + "TERM=" + term +
                                " LC_ALL=C.UTF-8 " + more_environment + " /bin/sh -c " +
                                quoted("\"$0\" 2>\"$2\"; echo $? > \"$1\"") + " " +
                                quoted(program) + " " + quoted(status) + " " + quoted(errors);
    tmux("start-server \\; set -g escape-time 0 \\; set -g remain-on-exit on \\; new-session -d -x " +
         std::to_string(columns) + " -y " + std::to_string(lines) + " -c " + quoted((dir_ / "work").string()) + " " +
         quoted(command));
  }

  // The pane as it stands: captured until two captures agree.
  Screen screen() {
    std::string last = tmux("capture-pane -p");
    for (int i = 0; i < 40; ++i) {
      std::this_thread::sleep_for(50ms);
      std::string now = tmux("capture-pane -p");
      if (now == last) break;
      last = now;
    }
    Screen screen;
    std::istringstream lines(last);
    std::string line;
    while (std::getline(lines, line)) screen.rows.push_back(decode(line));
    return screen;
  }

  // The pane with its colours, to see a change that moves no character
  // (a highlight); mouse reports sent one after another must each be read
  // before the next, since the driver counts presses, not clicks.
  std::string coloured() { return tmux("capture-pane -p -e"); }
  bool wait_for_change(const std::string& before, std::chrono::seconds limit = 20s) {
    auto give_up = std::chrono::steady_clock::now() + limit;
    while (coloured() == before) {
      if (std::chrono::steady_clock::now() >= give_up) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }

  // Waits until the screen shows what is wanted; returns the last screen.
  Screen wait_for(const std::function<bool(const Screen&)>& wanted, std::chrono::seconds limit = 20s) {
    auto give_up = std::chrono::steady_clock::now() + limit;
    Screen shown = screen();
    while (!wanted(shown) && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(100ms);
      shown = screen();
    }
    return shown;
  }

  std::string format(const std::string& text) {
    std::string out = tmux("display -p " + quoted(text));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  // The program's exit status once it has ended; -1 when it does not end.
  // A sanitizer report on its stderr fails the test, whatever the status.
  int exit_status(std::chrono::seconds limit = 20s) {
    auto give_up = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < give_up) {
      std::ifstream file(dir_ / "status");
      int status = -1;
      if (file >> status) {
        if (zolk::testing::holds_sanitizer_report(errors())) ADD_FAILURE() << "sanitizer report:\n" << errors();
        return status;
      }
      std::this_thread::sleep_for(100ms);
    }
    return -1;
  }

  // What the program wrote to stderr (and what the shell said of its end).
  std::string errors() {
    std::ifstream file(dir_ / "stderr");
    std::ostringstream all;
    all << file.rdbuf();
    return all.str();
  }

  // The empty folder the program runs in.
  fs::path work() const { return dir_ / "work"; }

  // The program's process: the child of the shell in the pane.
  pid_t program_pid() {
    std::string shell = format("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
  }

 private:
  fs::path dir_;
};

// A mouse report in the format a pane's TERM selects (1-based cells).
inline std::string mouse_report(const std::string& term, int button, int column, int row, bool press = true) {
  if (term != "xterm-256color") {
    return std::string("\033[M") + static_cast<char>(32 + (press ? button : 3)) + static_cast<char>(32 + column) +
           static_cast<char>(32 + row);
  }
  return "\033[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row) +
         (press ? "M" : "m");
}

}  // namespace zolk::tmux

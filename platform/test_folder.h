// For the file tests: a private folder under TMPDIR, removed with all it
// holds (whatever permissions a test left on it), and a child process that
// can be told when to end.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

class TestFolder {
 public:
  TestFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/zolk-files-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TestFolder() {
    namespace fs = std::filesystem;
    if (path_.empty()) return;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
      if (it->is_directory(ignored) && !it->is_symlink(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in a folder (this one by default), sorted, so that a stray file shows.
  std::vector<std::string> entries(const std::string& sub = "") const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(sub.empty() ? path_ : *this / sub, ignored))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// A forked child that runs `body`, says so on a pipe, and then waits until
// its parent closes the other pipe (or kills it); it never returns into the
// test. `body` returns false for a failure, which the child reports instead.
class Child {
 public:
  explicit Child(const std::function<bool()>& body) {
    int ready[2], hold[2];
    if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      char answer = body() ? 'y' : 'n';
      (void)!::write(ready[1], &answer, 1);
      // A byte, or the end of the pipe when the parent is gone (the write
      // end may live on in a later sibling, so an end alone is not awaited).
      char ignored;
      while (::read(hold[0], &ignored, 1) < 0 && errno == EINTR) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    hold_ = hold[1];
    char answer = 0;
    if (pid_ > 0 && ::read(ready[0], &answer, 1) == 1) ok_ = answer == 'y';
    ::close(ready[0]);
  }
  ~Child() {
    if (pid_ > 0) kill();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Whether the body ran and succeeded.
  bool ready() const { return pid_ > 0 && ok_; }
  pid_t pid() const { return pid_; }
  // Lets the child end and waits for it.
  void end() {
    if (hold_ >= 0) {
      (void)!::write(hold_, "x", 1);
      ::close(hold_);
    }
    hold_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Ends it as a crash would: nothing of it runs after the signal.
  void kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    // No byte for a child that may be gone already: a write to a pipe nobody
    // reads would end this process with SIGPIPE.
    if (hold_ >= 0) ::close(hold_);
    hold_ = -1;
    end();
  }

 private:
  pid_t pid_ = -1;
  int hold_ = -1;
  bool ok_ = false;
};

}  // namespace platform::testing

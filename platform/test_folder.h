// For the tests: fresh private folders under TMPDIR (which CTest points at a
// folder that must be empty when the tests end), one that a test works in
// and that is removed with all it holds (whatever permissions a test left on
// it), and a child process that can be told when to end.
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

// Makes a fresh folder "PREFIX-XXXXXX" under TMPDIR (the system's temporary
// folder when TMPDIR is unset) and returns its path; empty when it cannot.
inline std::string make_fresh_folder(const std::string& prefix) {
  std::error_code failure;
  std::filesystem::path under = std::filesystem::temp_directory_path(failure);
  if (failure) return {};
  std::string pattern = (under / (prefix + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix = "zolk-files") : path_(make_fresh_folder(prefix)) {}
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

// Works in a folder for the life of the object, then goes back to the
// folder it came from.
class InFolder {
 public:
  explicit InFolder(const std::string& dir) {
    std::error_code failure;
    previous_ = std::filesystem::current_path(failure);
    entered_ = !failure && !dir.empty() && ::chdir(dir.c_str()) == 0;
  }
  ~InFolder() {
    if (entered_) {
      EXPECT_EQ(::chdir(previous_.c_str()), 0);
    }
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  bool entered() const { return entered_; }

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
};

// A fresh TestFolder that the test works in: left and removed at the end.
class InFreshFolder {
 public:
  explicit InFreshFolder(const std::string& prefix = "zolk-files") : folder_(prefix), in_(folder_.path()) {}
  bool entered() const { return in_.entered(); }
  const TestFolder& folder() const { return folder_; }
  const std::string& path() const { return folder_.path(); }

 private:
  TestFolder folder_;  // removed after in_ has gone back
  InFolder in_;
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

#include "platform/program_exit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/scripted_backend.h"

namespace platform {
namespace {

// The final screen of these runs goes nowhere.
void quiet_backend() {
  static std::FILE* nowhere = std::fopen("/dev/null", "w");
  ScriptedBackend::Options options;
  options.out = nowhere;
  install_backend(std::make_unique<ScriptedBackend>(KeyScript{}, options));
}

int chain_pipe = -1;
void note_chain_ran() {
  char mark = 'x';
  ssize_t ignored = write(chain_pipe, &mark, 1);
  (void)ignored;
}

// A program ended by a signal runs its exit chain, then ends by that signal,
// so that its parent sees what a default action would have shown.
TEST(ProgramExit, AnEndBySignalRunsTheChainAndEndsByThatSignal) {
  for (int signo : {SIGTERM, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(signo);
    int marks[2];
    ASSERT_EQ(pipe(marks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(marks[0]);
      chain_pipe = marks[1];
      quiet_backend();
      install_exit_handler(note_chain_ran);
      int status = run_program([signo] { throw ProgramEnd{128 + signo, "", signo}; });
      _exit(status == 0 ? 100 : 101);
    }
    close(marks[1]);
    char mark = 0;
    EXPECT_EQ(read(marks[0], &mark, 1), 1);
    close(marks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signo);
  }
}

TEST(ProgramExit, AnEndWithoutASignalReturnsItsCode) {
  quiet_backend();
  EXPECT_EQ(run_program([] { exit_program(7); }), 7);
  EXPECT_EQ(run_program([] { throw ProgramEnd{128 + SIGHUP, ""}; }), 128 + SIGHUP);
}

}  // namespace
}  // namespace platform

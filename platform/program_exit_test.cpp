#include "platform/program_exit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
      int status = run_program([signo] { end_for_signal(signo); });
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
  EXPECT_EQ(run_program([] { end_program(128 + SIGHUP); }), 128 + SIGHUP);
}

// Handlers held by scopes, as the programs hold theirs: each runs once, the
// latest first, and the chain ends with the one installed before them all.
std::string order;
void first_handler();
void second_handler();
void third_handler();
ExitHandlerScope first(first_handler);
ExitHandlerScope second(second_handler);
ExitHandlerScope third(third_handler);
void first_handler() {
  first.pass_on();
  order += '1';
}
void second_handler() {
  second.pass_on();
  order += '2';
}
void third_handler() {
  third.pass_on();
  order += '3';
}
void outer_handler() { order += 'o'; }

TEST(ProgramExit, ScopedHandlersRunOnceEachAndPassOnToTheOneTheyReplaced) {
  struct Case {
    const char* what;
    std::function<void()> install;
    const char* ran;
  };
  const Case cases[] = {
      {"one after another", [] { first.install(); second.install(); }, "21o"},
      {"installed twice", [] { first.install(); first.install(); second.install(); first.install(); }, "21o"},
      {"one over the chain as it stood before",
       [] {
         ExitHandler before = installed_exit_handler();
         first.install();
         second.install();
         third.install_over(before);
       },
       "3o"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    install_exit_handler(outer_handler);
    order.clear();
    c.install();
    run_exit_chain();
    EXPECT_EQ(order, c.ran);
    EXPECT_EQ(installed_exit_handler(), nullptr);
    // Whatever a case left installed is dropped, so the next starts afresh.
    for (ExitHandlerScope* scope : {&first, &second, &third}) scope->pass_on();
    install_exit_handler(nullptr);
  }
}

TEST(ProgramExit, ALeftScopePutsBackTheHandlerItReplaced) {
  install_exit_handler(outer_handler);
  {
    ExitHandlerScope inner(first_handler);
    inner.install();
    EXPECT_EQ(installed_exit_handler(), first_handler);
  }
  EXPECT_EQ(installed_exit_handler(), outer_handler);
  install_exit_handler(nullptr);
}

TEST(ProgramExit, AnEndHeldBackKeepsItsCodeAndReport) {
  std::optional<ProgramEnd> end = ending_of([] { run_time_error(101, "cannot write ralph.out"); });
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->code, run_time_error_status);
  EXPECT_EQ(end->report, "run-time error 101: cannot write ralph.out");
  EXPECT_FALSE(ending_of([] {}).has_value());
  quiet_backend();
  EXPECT_EQ(run_program([&] { end_program(*end); }), run_time_error_status);
}

}  // namespace
}  // namespace platform

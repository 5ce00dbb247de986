#include "tests/support/killed_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

::testing::AssertionResult KillAfterReports(const std::function<void(int reportTo)>& child, int reports,
                                            std::mt19937& random, int32_t& last) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return ::testing::AssertionFailure() << "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return ::testing::AssertionFailure() << "no fork";
  if (pid == 0) {
    ::close(pipeEnds[0]);
    child(pipeEnds[1]);
    ::_exit(5);
  }
  ::close(pipeEnds[1]);
  bool reporting = true;
  for (int i = 0; i < reports && reporting; ++i) {
    int32_t report = 0;
    reporting = ::read(pipeEnds[0], &report, sizeof report) == ssize_t(sizeof report);
    if (reporting) last = report;
  }
  if (random() % 2) ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
  ::kill(pid, SIGKILL);
  int status = 0;
  const bool reaped = ::waitpid(pid, &status, 0) == pid;
  ::close(pipeEnds[0]);
  if (!reporting) return ::testing::AssertionFailure() << "the child stopped";
  if (!reaped || !WIFSIGNALED(status))
    return ::testing::AssertionFailure() << "the child exited with " << WEXITSTATUS(status);
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing

#include "tests/support/killed_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

KilledChild::KilledChild(const std::function<void(int reportTo)>& child) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(pipeEnds[0]);
    child(pipeEnds[1]);
    ::_exit(5);
  }
  ::close(pipeEnds[1]);
  if (pid_ < 0) {
    ::close(pipeEnds[0]);
    return;
  }
  reports_ = pipeEnds[0];
}

KilledChild::~KilledChild() {
  if (pid_ > 0) (void)Kill();
  if (reports_ >= 0) ::close(reports_);
}

bool KilledChild::ReadWhole(void* report, size_t size) {
  return reports_ >= 0 && ::read(reports_, report, size) == ssize_t(size);
}

::testing::AssertionResult KilledChild::Kill() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
  return EndedByKill();
}

::testing::AssertionResult KilledChild::EndedByKill() {
  if (pid_ <= 0) return ::testing::AssertionFailure() << "no child to end";
  int status = 0;
  const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
  pid_ = -1;
  if (!reaped) return ::testing::AssertionFailure() << "the child could not be reaped";
  if (!WIFSIGNALED(status))
    return ::testing::AssertionFailure() << "the child exited with " << WEXITSTATUS(status);
  if (WTERMSIG(status) != SIGKILL)
    return ::testing::AssertionFailure() << "signal " << WTERMSIG(status) << " ended the child";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KillAfterReports(const std::function<void(int reportTo)>& child, int reports,
                                            std::mt19937& random, int32_t& last) {
  KilledChild killed(child);
  if (!killed.Started()) return ::testing::AssertionFailure() << "no child";
  bool reporting = true;
  for (int i = 0; i < reports && reporting; ++i) {
    int32_t report = 0;
    reporting = killed.Read(report);
    if (reporting) last = report;
  }
  if (random() % 2) ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
  const ::testing::AssertionResult ended = killed.Kill();
  if (!reporting) return ::testing::AssertionFailure() << "the child stopped";
  return ended;
}

}  // namespace engine::testing

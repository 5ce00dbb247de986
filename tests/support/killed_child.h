#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>

namespace engine::testing {

// A forked child that tells the test of its steps through a pipe until the test kills it. Whatever
// happens to the test, the child does not outlive the object.
class KilledChild {
 public:
  // Runs `child` in a forked process with the pipe end it writes its reports to; it should not return
  // (when it does, the child exits with 5).
  explicit KilledChild(const std::function<void(int reportTo)>& child);
  ~KilledChild();
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  bool Started() const { return pid_ > 0; }
  // One whole report; false once the child has stopped writing and the pipe holds no more.
  template <typename Report>
  bool Read(Report& report) {
    return ReadWhole(&report, sizeof report);
  }
  // Kills it with SIGKILL, then as EndedByKill.
  ::testing::AssertionResult Kill();
  // Waits for it to end; fails unless SIGKILL ended it.
  ::testing::AssertionResult EndedByKill();

 private:
  bool ReadWhole(void* report, size_t size);

  pid_t pid_ = -1;
  int reports_ = -1;
};

// Runs `child` as a KilledChild reporting each step it finishes as an int32. Reads `reports` of its
// reports (the last into `last`, unchanged when none), half of the times waits up to 3 ms more, and kills
// it. Fails when the child stops reporting or ends by itself.
::testing::AssertionResult KillAfterReports(const std::function<void(int reportTo)>& child, int reports,
                                            std::mt19937& random, int32_t& last);

}  // namespace engine::testing

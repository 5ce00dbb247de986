#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "tests/engine/io/temp_folder.h"

namespace engine::testing {

// What a child's entry is given: the pipe it reports to, the test's argument, and the folder its
// preferences are kept in (installed before the entry runs; the game's data folder too).
struct ChildContext {
  int reportTo = -1;
  std::string argument;
  std::filesystem::path folder;
};

// The work of a KilledChild, registered by name in the test binary (see TAPLINE_CHILD_ENTRY). A child is a
// fresh start of that binary that runs only its entry: no thread of the tests that ran before it in the
// process exists in it, as one would in a forked copy. An entry that returns ends its child with code 0,
// leaving what its last commit stored.
using ChildEntry = void (*)(const ChildContext& context);
bool RegisterChildEntry(const char* name, ChildEntry entry);

// In a child, installs its store on its folder anew (after a fixture replaced it), counting on.
void InstallChildStore(const ChildContext& context);

// Defines the entry `name` (unique in the binary): TAPLINE_CHILD_ENTRY(Draw) { ... context ... }
#define TAPLINE_CHILD_ENTRY(name)                                                                    \
  void name(const ::engine::testing::ChildContext& context);                                         \
  [[maybe_unused]] const bool name##Registered = ::engine::testing::RegisterChildEntry(#name, name); \
  void name([[maybe_unused]] const ::engine::testing::ChildContext& context)

struct ChildOptions {
  // The folder of its preferences (empty: an in-memory store).
  std::filesystem::path folder;
  // The child kills itself right after its preference store's commit of this number (0: never). Copies
  // the store keeps of itself count as commits.
  int killAfterCommit = 0;
  // Every wait for the child ends by then, failing: a child that hangs fails its test, never stalls it.
  std::chrono::seconds timeout{120};
};

// A child started on the entry `entry` that tells the test of its steps through a pipe until it is killed
// or ends. Whatever happens to the test, the child does not outlive the object.
class KilledChild {
 public:
  KilledChild(std::string_view entry, std::string_view argument = {}, ChildOptions options = {});
  ~KilledChild();
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  bool Started() const { return pid_ > 0; }
  // One whole report; false once the child has stopped writing and the pipe holds no more, or when the
  // timeout passed (then every later wait fails).
  template <typename Report>
  bool Read(Report& report) {
    return ReadWhole(&report, sizeof report);
  }
  // Kills it with SIGKILL, then as EndedByKill.
  ::testing::AssertionResult Kill();
  // Waits for it to end; fails unless SIGKILL ended it.
  ::testing::AssertionResult EndedByKill();
  // Waits for it to end; fails unless its entry returned. `commits`, when given, is how many commits its
  // store made.
  ::testing::AssertionResult Finished(int* commits = nullptr);

 private:
  bool ReadWhole(void* report, size_t size);
  // Waits for the child's end; false (the child killed) when the timeout passes first.
  bool Reap(int& status);
  // Reaps it into `status`; fails when there is none or the timeout passed.
  ::testing::AssertionResult Ended(int& status);

  pid_t pid_ = -1;
  int reports_ = -1;
  std::unique_ptr<TempFolder> scratch_;  // the child's temporary folder
  std::chrono::steady_clock::time_point deadline_;
  bool timedOut_ = false;
};

// Runs `entry` as a KilledChild reporting each step it finishes as an int32. Reads `reports` of its
// reports (the last into `last`, unchanged when none), half of the times waits up to 3 ms more, and kills
// it. Fails when the child stops reporting or ends by itself.
::testing::AssertionResult KillAfterReports(std::string_view entry, const ChildOptions& options, int reports,
                                            std::mt19937& random, int32_t& last);

}  // namespace engine::testing

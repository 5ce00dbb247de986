/*
 * Runs a registered entry in a second process of the same test binary, so that a test can kill it
 * midway and look at what it left. KilledChild, on the parent's side, hands over its orders in
 * environment variables; in the child, ChildEntryRunner finds them before any test starts, runs
 * the entry and exits. Reports travel back through a pipe, the commit count through a file in the
 * child's temporary folder. A single deadline, set at construction, covers both reading reports
 * and waiting for the end.
 */
#include "tests/support/killed_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"

extern char** environ;

namespace engine::testing {
namespace {

// Parent and child must agree on these names. A new one needs the TAPLINE_CHILD_ prefix too, by
// which the constructor drops inherited ones.
constexpr const char* kEntryVariable = "TAPLINE_CHILD_ENTRY";
constexpr const char* kArgumentVariable = "TAPLINE_CHILD_ARGUMENT";
constexpr const char* kFolderVariable = "TAPLINE_CHILD_FOLDER";
constexpr const char* kKillVariable = "TAPLINE_CHILD_KILL_AFTER_COMMIT";
// Sanitized code runs several times slower: its children get as many times the time to end.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif
constexpr const char* kCommitsFile = "commits";
// The child's end of the report pipe.
constexpr int kReportFd = 3;

// A local static is built at first use, so entries can be registered from static initialisers of
// other sources in whatever order those run.
std::map<std::string, ChildEntry, std::less<>>& Entries() {
  static std::map<std::string, ChildEntry, std::less<>> entries;
  return entries;
}

// The child's store: every commit counted, the process killed right after the one its test named.
class CountedStore : public PreferenceStore {
 public:
  CountedStore(std::unique_ptr<PreferenceStore> inner, int killAfter)
      : inner_(std::move(inner)), killAfter_(killAfter) {}

  Result<PreferenceEntries> LoadAll() override { return inner_->LoadAll(); }
  Status Commit(const PreferenceBatch& batch) override {
    Status status = inner_->Commit(batch);
    // Only a successful commit counts. The kill comes before the status is returned, so the
    // caller's code after that commit never runs.
    if (status) Committed();
    return status;
  }
  Result<std::filesystem::path> KeepCopy(std::string_view label, int kept) override {
    Result<std::filesystem::path> copy = inner_->KeepCopy(label, kept);
    // A copy that comes back with a path counts as a commit as well, so a sweep also kills right
    // after it.
    if (copy && !copy->empty()) Committed();
    return copy;
  }

  // Static so that the runner can read the count without reaching the store, which PlayerPrefs
  // holds.
  static int commits;

 private:
  void Committed() {
    // Counting starts at 1: a killAfter_ of 2 kills at the second commit, and 0 never matches.
    // SIGKILL cannot be caught, so no destructor or exit handler tidies up first.
    if (++commits == killAfter_) ::kill(::getpid(), SIGKILL);
  }

  std::unique_ptr<PreferenceStore> inner_;
  int killAfter_;
};
int CountedStore::commits = 0;

// The nonzero exit code is what makes Finished fail in the parent.
[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "killed child: %s\n", why.c_str());
  ::_exit(126);
}

std::string Variable(const char* name) {
  const char* value = ::getenv(name);
  return value ? value : "";
}

// In a child started by KilledChild, runs its entry in place of the tests and ends the process.
class ChildEntryRunner : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest& /*run*/) override {
    const std::string name = Variable(kEntryVariable);
    // An ordinary test process has no entry named and goes on to its tests.
    if (name.empty()) return;
    const auto entry = Entries().find(name);
    if (entry == Entries().end()) Fail("no entry " + name);
    const ChildContext context{kReportFd, Variable(kArgumentVariable), Variable(kFolderVariable)};
    // Without a folder no counting store is installed here, and the count stays 0 unless the entry
    // calls InstallChildStore itself.
    if (!context.folder.empty()) {
      ::setenv("TAPLINE_DATA_DIR", context.folder.c_str(), 1);
      DataFolder::SetRoot({});
      InstallChildStore(context);
    }
    entry->second(context);
    // What is still pending is lost, as at a kill: the state is that of the last commit.
    const std::string count = std::to_string(CountedStore::commits);
    // The constructor points TMPDIR at the parent's scratch folder, which is where Finished looks
    // for this file. A killed child never gets here and leaves none.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / kCommitsFile;
    if (FILE* out = std::fopen(file.c_str(), "w")) {
      std::fputs(count.c_str(), out);
      std::fclose(out);
    }
    ::_exit(0);
  }
};

[[maybe_unused]] const bool kRunnerInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ChildEntryRunner());
  return true;
}();

}  // namespace

// With no kill number set, atoi reads an empty string as 0 and the store only counts.
void InstallChildStore(const ChildContext& context) {
  auto store = SqlitePreferenceStore::Open(context.folder);
  if (!store) Fail("the store does not open: " + store.ErrorMessage());
  PlayerPrefs::Use(
      std::make_unique<CountedStore>(std::move(store).Value(), std::atoi(Variable(kKillVariable).c_str())));
}

// Returns true so that a registration can initialise a constant at namespace scope. A name used
// twice ends the process.
bool RegisterChildEntry(const char* name, ChildEntry entry) {
  if (!Entries().emplace(name, entry).second) Fail(std::string("two entries named ") + name);
  return true;
}

KilledChild::KilledChild(std::string_view entry, std::string_view argument, ChildOptions options)
    : scratch_(std::make_unique<TempFolder>()),
      deadline_(std::chrono::steady_clock::now() + options.timeout * kSlowdown) {
  if (scratch_->Path().empty()) return;
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view text(*variable);
    const std::string_view key = text.substr(0, text.find('='));
    // The temporary folder variables are set anew below, and a second copy would leave it open
    // which one is read. Dropping the child variables keeps a child's own orders from passing to a
    // child it starts.
    if (key == "TMPDIR" || key == "TEST_TMPDIR" || key.starts_with("TAPLINE_CHILD_")) continue;
    variables.emplace_back(text);
  }
  // The child's own temporary folder: what it leaves at its kill goes with this object.
  variables.push_back("TMPDIR=" + scratch_->Path().string());
  variables.push_back("TEST_TMPDIR=" + scratch_->Path().string());
  variables.push_back(std::string(kEntryVariable) + "=" + std::string(entry));
  variables.push_back(std::string(kArgumentVariable) + "=" + std::string(argument));
  variables.push_back(std::string(kFolderVariable) + "=" + options.folder.string());
  variables.push_back(std::string(kKillVariable) + "=" + std::to_string(options.killAfterCommit));
  std::vector<char*> envp;
  // Pointers are taken only once the list is complete, since growing the vector could move the
  // strings they point into.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  // The binary running now, even when a newer build has replaced its file meanwhile.
  std::string program = "/proc/self/exe";
  char* argv[] = {program.data(), nullptr};

  int pipeEnds[2];
  // Close-on-exec keeps both ends out of other programs the test starts: a write end left open
  // there would hide this child's death from the reader. The copy made by dup2 stays open in the
  // child.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kReportFd);
  // The child inherits the three standard descriptors and the report pipe, nothing above them.
  posix_spawn_file_actions_addclosefrom_np(&actions, kReportFd + 1);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // The parent's own write end is closed by now; while it was open, reading could never reach end
  // of file.
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    return;
  }
  pid_ = pid;
  reports_ = pipeEnds[0];
}

// A child still running is killed and reaped here, so neither a process nor a zombie outlives the
// object. Ended clears pid_, which keeps this from signalling a child already reaped.
KilledChild::~KilledChild() {
  if (pid_ > 0) (void)Kill();
  if (reports_ >= 0) ::close(reports_);
}

bool KilledChild::ReadWhole(void* report, size_t size) {
  if (reports_ < 0 || timedOut_) return false;
  auto* bytes = static_cast<char*>(report);
  size_t got = 0;
  // A read may return part of a report, say 1 byte of 4, so it goes on until the whole size is
  // there.
  while (got < size) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    pollfd wait{reports_, POLLIN, 0};
    // Clamped at 0 because poll takes a negative time-out as no limit at all.
    const int ready = ::poll(&wait, 1, static_cast<int>(std::max<int64_t>(0, left.count())));
    if (ready == 0) {
      // Stays set: later reads fail at once, and Ended reports the time-out however the child
      // ends.
      timedOut_ = true;
      return false;
    }
    if (ready < 0) return false;
    const ssize_t n = ::read(reports_, bytes + got, size - got);
    // Zero is end of file: the child closed the pipe or died, perhaps in the middle of a report.
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// Polls because waitpid has no time limit of its own. False means either a time-out, after which
// the child is killed and reaped, or a failed wait; timedOut_ tells which.
bool KilledChild::Reap(int& status) {
  for (;;) {
    const pid_t reaped = ::waitpid(pid_, &status, WNOHANG);
    if (reaped == pid_) return true;
    if (reaped < 0) return false;
    if (timedOut_ || std::chrono::steady_clock::now() >= deadline_) {
      timedOut_ = true;
      ::kill(pid_, SIGKILL);
      (void)::waitpid(pid_, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

::testing::AssertionResult KilledChild::Kill() {
  // A child that already exited stays a zombie until reaped, so its pid cannot belong to another
  // process yet. The signal then changes nothing, and EndedByKill reports the exit instead.
  if (pid_ > 0) ::kill(pid_, SIGKILL);
  return EndedByKill();
}

::testing::AssertionResult KilledChild::Ended(int& status) {
  if (pid_ <= 0) return ::testing::AssertionFailure() << "no child to end";
  const bool reaped = Reap(status);
  // Cleared whatever the outcome, since the system may give a reaped pid to another process.
  pid_ = -1;
  if (timedOut_) return ::testing::AssertionFailure() << "the child did not end within its timeout";
  if (!reaped) return ::testing::AssertionFailure() << "the child could not be reaped";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KilledChild::EndedByKill() {
  int status = 0;
  if (::testing::AssertionResult ended = Ended(status); !ended) return ended;
  if (!WIFSIGNALED(status))
    return ::testing::AssertionFailure() << "the child exited with " << WEXITSTATUS(status);
  if (WTERMSIG(status) != SIGKILL)
    return ::testing::AssertionFailure() << "signal " << WTERMSIG(status) << " ended the child";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KilledChild::Finished(int* commits) {
  int status = 0;
  if (::testing::AssertionResult ended = Ended(status); !ended) return ended;
  if (WIFSIGNALED(status))
    return ::testing::AssertionFailure() << "signal " << WTERMSIG(status) << " ended the child";
  if (WEXITSTATUS(status) != 0)
    return ::testing::AssertionFailure() << "the child exited with " << WEXITSTATUS(status);
  if (commits) {
    *commits = -1;
    // With no file, or no number in it, the count stays -1 and the check below fails the call.
    if (FILE* in = std::fopen((*scratch_ / kCommitsFile).c_str(), "r")) {
      if (std::fscanf(in, "%d", commits) != 1) *commits = -1;
      std::fclose(in);
    }
    if (*commits < 0) return ::testing::AssertionFailure() << "the child told no count of its commits";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KillAfterReports(std::string_view entry, const ChildOptions& options, int reports,
                                            std::mt19937& random, int32_t& last) {
  KilledChild killed(entry, {}, options);
  if (!killed.Started()) return ::testing::AssertionFailure() << "no child";
  bool reporting = true;
  for (int i = 0; i < reports && reporting; ++i) {
    int32_t report = 0;
    reporting = killed.Read(report);
    // Keeps the newest report read whole; if none arrived, the caller's value is unchanged.
    if (reporting) last = report;
  }
  // About half the runs wait up to 3 ms, so the kill lands at varying points of the work that
  // follows a report. The caller's generator decides, so the same seed repeats the same choices.
  if (random() % 2) ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
  // Called even when the reports stopped early, because its message tells how the child ended.
  const ::testing::AssertionResult ended = killed.Kill();
  if (!reporting) return ::testing::AssertionFailure() << "the child stopped: " << ended.message();
  return ended;
}

}  // namespace engine::testing

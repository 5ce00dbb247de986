#include "engine/services/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/services/main_thread_dispatcher.h"

extern char** environ;

namespace engine {

struct ChildProcess::Shared {
  mutable std::mutex mutex;
  std::optional<int> exitCode;
};

namespace {

using LineHandler = std::function<void(const std::string&)>;

// What a queued line costs beyond its text: the queue entry, the action and this record.
constexpr size_t kQueuedLineOverhead = 128;

// The lines of one program that wait for the main thread.
struct OutputBacklog {
  explicit OutputBacklog(std::string program) : program(std::move(program)) {}

  const std::string program;
  std::atomic<size_t> bytes{0};  // charged by the reader, released when a line is handled or dropped
  size_t dropped = 0;            // the reader thread's alone
};

// A line on its way to the main thread; its charge is released however the queue lets go of it.
struct QueuedLine {
  QueuedLine(std::shared_ptr<OutputBacklog> backlog, std::string text, size_t cost)
      : backlog(std::move(backlog)), text(std::move(text)), cost(cost) {}
  ~QueuedLine() { backlog->bytes -= cost; }
  QueuedLine(const QueuedLine&) = delete;
  QueuedLine& operator=(const QueuedLine&) = delete;

  std::shared_ptr<OutputBacklog> backlog;
  std::string text;
  size_t cost;
};

// Splits a stream into lines and hands each to the main thread, or drops it while the backlog is full.
class LineSplitter {
 public:
  LineSplitter(LineHandler handler, std::shared_ptr<OutputBacklog> backlog)
      : handler_(std::make_shared<const LineHandler>(std::move(handler))), backlog_(std::move(backlog)) {}

  void Feed(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == '\n' && afterCarriageReturn_) {
        afterCarriageReturn_ = false;
        continue;
      }
      afterCarriageReturn_ = c == '\r';
      if (c == '\n' || c == '\r') {
        Deliver();
        continue;
      }
      line_ += c;
      if (line_.size() == ChildProcess::kMaxLineBytes) Deliver();
    }
  }
  // The end of the stream: a last line without an end still counts.
  void Finish() {
    if (!line_.empty()) Deliver();
  }

 private:
  void Deliver() {
    const size_t cost = line_.size() + kQueuedLineOverhead;
    if (backlog_->bytes.load() + cost > ChildProcess::kMaxQueuedBytes) {
      if (backlog_->dropped++ == 0)
        Log::Warning("child process " + backlog_->program +
                     ": output comes faster than it is handled; lines are dropped until the queue drains");
    } else {
      backlog_->bytes += cost;
      auto queued = std::make_shared<const QueuedLine>(backlog_, std::move(line_), cost);
      MainThreadDispatcher::PostFromWorker("child process output",
                                           [handler = handler_, queued] { (*handler)(queued->text); });
    }
    line_.clear();
  }

  std::shared_ptr<const LineHandler> handler_;  // shared by the queued lines, not copied into each
  std::shared_ptr<OutputBacklog> backlog_;
  std::string line_;
  bool afterCarriageReturn_ = false;
};

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

void ChildProcess::ReadAndReap(pid_t pid, std::string program, std::array<int, 2> fds,
                               std::array<LineHandler, 2> handlers, std::function<void(int)> onExit,
                               std::shared_ptr<Shared> shared) {
  const auto backlog = std::make_shared<OutputBacklog>(std::move(program));
  std::array<std::optional<LineSplitter>, 2> splitters;
  std::array<pollfd, 2> polls{};
  for (size_t i = 0; i < 2; ++i) {
    if (fds[i] >= 0) splitters[i].emplace(handlers[i], backlog);
    polls[i] = {fds[i], POLLIN, 0};
  }
  std::array<char, 4096> buffer;
  while (polls[0].fd >= 0 || polls[1].fd >= 0) {
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t i = 0; i < 2; ++i) {
      if (polls[i].fd < 0 || polls[i].revents == 0) continue;
      const ssize_t n = ::read(polls[i].fd, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        splitters[i]->Feed(buffer.data(), static_cast<size_t>(n));
        continue;
      }
      splitters[i]->Finish();
      ::close(polls[i].fd);
      polls[i].fd = -1;  // poll skips negative descriptors
    }
  }
  for (const pollfd& p : polls) {
    if (p.fd >= 0) ::close(p.fd);
  }
  if (backlog->dropped > 0)
    Log::Warning("child process " + backlog->program + ": " + std::to_string(backlog->dropped) +
                 " output lines were dropped");
  // Wait without reaping first, then reap under the lock: Terminate must never signal a pid that was
  // reaped and may already name another process.
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  int code = -1;
  {
    std::lock_guard lock(shared->mutex);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    code = ExitCodeOf(status);
    shared->exitCode = code;
  }
  if (onExit) MainThreadDispatcher::PostFromWorker("child process exit", [onExit, code] { onExit(code); });
}

namespace {

// Owns the spawn attributes and file actions for the length of one start.
class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

Error SystemError(const std::string& what, int error) {
  return Error{what + ": " + std::strerror(error)};
}

}  // namespace

Result<std::unique_ptr<ChildProcess>> ChildProcess::Start(ChildProcessOptions options) {
  if (options.argv.empty()) return Error{"child process: no program given"};
  for (const std::string& argument : options.argv) {
    if (argument.find('\0') != std::string::npos) return Error{"child process: an argument holds a NUL byte"};
  }
  const std::string program = options.argv[0];

  // Read ends [0] and write ends [1] of the stdout and stderr pipes; -1 for a stream sent to /dev/null.
  std::array<std::array<int, 2>, 2> pipes{{{-1, -1}, {-1, -1}}};
  auto closeAll = [&pipes] {
    for (auto& pipe : pipes) {
      for (int& fd : pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
      }
    }
  };
  const std::array<const LineHandler*, 2> handlers{&options.onStdoutLine, &options.onStderrLine};
  for (size_t i = 0; i < 2; ++i) {
    if (*handlers[i] && ::pipe2(pipes[i].data(), O_CLOEXEC) != 0) {
      const int error = errno;
      closeAll();
      return SystemError("child process: cannot make a pipe", error);
    }
  }

  SpawnSetup setup;
  ::posix_spawn_file_actions_addopen(&setup.actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  for (size_t i = 0; i < 2; ++i) {
    const int target = i == 0 ? STDOUT_FILENO : STDERR_FILENO;
    if (pipes[i][1] >= 0) {
      ::posix_spawn_file_actions_adddup2(&setup.actions_, pipes[i][1], target);
    } else {
      ::posix_spawn_file_actions_addopen(&setup.actions_, target, "/dev/null", O_WRONLY, 0);
    }
  }
  // Descriptors of ours that lack close-on-exec (a database, a socket) must not leak into the program.
  ::posix_spawn_file_actions_addclosefrom_np(&setup.actions_, STDERR_FILENO + 1);
  if (!options.workingDirectory.empty()) {
    ::posix_spawn_file_actions_addchdir_np(&setup.actions_, options.workingDirectory.c_str());
  }
  sigset_t signals;
  sigemptyset(&signals);
  ::posix_spawnattr_setsigmask(&setup.attributes_, &signals);
  sigfillset(&signals);
  ::posix_spawnattr_setsigdefault(&setup.attributes_, &signals);
  ::posix_spawnattr_setflags(&setup.attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (std::string& argument : options.argv) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int spawned =
      ::posix_spawnp(&pid, program.c_str(), &setup.actions_, &setup.attributes_, argv.data(), environ);
  for (auto& pipe : pipes) {
    if (pipe[1] >= 0) ::close(pipe[1]);
    pipe[1] = -1;
  }
  if (spawned != 0) {
    closeAll();
    return SystemError("child process: cannot start " + program, spawned);
  }

  MainThreadDispatcher::Attach();
  auto shared = std::make_shared<Shared>();
  std::thread reader;
  try {
    reader = std::thread(
        ReadAndReap, pid, program, std::array<int, 2>{pipes[0][0], pipes[1][0]},
        std::array<LineHandler, 2>{std::move(options.onStdoutLine), std::move(options.onStderrLine)},
        std::move(options.onExit), shared);
  } catch (const std::system_error& e) {
    // Without a reader nobody would reap it.
    closeAll();
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return Error{std::string("child process: cannot start its reader: ") + e.what()};
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid, std::move(shared), std::move(reader)));
}

ChildProcess::ChildProcess(pid_t pid, std::shared_ptr<Shared> shared, std::thread reader)
    : pid_(pid), shared_(std::move(shared)), reader_(std::move(reader)) {}

ChildProcess::~ChildProcess() {
  if (reader_.joinable()) reader_.detach();
}

int ChildProcess::Wait() {
  if (reader_.joinable()) reader_.join();
  return ExitCode().value_or(-1);
}

bool ChildProcess::HasExited() const {
  return ExitCode().has_value();
}

std::optional<int> ChildProcess::ExitCode() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->exitCode;
}

void ChildProcess::Terminate() {
  // Once reaped, the pid may belong to another process: only signal one we have not reaped.
  std::lock_guard lock(shared_->mutex);
  if (!shared_->exitCode) ::kill(pid_, SIGTERM);
}

}  // namespace engine

#pragma once

#include <sys/types.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/result.h"

namespace engine {

struct ChildProcessOptions {
  // argv[0] names the program (searched on PATH when it has no '/'). Every element reaches the program as
  // one argument, byte for byte: no shell ever sees them.
  std::vector<std::string> argv{};
  // Empty: this process's working folder.
  std::filesystem::path workingDirectory{};
  // Each line the program writes, without its end ("\n", "\r" or "\r\n"), on the main thread at a later
  // frame. A stream without a handler goes to /dev/null. Lines that would overfill the queue to the main
  // thread are dropped (see ChildProcess::kMaxQueuedBytes).
  std::function<void(const std::string& line)> onStderrLine{};
  std::function<void(const std::string& line)> onStdoutLine{};
  // On the main thread at a later frame, after the program's last line.
  std::function<void(int exitCode)> onExit{};
};

// A program run for the developer tools (ffmpeg and the like) and the desktop stand-ins. It starts with
// its standard input on /dev/null, no descriptor of ours but the output pipes, and the default signal
// dispositions. A reader thread takes its output and reaps it, so it never lingers as a zombie, even when
// this handle is dropped while it runs.
class ChildProcess {
 public:
  // A longer line is delivered in chunks of this size, so a program cannot grow our memory without bound.
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  // The most that lines of both streams (with a small charge per line) may take while they wait for the
  // main thread. Beyond it the reader drops lines until the queue drains, with a logged notice when
  // dropping starts and a count when the program ends, so a flooding program cannot exhaust our memory.
  static constexpr size_t kMaxQueuedBytes = 1 << 20;

  // An error when argv is empty or holds a NUL byte, or the program or working folder cannot be used.
  static Result<std::unique_ptr<ChildProcess>> Start(ChildProcessOptions options);

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A program still running goes on alone.
  ~ChildProcess();

  pid_t Pid() const { return pid_; }
  // Blocks until the program has ended and its output is read. The exit code, or 128 + the signal's number
  // when a signal ended it. Lines and onExit still arrive at the next frame.
  int Wait();
  bool HasExited() const;
  std::optional<int> ExitCode() const;
  // Asks the program to end (SIGTERM).
  void Terminate();

 private:
  struct Shared;
  using LineHandler = std::function<void(const std::string& line)>;

  ChildProcess(pid_t pid, std::shared_ptr<Shared> shared, std::thread reader);
  // The reader thread: reads both pipes (-1: none) to their end, then reaps the program.
  static void ReadAndReap(pid_t pid, std::string program, std::array<int, 2> fds,
                          std::array<LineHandler, 2> handlers, std::function<void(int)> onExit,
                          std::shared_ptr<Shared> shared);

  pid_t pid_;
  std::shared_ptr<Shared> shared_;
  std::thread reader_;
};

}  // namespace engine

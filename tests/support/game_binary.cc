/*
 * Runs the built game as a child process, gathers what it prints through one pipe and turns its
 * wait status into an exit code.
 */
#include "tests/support/game_binary.h"

#include <sys/wait.h>
#include <unistd.h>

#include "tapline_test_paths.h"

namespace tapline::testing {

GameRun RunGameBinary(const std::vector<std::string>& args, std::optional<rlim_t> maxFiles) {
  // Built before the fork, so the child allocates nothing between fork and exec.
  std::vector<char*> argv{const_cast<char*>(TAPLINE_APP_BINARY)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  GameRun run;
  int output[2];
  if (::pipe(output) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    ::close_range(3, ~0u, 0);
    if (maxFiles) {
      const rlimit limit{*maxFiles, *maxFiles};
      // 126 tells a refused limit from a failed exec, which gives 127.
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
    }
    ::execv(TAPLINE_APP_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(output[1]);
  char buffer[4096];
  // Reading to the end before waiting keeps a child with much output from blocking on a full pipe.
  for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  ::close(output[0]);
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace tapline::testing

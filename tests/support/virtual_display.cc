#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace engine::testing {

VirtualDisplay::VirtualDisplay(const std::string& xvfbPath) {
  int ready[2];
  if (xvfbPath.empty() || pipe(ready) != 0) return;
  const std::string fd = std::to_string(ready[1]);
  // -noreset: a desktop's server never starts afresh between programs (its window manager stays
  // connected), and a server that does so once its last client goes would charge that to the next.
  std::vector<std::string> args = {xvfbPath,       "-displayfd", fd,    "-screen", "0",
                                   "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawn(&server_, argv[0], &actions, nullptr, argv.data(), environ) != 0) server_ = 0;
  posix_spawn_file_actions_destroy(&actions);
  close(ready[1]);
  // The server writes its display number once it takes connections.
  std::string number;
  char c = 0;
  while (server_ && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (!number.empty()) display_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (!server_) return;
  // A stop request can be lost: once, under the full test load, the server went on waiting for clients
  // with no signal pending, and a second request ended it. So it is asked again every 100 ms, and
  // killed after 5 s.
  constexpr int kTries = 50;
  for (int tries = 0; tries < kTries; ++tries) {
    kill(server_, SIGTERM);
    for (int waited = 0; waited < 10; ++waited) {
      if (waitpid(server_, nullptr, WNOHANG) == server_) return;
      usleep(10'000);
    }
  }
  kill(server_, SIGKILL);
  waitpid(server_, nullptr, 0);
}

}  // namespace engine::testing

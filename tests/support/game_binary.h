#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace tapline::testing {

struct GameRun {
  int exitCode = -1;   // -1 when it did not end by itself
  std::string output;  // stdout and stderr together
};

// Runs the built game binary with `args` and waits for it. The child starts with only the standard three
// descriptors open, so a limit on them does not depend on the tests; `maxFiles` sets that limit.
GameRun RunGameBinary(const std::vector<std::string>& args, std::optional<rlim_t> maxFiles = std::nullopt);

}  // namespace tapline::testing

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>

namespace engine::testing {

// Runs `child` in a forked process, where it reports each step it finishes as an int32 written to the
// pipe end it is given, and never returns. Reads `reports` of its reports (the last into `last`, unchanged
// when none), half of the times waits up to 3 ms more, and kills it with SIGKILL. Fails when the child
// stops reporting or ends by itself.
::testing::AssertionResult KillAfterReports(const std::function<void(int reportTo)>& child, int reports,
                                            std::mt19937& random, int32_t& last);

}  // namespace engine::testing

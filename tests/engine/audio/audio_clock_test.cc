// The song clock against what the virtual device plays over a three-minute song, frame by frame, with
// callbacks on time and jittered as sound servers with small and large buffers deliver them.

#include "engine/audio/audio_clock.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/clock_errors.h"

namespace engine {
namespace {

struct JitterCase {
  const char* name;
  double jitterSeconds;
  uint32_t seed;
  double maxErrorMs;
};

class AudioClockJitter : public ::testing::TestWithParam<JitterCase> {};

TEST_P(AudioClockJitter, StaysWithinItsErrorAndNeverGoesBackOverAWholeSong) {
  const JitterCase& c = GetParam();
  const testing::ClockErrors errors = testing::MeasureClockErrors(c.jitterSeconds, 180, c.seed);
  ASSERT_GT(errors.frames, 3000);
  EXPECT_FALSE(errors.wentBack);
  EXPECT_LE(errors.maxMs, c.maxErrorMs)
      << errors.framesOverOneMs << " frames over 1 ms, mean " << errors.meanMs << " ms";
}

INSTANTIATE_TEST_SUITE_P(Callbacks, AudioClockJitter,
                         ::testing::Values(JitterCase{"OnTime", 0, 1, 0.013},
                                           JitterCase{"Within3ms", 0.003, 2, 0.58},
                                           JitterCase{"Within9ms", 0.009, 3, 1.0},
                                           JitterCase{"Within9msOtherSeed", 0.009, 4, 1.0},
                                           JitterCase{"Within9msThirdSeed", 0.009, 5, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A callback held up once (a scheduling hiccup short of a stall) is left out of the estimate.
TEST(AudioClock, OneStrayCallbackDoesNotMoveTheEstimate) {
  constexpr int kRate = 48000;
  constexpr int kBlock = 1024;
  AudioClock clock;
  clock.Configure(kRate, kBlock, 2 * kBlock);
  int64_t consumed = 0;
  auto callback = [&](int index, double lateSeconds) {
    consumed += kBlock;
    clock.Observe(static_cast<double>(index) * kBlock / kRate + lateSeconds, consumed);
  };
  for (int i = 1; i <= 200; ++i) callback(i, i % 2 ? 0.002 : -0.002);
  const double at = 200.5 * kBlock / kRate;
  const double settled = *clock.HeardAt(at);
  callback(201, 0.009);
  EXPECT_NEAR(*clock.HeardAt(at), settled, 0.05 * kRate / 1000);
}

}  // namespace
}  // namespace engine

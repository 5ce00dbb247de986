// The song clock against what the virtual device plays over a three-minute song, frame by frame, with
// callbacks on time and jittered as sound servers with small and large buffers deliver them.

#include "engine/audio/audio_clock.h"

#include <gtest/gtest.h>

#include <string>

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

// A callback held up once (a scheduling hiccup short of a stall) does not move the estimate: a little late,
// it is trimmed off the band; far off, it is set aside, and dropped when the next one is on time.
class AudioClockStray : public ::testing::TestWithParam<double> {};

TEST_P(AudioClockStray, OneLateCallbackDoesNotMoveTheEstimate) {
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
  auto heardBefore = [&](int index) { return *clock.HeardAt((index - 0.5) * kBlock / kRate); };
  const double settled = heardBefore(201);
  callback(201, GetParam());
  EXPECT_NEAR(heardBefore(201), settled, 0.05 * kRate / 1000);
  callback(202, 0);
  EXPECT_NEAR(heardBefore(203), settled + 2 * kBlock, 0.05 * kRate / 1000);
}

INSTANTIATE_TEST_SUITE_P(Late, AudioClockStray, ::testing::Values(0.009, 0.030));

}  // namespace
}  // namespace engine

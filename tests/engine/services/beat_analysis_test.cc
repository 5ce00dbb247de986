/*
 * Feeds synthetic audio with bursts at known times to the beat analyzer and checks how many onsets
 * it finds and where. One helper makes the sound, so a test just names the hit times. Silence, a
 * steady hum, invalid arguments and broken samples check that nothing is counted where there is no
 * burst.
 */
#include "engine/services/beat_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;

// Stereo audio of `seconds` with a quiet hum and a short loud burst at each of `hits` (seconds).
std::vector<float> Clicks(float seconds, const std::vector<float>& hits) {
  // The samples are interleaved, left then right, so the buffer is twice the frame count and both
  // channels get the same value.
  const size_t frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> samples(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const float hum = 0.01f * std::sin(2 * 3.14159265f * 110 * static_cast<float>(i) / kRate);
    samples[2 * i] = samples[2 * i + 1] = hum;
  }
  for (float hit : hits) {
    const size_t start = static_cast<size_t>(hit * kRate);
    // A burst lasts 44100 / 50 = 882 frames, or 20 ms, fading from full level towards 0. A hit at
    // 0.5 s covers frames 22050 to 22931. The minimum stops a burst near the end from writing past
    // the buffer.
    for (size_t i = start; i < std::min(frames, start + kRate / 50); ++i) {
      const float decay = 1 - static_cast<float>(i - start) / (kRate / 50);
      const float tone = 0.8f * decay * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / kRate);
      samples[2 * i] += tone;
      samples[2 * i + 1] += tone;
    }
  }
  return samples;
}

TEST(ServicesBeatAnalyzerTest, CountsEachBurstOnceNearItsTime) {
  // The hit at 2.25 s sits 0.25 s from its neighbours, half the usual gap, so close bursts must
  // still count separately.
  const std::vector<float> hits = {0.5f, 1.0f, 1.5f, 2.0f, 2.25f, 2.5f, 3.0f, 3.5f};
  const BeatAnalysisResult result = BeatAnalyzer::Analyze(Clicks(4, hits), 2, kRate);
  EXPECT_TRUE(result.IsDone());
  ASSERT_EQ(result.OnsetCount(), static_cast<int>(hits.size()));
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(result.onsetTimes[i], hits[i], 0.03) << i;
  }
}

TEST(ServicesBeatAnalyzerTest, StartsAtTheInitialTimeAndReportsClipTimes) {
  // Starts 2 s in, so the hits at 0.5 and 1.5 are skipped. The next is reported as 2.5, its time
  // in the clip, not 0.5 after the start.
  const BeatAnalysisResult result =
      BeatAnalyzer::Analyze(Clicks(4, {0.5f, 1.5f, 2.5f, 3.5f}), 2, kRate, 2.0f);
  ASSERT_EQ(result.OnsetCount(), 2);
  EXPECT_NEAR(result.onsetTimes[0], 2.5, 0.03);
}

TEST(ServicesBeatAnalyzerTest, SilenceHumAndBadInputGiveNoOnsets) {
  EXPECT_EQ(BeatAnalyzer::Analyze(std::vector<float>(kRate * 2, 0.0f), 2, kRate).OnsetCount(), 0);
  EXPECT_EQ(BeatAnalyzer::Analyze(Clicks(2, {}), 2, kRate).OnsetCount(), 0);
  const std::vector<float> clicks = Clicks(1, {0.5f});
  // In turn: no channels, a sample rate of 0, and a start at 10 s in a clip of 1 s. Each gives an
  // empty result.
  EXPECT_EQ(BeatAnalyzer::Analyze(clicks, 0, kRate).OnsetCount(), 0);
  EXPECT_EQ(BeatAnalyzer::Analyze(clicks, 2, 0).OnsetCount(), 0);
  EXPECT_EQ(BeatAnalyzer::Analyze(clicks, 2, kRate, 10).OnsetCount(), 0);
  EXPECT_TRUE(BeatAnalyzer::Analyze({}, 2, kRate).IsDone());
  std::vector<float> broken = clicks;
  // Because 7 is odd, the NaN samples fall on both channels in turn. The single burst must still
  // be counted exactly once.
  for (size_t i = 0; i < broken.size(); i += 7) broken[i] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(BeatAnalyzer::Analyze(broken, 2, kRate).OnsetCount(), 1);
}

}  // namespace
}  // namespace engine

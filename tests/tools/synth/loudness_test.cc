// The loudness meter against signals of known loudness and peak.
#include "tools/synth/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tapline::synth {
namespace {

constexpr int kRate = 44100;

// `seconds` of a sine of `hz` at `amplitude` on both channels, starting at `phase` (radians).
std::vector<float> Sine(double hz, double amplitude, double seconds, double phase = 0) {
  std::vector<float> stereo(static_cast<size_t>(seconds * kRate) * 2);
  for (size_t i = 0; i < stereo.size() / 2; ++i)
    stereo[2 * i] = stereo[2 * i + 1] =
        static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate + phase));
  return stereo;
}

TEST(LoudnessTest, AOneKilohertzSineReadsItsLevelAndQuietPartsAreGatedOut) {
  // Full scale on both channels reads 0 LUFS; 20 dB down reads -20.
  EXPECT_NEAR(IntegratedLoudness(Sine(1000, 1.0, 5), kRate), 0, 0.1);
  EXPECT_NEAR(IntegratedLoudness(Sine(1000, 0.1, 5), kRate), -20, 0.1);
  // The same tone with as long a stretch 30 dB down: the relative gate leaves the quiet stretch out.
  std::vector<float> both = Sine(1000, 0.1, 5);
  const std::vector<float> quiet = Sine(1000, 0.1 * std::pow(10, -30.0 / 20), 5);
  both.insert(both.end(), quiet.begin(), quiet.end());
  EXPECT_NEAR(IntegratedLoudness(both, kRate), -20, 0.2);
  EXPECT_EQ(IntegratedLoudness(std::vector<float>(kRate * 2, 0.0f), kRate), -70) << "silence";
  // K-weighting: low bass counts for less than the same level at 1 kHz.
  EXPECT_LT(IntegratedLoudness(Sine(40, 0.1, 5), kRate), -22);
}

TEST(LoudnessTest, TheTruePeakFindsThePeakBetweenSamples) {
  // A quarter of the rate at 45 degrees: every sample sits at 0.707 of the sine's peak of 0.5.
  const std::vector<float> between = Sine(kRate / 4.0, 0.5, 1, std::numbers::pi / 4);
  EXPECT_NEAR(TruePeakDb(between), 20 * std::log10(0.5), 0.3);
  std::vector<float> click(2000, 0.0f);
  click[1000] = -0.25f;
  EXPECT_NEAR(TruePeakDb(click), 20 * std::log10(0.25), 0.01) << "a lone sample is its own peak";
}

}  // namespace
}  // namespace tapline::synth

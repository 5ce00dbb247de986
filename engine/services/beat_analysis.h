#pragma once

#include <span>
#include <vector>

namespace engine {

struct BeatAnalysisResult {
  std::vector<float> onsetTimes;  // seconds from the clip's start, rising
  bool done = false;

  bool IsDone() const { return done; }
  int OnsetCount() const { return static_cast<int>(onsetTimes.size()); }
};

// Finds note onsets in audio with an energy-flux detector: the rise of short-time energy from one frame to
// the next, taken as an onset where it peaks above an adaptive threshold (a multiple of its local mean).
// Runs at once, so results are always done.
class BeatAnalyzer {
 public:
  static constexpr int kFrameSize = 1024;
  static constexpr int kHopSize = 512;
  static constexpr int kThresholdRadius = 8;  // frames on each side in the local mean
  static constexpr float kThresholdFactor = 1.5f;
  static constexpr float kMinEnergyRise = 1e-5f;  // mean square; ignores noise in near-silence
  static constexpr float kMinOnsetGapSeconds = 0.1f;

  // `samples` are interleaved frames of `channels` at `sampleRate`; the analysis starts `initialSeconds`
  // into them. Bad formats (no channels, no rate) give no onsets; NaN samples count as silence.
  static BeatAnalysisResult Analyze(std::span<const float> samples, int channels, int sampleRate,
                                    float initialSeconds = 0);
};

}  // namespace engine

/*
 * Finds onset times in interleaved samples by looking for sudden rises in loudness. Analyze mixes
 * the channels, takes the mean square of windows kHopSize frames apart, keeps only the rises
 * between neighbours, and picks the peaks that stand out from their surroundings. Times count from
 * the start of the samples, not from `initialSeconds`.
 */
#include "engine/services/beat_analysis.h"

#include <algorithm>
#include <cmath>

namespace engine {

BeatAnalysisResult BeatAnalyzer::Analyze(std::span<const float> samples, int channels, int sampleRate,
                                         float initialSeconds) {
  BeatAnalysisResult result;
  // Set before the early returns, so unusable or too short input also counts as finished, with no
  // onsets.
  result.done = true;
  if (channels <= 0 || sampleRate <= 0) return result;

  const size_t frames = samples.size() / static_cast<size_t>(channels);
  const double start =
      std::isfinite(initialSeconds) ? std::max(0.0, static_cast<double>(initialSeconds)) : 0.0;
  const size_t first = std::min(frames, static_cast<size_t>(start * sampleRate));
  if (frames - first < static_cast<size_t>(kFrameSize)) return result;

  // Mean square of the channel mix over each analysis window.
  std::vector<float> energy;
  for (size_t at = first; at + kFrameSize <= frames; at += kHopSize) {
    double sum = 0;
    for (size_t i = at; i < at + kFrameSize; ++i) {
      double mix = 0;
      for (int c = 0; c < channels; ++c) {
        const float s = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        // A NaN or infinite sample counts as silence; added in, it would spoil the whole window's
        // sum.
        if (std::isfinite(s)) mix += s;
      }
      mix /= channels;
      sum += mix * mix;
    }
    energy.push_back(static_cast<float>(sum / kFrameSize));
  }

  std::vector<float> flux(energy.size(), 0.0f);
  // A fall in energy becomes 0, and the first window stays 0 because it has nothing before it.
  for (size_t n = 1; n < energy.size(); ++n) flux[n] = std::max(0.0f, energy[n] - energy[n - 1]);

  const int count = static_cast<int>(flux.size());
  double lastOnset = -1e9;
  for (int n = 1; n < count; ++n) {
    const int from = std::max(0, n - kThresholdRadius);
    const int to = std::min(count - 1, n + kThresholdRadius);
    double mean = 0;
    for (int k = from; k <= to; ++k) mean += flux[static_cast<size_t>(k)];
    // The range is cut short at both ends of the data, so the divisor is the number of windows
    // really added, the peak itself included.
    mean /= (to - from + 1);
    const float f = flux[static_cast<size_t>(n)];
    // Using >= on the left and > on the right reports a plateau once, at its end: in 0, 3, 3, 1
    // only the second 3 is a peak.
    const bool peak =
        f >= flux[static_cast<size_t>(n - 1)] && (n + 1 == count || f > flux[static_cast<size_t>(n + 1)]);
    if (!peak || f < kMinEnergyRise || f <= kThresholdFactor * mean) continue;
    const double time = static_cast<double>(first + static_cast<size_t>(n) * kHopSize) / sampleRate;
    // The gap is measured from the last accepted onset, since a rejected peak does not move
    // `lastOnset`.
    if (time - lastOnset < kMinOnsetGapSeconds) continue;
    lastOnset = time;
    result.onsetTimes.push_back(static_cast<float>(time));
  }
  return result;
}

}  // namespace engine

#include "tools/synth/mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/synth/loudness.h"
#include "tools/synth/synth.h"

namespace tapline::synth {
namespace {

double DbGain(double db) {
  return std::pow(10.0, db / 20);
}

void Scale(std::vector<float>& samples, double gain) {
  for (float& sample : samples) sample = static_cast<float>(sample * gain);
}

std::vector<float> Sum(const std::vector<float>& a, const std::vector<float>& b) {
  std::vector<float> sum(a);
  for (size_t i = 0; i < sum.size() && i < b.size(); ++i) sum[i] += b[i];
  return sum;
}

// The gain per frame that keeps `stereo` at or under `ceiling` (linear, on the samples): each frame's need
// held over a 3 ms look-ahead either side, released over 80 ms, then averaged over the look-ahead so it
// never steps. Averaging values each at or under a frame's need keeps the frame under it.
std::vector<float> LimitGain(const std::vector<float>& stereo, double ceiling) {
  const size_t frames = stereo.size() / 2, reach = static_cast<size_t>(0.003 * kRate);
  std::vector<float> need(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double peak = std::max(std::abs(stereo[2 * i]), std::abs(stereo[2 * i + 1]));
    need[i] = static_cast<float>(peak > ceiling ? ceiling / peak : 1.0);
  }
  // The lowest need within `reach` frames either side (a monotonic queue).
  std::vector<float> held(frames);
  std::deque<size_t> lows;
  for (size_t i = 0; i < frames + reach; ++i) {
    if (i < frames) {
      while (!lows.empty() && need[lows.back()] >= need[i]) lows.pop_back();
      lows.push_back(i);
    }
    if (i < reach) continue;
    const size_t at = i - reach;
    while (lows.front() + 2 * reach < i) lows.pop_front();
    held[at] = need[lows.front()];
  }
  const double release = 1 - std::exp(-1.0 / (0.08 * kRate));
  for (size_t i = 1; i < frames; ++i)
    held[i] = std::min(held[i], static_cast<float>(held[i - 1] + (1 - held[i - 1]) * release));
  std::vector<double> prefix(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + held[i];
  std::vector<float> gain(frames);
  const size_t half = reach / 2;
  for (size_t i = 0; i < frames; ++i) {
    const size_t from = i > half ? i - half : 0, to = std::min(frames, i + half + 1);
    gain[i] = static_cast<float>((prefix[to] - prefix[from]) / static_cast<double>(to - from));
  }
  return gain;
}

}  // namespace

void MasterPair(std::vector<float>& inst, std::vector<float>& voices, const MasteringTarget& target) {
  // The limiter takes some loudness off, and more off one track than the other, so both gains are set
  // again on what it leaves until they settle.
  const double voiceLevel = IntegratedLoudness(voices, kRate), instLevel = IntegratedLoudness(inst, kRate);
  double voiceGain = DbGain(instLevel - target.voiceBelow - voiceLevel);
  // The limiter works on sample peaks; a little under the ceiling leaves room for the peaks between them.
  const double ceiling = DbGain(target.ceiling - 0.5);
  std::vector<float> scaledVoices = voices;
  Scale(scaledVoices, voiceGain);
  double gain = DbGain(target.loudness - IntegratedLoudness(Sum(inst, scaledVoices), kRate));
  std::vector<float> limitedInst, limitedVoices;
  for (int pass = 0; pass < 6; ++pass) {
    limitedInst = inst;
    limitedVoices = voices;
    Scale(limitedInst, gain);
    Scale(limitedVoices, gain * voiceGain);
    const std::vector<float> limit = LimitGain(Sum(limitedInst, limitedVoices), ceiling);
    for (size_t i = 0; i < limit.size(); ++i)
      for (size_t c = 0; c < 2; ++c) {
        limitedInst[2 * i + c] *= limit[i];
        limitedVoices[2 * i + c] *= limit[i];
      }
    const double missing = target.loudness - IntegratedLoudness(Sum(limitedInst, limitedVoices), kRate);
    const double voiceOff =
        IntegratedLoudness(limitedInst, kRate) - target.voiceBelow - IntegratedLoudness(limitedVoices, kRate);
    if (std::abs(missing) < 0.05 && std::abs(voiceOff) < 0.05) break;
    gain *= DbGain(missing);
    voiceGain *= DbGain(voiceOff);
  }
  inst = std::move(limitedInst);
  voices = std::move(limitedVoices);
}

}  // namespace tapline::synth

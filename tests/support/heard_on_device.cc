/*
 * Checks by correlation whether a virtual device played a clip at the expected moment. Expected
 * builds the reference signal from the clip, and HeardOnDevice slides it over the capture and
 * keeps the best fit. Positions are counted in frames at the clip's rate, and the capture is read
 * as two interleaved channels.
 */
#include "tests/support/heard_on_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/time.h"

namespace engine::testing {

namespace {

// The clip's first channel from `clipSecond` on at `pitch`, `window` frames at its own rate; empty when
// the clip does not reach that far.
std::vector<double> Expected(const AudioClip& clip, double clipSecond, int window, double pitch) {
  const int rate = clip.Frequency(), channels = clip.Channels();
  const double first = clipSecond * rate;
  // With first = 10.5, a window of 4 and pitch 1, from is 10, last is 3 and frames is 5: clip
  // frames 10 to 14 are read, and the first value lies halfway between frames 10 and 11.
  const int from = static_cast<int>(std::floor(first));
  // The frames read, the last one's right neighbour included while the clip has it.
  const int last = static_cast<int>(std::floor(first - from + (window - 1) * pitch));
  const int frames = std::min(last + 2, clip.Samples() - from);
  if (from < 0 || last >= frames) return {};
  std::vector<float> data(static_cast<size_t>(frames) * channels);
  if (!clip.GetData(data, from)) return {};
  std::vector<double> expected(static_cast<size_t>(window));
  for (int i = 0; i < window; ++i) {
    const double at = first - from + i * pitch;
    const auto below = static_cast<size_t>(at);
    const double part = at - static_cast<double>(below);
    const double a = data[below * channels];
    // At the clip's end the last frame has no right neighbour and stands in for it.
    const double b = below + 1 < static_cast<size_t>(frames) ? data[(below + 1) * channels] : a;
    expected[static_cast<size_t>(i)] = a + (b - a) * part;
  }
  return expected;
}

}  // namespace

Heard HeardOnDevice(const VirtualAudioDevice& device, const AudioClip& clip, double heardAt,
                    double clipSecond, double seconds, double pitch) {
  const int rate = clip.Frequency(), window = static_cast<int>(rate * seconds), slack = rate / 40;
  const std::vector<double> expected = Expected(clip, clipSecond, window, pitch);
  if (expected.empty()) return {};
  const std::vector<float>& captured = device.Captured();
  const double now = Time::State().unscaledTime;
  // Counts back from the sample heard now. With now 10, heardAt 9, clipSecond 0.25 and pitch 1,
  // the window begins 0.75 s ago, which is 36000 frames at 48000 Hz.
  const auto at = static_cast<int64_t>(device.HeardSample() - (now - heardAt - clipSecond / pitch) * rate) -
                  device.CaptureStart();
  Heard best;
  for (int64_t shift = -slack; shift <= slack; ++shift) {
    const int64_t first = at + shift;
    // Skips shifts whose window is not wholly captured; if that is all of them, the match stays 0.
    if (first < 0 || 2 * (first + window) > static_cast<int64_t>(captured.size())) continue;
    double both = 0, ours = 0, theirs = 0;
    for (int i = 0; i < window; ++i) {
      const double e = expected[static_cast<size_t>(i)];
      const double c = captured[static_cast<size_t>(2 * (first + i))];
      both += e * c;
      ours += e * e;
      theirs += c * c;
    }
    // Dividing by both energies cancels the volume, which is why rms is reported apart. Silence on
    // either side counts as 0 instead of dividing by zero.
    const double match = ours > 0 && theirs > 0 ? both / std::sqrt(ours * theirs) : 0;
    if (match > best.match) best = {match, static_cast<float>(std::sqrt(theirs / window))};
  }
  return best;
}

}  // namespace engine::testing

#include "tests/support/heard_on_device.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/time.h"

namespace engine::testing {

Heard HeardOnDevice(const VirtualAudioDevice& device, const AudioClip& clip, double heardAt,
                    double clipSecond, double seconds) {
  const int rate = clip.Frequency(), window = static_cast<int>(rate * seconds), slack = rate / 40;
  std::vector<float> expected(static_cast<size_t>(window) * clip.Channels());
  if (!clip.GetData(expected, static_cast<int>(clipSecond * rate))) return {};
  const std::vector<float>& captured = device.Captured();
  const double now = Time::State().unscaledTime;
  const auto at = static_cast<int64_t>(device.HeardSample() - (now - heardAt - clipSecond) * rate) -
                  device.CaptureStart();
  Heard best;
  for (int64_t shift = -slack; shift <= slack; ++shift) {
    const int64_t first = at + shift;
    if (first < 0 || 2 * (first + window) > static_cast<int64_t>(captured.size())) continue;
    double both = 0, ours = 0, theirs = 0;
    for (int i = 0; i < window; ++i) {
      const double e = expected[static_cast<size_t>(i * clip.Channels())];
      const double c = captured[static_cast<size_t>(2 * (first + i))];
      both += e * c;
      ours += e * e;
      theirs += c * c;
    }
    const double match = ours > 0 && theirs > 0 ? both / std::sqrt(ours * theirs) : 0;
    if (match > best.match) best = {match, static_cast<float>(std::sqrt(theirs / window))};
  }
  return best;
}

}  // namespace engine::testing

#include "engine/audio/audio_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioClock::Configure(int sampleRate, int blockFrames, int latencyFrames) {
  rate_ = sampleRate;
  blockFrames_ = blockFrames;
  latencyFrames_ = latencyFrames;
  observations_ = 0;
  offset_ = 0;
}

void AudioClock::Observe(double deviceTime, int64_t consumedFrames) {
  const double offset = static_cast<double>(consumedFrames) - deviceTime * rate_;
  // Beyond normal jitter: the timeline itself moved (a stall, a new device); start over from here.
  const double resync = std::max(blockFrames_ * 0.5, rate_ * 0.010);
  if (observations_ > 0 && std::abs(offset - offset_) > resync) observations_ = 0;
  observations_ = std::min(observations_ + 1, kAveragedCallbacks);
  offset_ += (offset - offset_) / observations_;
  lastConsumed_ = consumedFrames;
}

std::optional<double> AudioClock::HeardAt(double deviceTime) const {
  if (observations_ == 0) return std::nullopt;
  const double taken = std::min(deviceTime * rate_ + offset_, lastConsumed_ + blockFrames_ * 1.5);
  return taken - latencyFrames_;
}

}  // namespace engine

/*
 * Turns jittery callback times into a steady estimate of the sample being heard. Observe makes an
 * offset of each callback, sets far-off ones aside and passes the rest to Add, which keeps a ring
 * in arrival order beside a sorted copy and refreshes offset_. HeardAt applies that offset to a
 * time.
 */
#include "engine/audio/audio_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioClock::Configure(int sampleRate, int blockFrames, int latencyFrames) {
  rate_ = sampleRate;
  blockFrames_ = blockFrames;
  latencyFrames_ = latencyFrames;
  // At 48000 Hz and 1024-frame blocks, 4 * 48000 / 1024 = 187.5 rounds to 188 offsets.
  window_ = static_cast<size_t>(
      std::clamp(std::lround(kWindowSeconds * sampleRate / std::max(blockFrames, 1)), 16L, 4096L));
  arrivals_.reserve(window_);
  sorted_.reserve(window_);
  Forget();
}

void AudioClock::Forget() {
  arrivals_.clear();
  sorted_.clear();
  oldest_ = 0;
  offset_ = 0;
  stray_.reset();
}

void AudioClock::Add(double offset) {
  if (arrivals_.size() == window_) {
    double& slot = arrivals_[oldest_];
    // The old value must leave sorted_ before its slot is overwritten; both hold the same double,
    // so the search finds it exactly.
    sorted_.erase(std::lower_bound(sorted_.begin(), sorted_.end(), slot));
    slot = offset;
    oldest_ = (oldest_ + 1) % arrivals_.size();
  } else {
    arrivals_.push_back(offset);
  }
  sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), offset), offset);
  // With 188 offsets trim is 2 and the middle lies between sorted_[2] and sorted_[185]; below 64
  // offsets nothing is trimmed.
  const size_t trim = sorted_.size() / kTrimEvery;
  offset_ = (sorted_[trim] + sorted_[sorted_.size() - 1 - trim]) / 2;
}

void AudioClock::Observe(double deviceTime, int64_t consumedFrames) {
  const double offset = static_cast<double>(consumedFrames) - deviceTime * rate_;
  // Beyond normal jitter: a stray callback, or the timeline itself moved (a stall, a new device). Only
  // when the next callback agrees does the window start over, from the two.
  const double resync = std::max(blockFrames_ * 0.5, rate_ * 0.010);
  // At 48000 Hz with 1024-frame blocks the limit is max(512, 480) = 512 samples.
  if (!sorted_.empty() && std::abs(offset - offset_) > resync) {
    if (!stray_ || std::abs(offset - *stray_) > resync) {
      stray_ = offset;
      return;
    }
    Forget();
    Add(*stray_);
  }
  stray_.reset();
  Add(offset);
  lastConsumed_ = consumedFrames;
}

std::optional<double> AudioClock::HeardAt(double deviceTime) const {
  if (sorted_.empty()) return std::nullopt;
  const double taken = std::min(deviceTime * rate_ + offset_, lastConsumed_ + blockFrames_ * 1.5);
  return taken - latencyFrames_;
}

}  // namespace engine

/*
 * Simulates an output by moving two clocks: now_ follows the time given to Advance, while played_
 * leaves out stalls. Advance steps from one due callback to the next and renders a block at each.
 * Due times are in playback seconds, so a stall delays them without reordering.
 */
#include "engine/audio/virtual_audio_device.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_mixer.h"

namespace engine {

VirtualAudioDevice::VirtualAudioDevice(Config config) : config_(config), random_(config.seed) {
  // Callbacks stay in order as long as none moves by half a block.
  const double block = static_cast<double>(config_.format.blockFrames) / config_.format.sampleRate;
  // Blocks of 480 frames at 48000 Hz last 10 ms, so jitter is capped at 4.5 ms and neighbouring
  // callbacks stay at least 1 ms apart.
  config_.jitterSeconds = std::clamp(config_.jitterSeconds, 0.0, 0.45 * block);
}

void VirtualAudioDevice::Start(AudioMixer& mixer) {
  mixer_ = &mixer;
  firstSample_ = mixer.RenderedSamples();
  pulled_ = 0;
  played_ = 0;
  captured_.clear();
  nextDue_ = NextCallbackPlayTime();
}

bool VirtualAudioDevice::TakeDeviceChange() {
  return std::exchange(changed_, false);
}

double VirtualAudioDevice::NextCallbackPlayTime() {
  const AudioDeviceFormat& format = config_.format;
  // The next block is due once playback has used up what the device took so far.
  const double due = static_cast<double>(pulled_ + format.blockFrames) / format.sampleRate;
  // The due time is counted from pulled_, not from the last callback, so jitter does not add up.
  if (config_.jitterSeconds <= 0) return due;
  std::uniform_real_distribution<double> jitter(-config_.jitterSeconds, config_.jitterSeconds);
  return due + jitter(random_);
}

void VirtualAudioDevice::MoveClocksTo(double time) {
  // Only time after the stall counts as played: moving from 1.0 to 1.5 with a stall until 1.3 adds
  // 0.2. `time` must not be before now_.
  const double resumed = std::clamp(stalledUntil_, now_, time);
  played_ += time - resumed;
  now_ = time;
}

void VirtualAudioDevice::Advance(double seconds) {
  const double end = now_ + std::max(0.0, seconds);
  const int frames = config_.format.blockFrames;
  while (mixer_) {
    const double at = std::max(now_, stalledUntil_) + std::max(0.0, nextDue_ - played_);
    if (at > end) break;
    MoveClocksTo(at);
    block_.resize(static_cast<size_t>(frames) * 2);
    mixer_->Render(block_.data(), frames, now_);
    if (config_.capture) captured_.insert(captured_.end(), block_.begin(), block_.end());
    pulled_ += frames;
    nextDue_ = NextCallbackPlayTime();
  }
  MoveClocksTo(end);
}

void VirtualAudioDevice::SimulateStall(double seconds) {
  stalledUntil_ = std::max(stalledUntil_, now_) + std::max(0.0, seconds);
}

double VirtualAudioDevice::HeardSample() const {
  // 0.1 s played at 48000 Hz is 4800 samples; a latency of 960 frames puts the listener at 3840.
  return static_cast<double>(firstSample_) + played_ * config_.format.sampleRate -
         config_.format.latencyFrames - config_.unreportedLatencySeconds * config_.format.sampleRate;
}

}  // namespace engine

#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

enum class Layout { Mono, Stereo, Wider };

// Adds `count` frames of `buffer`, read from `position` on by `step`, into interleaved stereo `out`.
// Returns the frames written: fewer than `count` when a buffer that does not loop runs out.
template <Layout kLayout>
int MixRun(const AudioBuffer& buffer, double position, double step, bool loop, float gain, float* out,
           int count) {
  const float* data = buffer.samples.data();
  const int channels = buffer.channels;
  const int64_t frames = buffer.Frames();
  const double length = static_cast<double>(frames);
  for (int i = 0; i < count; ++i) {
    if (position >= length) {
      if (!loop) return i;
      position = std::fmod(position, length);
    }
    const auto index = static_cast<int64_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    int64_t next = index + 1;
    if (next >= frames) next = loop ? 0 : index;
    const float* a = data + index * channels;
    const float* b = data + next * channels;
    const float left = a[0] + (b[0] - a[0]) * fraction;
    const float right = kLayout == Layout::Mono ? left : a[1] + (b[1] - a[1]) * fraction;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    position += step;
  }
  return count;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int maxVoices) : sampleRate_(sampleRate), maxVoices_(maxVoices) {
  clock_.Configure(sampleRate, 1024, 2048);
}

VoiceId AudioMixer::Batch::Add(VoiceState state) {
  if (static_cast<int>(mixer_.voices_.size()) >= mixer_.maxVoices_) return 0;
  const VoiceId id = mixer_.nextId_++;
  mixer_.voices_.push_back({id, std::move(state)});
  return id;
}

void AudioMixer::Batch::Set(VoiceId id, VoiceState state) {
  if (id == 0) return;
  for (Voice& voice : mixer_.voices_) {
    if (voice.id == id) {
      voice.state = std::move(state);
      return;
    }
  }
  if (static_cast<int>(mixer_.voices_.size()) < mixer_.maxVoices_)
    mixer_.voices_.push_back({id, std::move(state)});
}

void AudioMixer::Batch::Remove(VoiceId id) {
  std::erase_if(mixer_.voices_, [id](const Voice& voice) { return voice.id == id; });
}

void AudioMixer::Batch::RemoveAll() {
  mixer_.voices_.clear();
}

bool AudioMixer::MixVoice(const VoiceState& state, float* stereo, int64_t blockStart, int frames) const {
  const AudioBuffer* buffer = state.buffer.get();
  if (!buffer || buffer->channels < 1 || buffer->Frames() == 0 || state.end <= blockStart) return false;
  const int64_t begin = std::max(blockStart, state.start);
  const int64_t stop = std::min(blockStart + frames, state.end);
  if (begin >= stop) return true;  // starts in a later block

  const double length = static_cast<double>(buffer->Frames());
  double position = state.position + static_cast<double>(begin - state.start) * state.step;
  if (state.loop) {
    position = std::fmod(position, length);
    if (position < 0) position += length;
  } else if (position >= length) {
    return false;
  }
  position = std::max(position, 0.0);

  const int count = static_cast<int>(stop - begin);
  const float gain = state.gain * masterGain_;
  int written = count;
  if (gain == 0) {
    // Silent, but it still moves on and ends on time.
    if (!state.loop && position + count * state.step >= length) written = 0;
  } else {
    float* out = stereo + (begin - blockStart) * 2;
    if (buffer->channels == 1)
      written = MixRun<Layout::Mono>(*buffer, position, state.step, state.loop, gain, out, count);
    else if (buffer->channels == 2)
      written = MixRun<Layout::Stereo>(*buffer, position, state.step, state.loop, gain, out, count);
    else
      written = MixRun<Layout::Wider>(*buffer, position, state.step, state.loop, gain, out, count);
  }
  return written == count && stop < state.end;
}

void AudioMixer::Render(float* stereo, int frames, double deviceTime) {
  std::fill(stereo, stereo + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  std::lock_guard lock(mutex_);
  std::erase_if(voices_,
                [&](const Voice& voice) { return !MixVoice(voice.state, stereo, rendered_, frames); });
  rendered_ += frames;
  clock_.Observe(deviceTime, rendered_);
}

void AudioMixer::SetSampleRate(int sampleRate) {
  std::lock_guard lock(mutex_);
  sampleRate_ = sampleRate;
}

size_t AudioMixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

int64_t AudioMixer::RenderedSamples() const {
  std::lock_guard lock(mutex_);
  return rendered_;
}

float AudioMixer::MasterGain() const {
  std::lock_guard lock(mutex_);
  return masterGain_;
}

void AudioMixer::SetMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  masterGain_ = std::max(0.0f, gain);
}

void AudioMixer::ResetClock(int blockFrames, int latencyFrames) {
  std::lock_guard lock(mutex_);
  clock_.Configure(sampleRate_, blockFrames, latencyFrames);
}

std::optional<double> AudioMixer::HeardAt(double deviceTime) const {
  std::lock_guard lock(mutex_);
  return clock_.HeardAt(deviceTime);
}

}  // namespace engine

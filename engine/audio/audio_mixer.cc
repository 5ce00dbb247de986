/*
 * Mixes voices into interleaved stereo blocks and keeps the sample timeline they are scheduled on.
 * Render clears the block, runs MixVoice for each voice, drops those for which it returns false,
 * then advances rendered_ and reports to the clock. A voice's place in its clip is not stored from
 * block to block but worked out from its start, step and the block's first sample. Batch edits the
 * same voice list, and the mixer's own getters and setters take the mutex that Render holds.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

enum class Layout { Mono, Stereo, Wider };

// Where a voice's frames come from: a decoded buffer, or a stream's ring, which may lack a frame.
struct BufferFrames {
  const float* data;
  int channels;
  const float* At(int64_t index) const { return data + index * channels; }
};
struct StreamFrames {
  AudioStream* stream;
  bool wait;
  const float* At(int64_t index) const { return stream->FrameAt(index, wait); }
};

// Adds `count` frames of a clip of `frames` frames, read from `position` on by `step`, into interleaved
// stereo `out`. Returns the frames written: fewer than `count` when a clip that does not loop runs out, or
// when a stream lacks the frame.
template <Layout kLayout, class Frames>
int MixRun(const Frames& source, int64_t frames, double position, double step, bool loop, float gain,
           float* out, int count) {
  const double length = static_cast<double>(frames);
  for (int i = 0; i < count; ++i) {
    if (position >= length) {
      if (!loop) return i;
      // A remainder rather than one subtraction, since a large step can pass a short clip's length
      // several times over: with length 4, position 9.5 becomes 1.5.
      position = std::fmod(position, length);
    }
    const auto index = static_cast<int64_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    int64_t next = index + 1;
    // The last frame blends into the first when looping and into itself otherwise, so no frame
    // past the end is read.
    if (next >= frames) next = loop ? 0 : index;
    const float* a = source.At(index);
    const float* b = next == index ? a : source.At(next);
    // Checked before `out` is touched, so the returned count covers exactly the frames mixed in.
    if (!a || !b) return i;
    // Linear interpolation: position 2.25 gives index 2 and fraction 0.25, so samples 0.4 and 0.8
    // yield 0.5.
    const float left = a[0] + (b[0] - a[0]) * fraction;
    const float right = kLayout == Layout::Mono ? left : a[1] + (b[1] - a[1]) * fraction;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    position += step;
  }
  return count;
}

template <class Frames>
int Mix(const Frames& source, int channels, int64_t frames, double position, double step, bool loop,
        float gain, float* out, int count) {
  if (channels == 1) return MixRun<Layout::Mono>(source, frames, position, step, loop, gain, out, count);
  if (channels == 2) return MixRun<Layout::Stereo>(source, frames, position, step, loop, gain, out, count);
  // Clips of more than two channels are heard through their first two; the rest are skipped.
  return MixRun<Layout::Wider>(source, frames, position, step, loop, gain, out, count);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int maxVoices) : sampleRate_(sampleRate), maxVoices_(maxVoices) {
  clock_.Configure(sampleRate, 1024, 2048);
}

VoiceId AudioMixer::Batch::Add(VoiceState state) {
  // A full mixer answers with id 0, which Set ignores, so a caller may keep using the id of a
  // voice that was refused.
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
  // The voice is no longer listed, for instance because Render dropped it at its end; it comes
  // back under its old id if there is room.
  if (static_cast<int>(mixer_.voices_.size()) < mixer_.maxVoices_)
    mixer_.voices_.push_back({id, std::move(state)});
}

void AudioMixer::Batch::EndAt(VoiceId id, int64_t end, float gain) {
  for (Voice& voice : mixer_.voices_) {
    if (voice.id == id) {
      // The end can only move earlier, so a later call does not prolong a voice already due to
      // stop.
      voice.state.end = std::min(voice.state.end, end);
      voice.state.gain = gain;
      return;
    }
  }
}

void AudioMixer::Batch::Remove(VoiceId id) {
  std::erase_if(mixer_.voices_, [id](const Voice& voice) { return voice.id == id; });
}

void AudioMixer::Batch::RemoveAll() {
  mixer_.voices_.clear();
}

// Returns whether the voice stays in the list after this block.
bool AudioMixer::MixVoice(const VoiceState& state, float* stereo, int64_t blockStart, int frames) const {
  AudioStream* stream = state.stream.get();
  const AudioBuffer* buffer = state.buffer.get();
  const int channels = stream ? stream->Channels() : buffer ? buffer->channels : 0;
  const int64_t clipFrames = stream ? stream->Frames() : buffer ? buffer->Frames() : 0;
  if (channels < 1 || clipFrames == 0 || state.end <= blockStart) return false;
  const int64_t begin = std::max(blockStart, state.start);
  const int64_t stop = std::min(blockStart + frames, state.end);
  if (begin >= stop) return true;  // starts in a later block

  const double length = static_cast<double>(clipFrames);
  // A voice with start 1000, position 0 and step 0.5 stands at (1024 - 1000) * 0.5 = 12 in a block
  // that begins at 1024.
  double position = state.position + static_cast<double>(begin - state.start) * state.step;
  if (state.loop) {
    position = std::fmod(position, length);
    // fmod keeps the sign of its argument: with length 100, position -30 stays -30 and is brought
    // to 70 here.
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
    written = stream ? Mix(StreamFrames{stream, waitForStreams_}, channels, clipFrames, position, state.step,
                           state.loop, gain, out, count)
                     : Mix(BufferFrames{buffer->samples.data(), channels}, channels, clipFrames, position,
                           state.step, state.loop, gain, out, count);
  }
  if (stream && gain != 0) {
    double reached = position + written * state.step;
    if (state.loop) reached = std::fmod(reached, length);
    if (reached < length) {
      const auto index = static_cast<int64_t>(reached);
      // Tells the stream how far this voice has got, also when the block came out short.
      stream->ReadUpTo(index);
      if (written < count) {
        // Interpolation needs the following frame too, so a failure just before that one also ends
        // the voice.
        const int64_t next = index + 1 < clipFrames ? index + 1 : state.loop ? 0 : index;
        if (stream->FailedBefore(next)) {
          stream->MarkEnded(begin + written);
          return false;
        }
        // The next block works out the position from the timeline again, so the voice skips what
        // it missed and stays in step instead of playing late.
        return stop < state.end;  // not decoded in time: silent for the rest of the block only
      }
    }
  } else if (stream) {
    const double reached = position + count * state.step;
    // A muted stream has no frames read from it, yet its read position moves on as it would if
    // heard.
    if (reached < length || state.loop) stream->ReadUpTo(static_cast<int64_t>(std::fmod(reached, length)));
  }
  // A clip that runs out exactly at the end of the block stays for now; the position check drops
  // it in the next one.
  return written == count && stop < state.end;
}

void AudioMixer::Render(float* stereo, int frames, double deviceTime) {
  std::fill(stereo, stereo + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  std::lock_guard lock(mutex_);
  // The predicate does the mixing: erase_if calls it once per voice, so each voice is added to the
  // block once.
  std::erase_if(voices_,
                [&](const Voice& voice) { return !MixVoice(voice.state, stereo, rendered_, frames); });
  // Must come before Observe, which expects the count with this block included.
  rendered_ += frames;
  clock_.Observe(deviceTime, rendered_);
}

void AudioMixer::SetSampleRate(int sampleRate) {
  std::lock_guard lock(mutex_);
  sampleRate_ = sampleRate;
}

void AudioMixer::SetWaitForStreams(bool wait) {
  std::lock_guard lock(mutex_);
  waitForStreams_ = wait;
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
  // A negative gain becomes 0. With the constant first, std::max also turns a NaN into 0, as the
  // comparison is false.
  masterGain_ = std::max(0.0f, gain);
}

void AudioMixer::ResetClock(int blockFrames, int latencyFrames) {
  std::lock_guard lock(mutex_);
  // Uses the rate as it stands: after a change of rate, call SetSampleRate first, since that
  // leaves the clock as it was. Configure also discards the callbacks seen so far.
  clock_.Configure(sampleRate_, blockFrames, latencyFrames);
}

std::optional<double> AudioMixer::HeardAt(double deviceTime) const {
  std::lock_guard lock(mutex_);
  return clock_.HeardAt(deviceTime);
}

}  // namespace engine

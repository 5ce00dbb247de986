#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_clock.h"
#include "engine/audio/audio_stream.h"

namespace engine {

using VoiceId = uint64_t;

// What one voice plays: a buffer (or a stream) from a mixer sample on, at a position and speed. The position
// at mixer sample m is `position + (m - start) * step` (wrapped into the buffer while looping), so the main
// thread can tell exactly which sample the mixer puts anywhere.
struct VoiceState {
  std::shared_ptr<const AudioBuffer> buffer;
  int64_t start = 0;    // mixer sample on which `position` plays
  double position = 0;  // buffer frame, fractional
  double step = 1;      // buffer frames per mixer sample: pitch x buffer rate / mixer rate
  bool loop = false;
  float gain = 1;
  int64_t end = std::numeric_limits<int64_t>::max();  // mixer sample from which the voice is silent
  std::shared_ptr<AudioStream> stream;  // in place of the buffer: an encoded clip decoding ahead
};

// Mixes voices into stereo float blocks for the output device, resampling each by linear interpolation.
// Mono buffers play on both channels; buffers of more than two channels play their first two.
//
// The device's thread renders; the main thread edits voices through a Batch, which holds the mixer's
// lock, so every edit of one batch takes effect on the same sample: the first one the mixer renders
// after it. A voice that has played to its end (not looping, or past its end sample) leaves by itself;
// editing a voice that has left adds it again.
class AudioMixer {
 public:
  explicit AudioMixer(int sampleRate = 48000, int maxVoices = 128);

  class Batch {
   public:
    // The next sample the mixer renders: where the edits of this batch take effect.
    int64_t RenderedSamples() const { return mixer_.rendered_; }
    // A new voice, or 0 when the mixer already plays its maximum.
    VoiceId Add(VoiceState state);
    void Set(VoiceId id, VoiceState state);
    // Ends a voice on mixer sample `end` (sooner if it already ends then) and plays it at `gain`; unlike Set,
    // a voice that has left stays gone.
    void EndAt(VoiceId id, int64_t end, float gain);
    void Remove(VoiceId id);
    void RemoveAll();

   private:
    friend class AudioMixer;
    explicit Batch(AudioMixer& mixer) : mixer_(mixer), lock_(mixer.mutex_) {}
    AudioMixer& mixer_;
    std::unique_lock<std::mutex> lock_;
  };
  Batch Edit() { return Batch(*this); }

  // Device thread: fills `frames` stereo frames (2 x frames floats) and records the callback on the clock.
  void Render(float* stereo, int frames, double deviceTime);

  // Changes the output rate; only between devices, with no voices playing.
  void SetSampleRate(int sampleRate);
  // Whether a stream's voice waits for its worker rather than play silence: only for a device that keeps
  // simulated time.
  void SetWaitForStreams(bool wait);
  size_t VoiceCount() const;
  int64_t RenderedSamples() const;
  float MasterGain() const;
  void SetMasterGain(float gain);

  // The listener's clock (see AudioClock); reset for each new device.
  void ResetClock(int blockFrames, int latencyFrames);
  std::optional<double> HeardAt(double deviceTime) const;

 private:
  struct Voice {
    VoiceId id;
    VoiceState state;
  };
  // Adds this voice's part of the block at [blockStart, blockStart + frames); false once it has ended.
  bool MixVoice(const VoiceState& state, float* stereo, int64_t blockStart, int frames) const;

  mutable std::mutex mutex_;
  int sampleRate_;
  int maxVoices_;
  float masterGain_ = 1;
  bool waitForStreams_ = false;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  int64_t rendered_ = 0;
  AudioClock clock_;
};

}  // namespace engine

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/encoded_audio.h"

namespace engine {

// One playback of an encoded clip: the streaming worker (one thread for every stream) decodes it half a
// second ahead straight into a ring, the mixer reads from the ring. The ring holds the clip in play order
// from the frame the stream started at, lap after lap while looping; the mixer names frames by their clip
// frame and tells the ring how far it has read, so the worker may overwrite what lies behind.
//
// A ring that has not been filled up to the frame the mixer needs plays silence, except on a device that
// keeps simulated time (the virtual device), where the mixer waits for the worker: simulated time has no
// deadline, and what it renders stays exact. A decode error ends the stream where it happened; the mixer
// then ends the voice and records the mixer sample of that end (EndedAt), and the error stays readable.
class AudioStream {
 public:
  // Decoding starts at once, from clip frame `start`.
  static std::shared_ptr<AudioStream> Start(std::shared_ptr<const EncodedAudio> audio, int64_t start,
                                            bool loop);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int Channels() const { return audio_->channels; }
  int Frequency() const { return audio_->frequency; }
  int64_t Frames() const { return audio_->frames; }
  int64_t StartFrame() const { return start_; }
  const std::shared_ptr<const EncodedAudio>& Audio() const { return audio_; }

  // Whether the worker goes on past the clip's end from its first frame; set with the source's loop.
  void SetLoop(bool loop);

  // The mixer's side. The frame's channels, or null when the ring does not hold it (or, with `wait`, has
  // not got it within a second, or never will).
  const float* FrameAt(int64_t clipFrame, bool wait);
  // Frames before `clipFrame` (in the lap being read) are no longer needed.
  void ReadUpTo(int64_t clipFrame);
  // The frame cannot come: the stream failed before it. The mixer then ends the voice on `mixerSample`.
  bool FailedBefore(int64_t clipFrame) const;
  void MarkEnded(int64_t mixerSample) { endedAt_.store(mixerSample, std::memory_order_release); }
  // The mixer sample on which the voice ended for a decode error; -1 while none did.
  int64_t EndedAt() const { return endedAt_.load(std::memory_order_acquire); }
  // The decode error; empty while there is none.
  std::string ErrorMessage() const;

  // The worker's side: decodes one chunk when there is room; false when there was nothing to do.
  bool Fill();

 private:
  AudioStream(std::shared_ptr<const EncodedAudio> audio, int64_t start, bool loop);
  // The ring keeps a few frames behind the reader: a block may start a rounding before the frame the last
  // one read up to, and that frame is still the lap being read, not the next one.
  static constexpr int64_t kKeptBehind = 64;
  // The first play-order index the ring still holds (or will hold) for a reader at `read`.
  int64_t KeptFrom(int64_t read) const;
  // The play-order index of clip frame `clipFrame`, counted from KeptFrom(read) on.
  int64_t OrderOf(int64_t clipFrame, int64_t read) const;
  void Fail(const std::string& message);

  std::shared_ptr<const EncodedAudio> audio_;
  const int64_t start_;
  const int64_t capacity_;  // frames the ring holds
  std::vector<float> ring_;

  // Play-order indices: frame v of the ring is clip frame v mod Frames(); v starts at start_.
  std::atomic<int64_t> written_;  // one past the last decoded
  std::atomic<int64_t> read_;     // the mixer needs nothing before this
  std::atomic<bool> loop_;
  std::atomic<bool> done_{false};             // the worker has nothing more to decode
  std::atomic<int64_t> failedAt_{INT64_MAX};  // first play-order index a failed decode never gave
  std::atomic<int64_t> endedAt_{-1};

  // The worker's own.
  std::unique_ptr<AudioStreamDecoder> decoder_;
  int64_t decoded_ = 0;  // the decoder's clip frame

  mutable std::mutex mutex_;  // the error, and the mixer's wait for the worker
  std::condition_variable filled_;
  std::string error_;
};

}  // namespace engine

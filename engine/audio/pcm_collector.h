#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_decoder.h"
#include "engine/core/result.h"

namespace engine {

// The part every decoder shares: checks the stream's format and size against the limits, gathers the
// interleaved samples, reports progress and answers cancellation. Messages start with the format's name.
class PcmCollector {
 public:
  PcmCollector(AudioFileFormat format, size_t inputBytes, const AudioDecodeLimits& limits,
               const AudioDecodeControl& control);

  // Fails for input beyond the size limit.
  Status CheckInputSize() const;
  // The first call fixes the format; a later one with other values fails (a stream that changes format
  // midway is not one clip).
  Status SetFormat(int frequency, int channels);
  // Fails for a declared length beyond the limits.
  Status CheckFrames(int64_t frames) const;
  // The same, then reserves for it.
  Status ExpectFrames(int64_t frames);
  Status Append(const float* interleaved, size_t count);
  // Records how much input was consumed; fails once the decode was cancelled.
  Status Consumed(size_t inputBytes);

  int64_t Frames() const { return buffer_.Frames(); }
  int64_t SampleLimit() const { return limits_.maxSamples; }
  Error Fail(const std::string& what) const;
  // The collected sound; no frames at all is a failure.
  Result<AudioBuffer> Finish();

 private:
  AudioFileFormat format_;
  size_t inputBytes_;
  AudioDecodeLimits limits_;
  AudioDecodeControl control_;
  AudioBuffer buffer_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/encoded_audio.h"
#include "engine/core/result.h"
#include "engine/io/byte_reader.h"

namespace engine {

// Decodes a file piece by piece, from any frame on, reading it through its ByteReader as it goes (from
// memory, or from disk without holding it). Every decode goes through one: a clip decoded whole reads one
// to its end, a streamed clip reads one a little ahead of the mixer, so both give the same samples.
class AudioStreamDecoder {
 public:
  virtual ~AudioStreamDecoder() = default;

  AudioFileFormat Format() const { return format_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  // Frames of the whole file, known once it is open.
  int64_t Frames() const { return frames_; }

  // Decodes up to `maxFrames` frames (interleaved into `out`, room for maxFrames x Channels() floats) from
  // the current frame on; 0 once the file has ended. Corrupt or cut data, or a file that cannot be read
  // on, fails with the reason. Samples that are not finite come out as silence.
  Result<int64_t> Read(float* out, int64_t maxFrames);
  // The next Read starts at `frame` (clamped to the file).
  virtual Status Seek(int64_t frame) = 0;
  // Bytes of input consumed so far.
  virtual size_t InputPosition() const { return input_->Position(); }

 protected:
  explicit AudioStreamDecoder(std::unique_ptr<ByteReader> input) : input_(std::move(input)) {}
  virtual Result<int64_t> Decode(float* out, int64_t maxFrames) = 0;
  Error Fail(const std::string& what) const;

  std::unique_ptr<ByteReader> input_;
  AudioFileFormat format_ = AudioFileFormat::Unknown;
  int frequency_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
};

// Opens a WAV, Ogg Vorbis or MP3 file by its content: checks its header, its format against the limits
// and, where the format needs it, the whole file's structure (read through, not held), so a cut file
// fails here.
Result<std::unique_ptr<AudioStreamDecoder>> OpenAudioStream(std::unique_ptr<ByteReader> input,
                                                            const AudioDecodeLimits& limits = {},
                                                            const AudioDecodeControl& control = {});
// The same over bytes in memory, which must outlive the decoder.
Result<std::unique_ptr<AudioStreamDecoder>> OpenAudioStream(std::span<const uint8_t> bytes,
                                                            const AudioDecodeLimits& limits = {},
                                                            const AudioDecodeControl& control = {});

// Decodes the rest of an open file (all of it, fresh from the open) as DecodeAudio does.
Result<AudioBuffer> DecodeRest(AudioStreamDecoder& stream, size_t inputBytes, const AudioDecodeLimits& limits,
                               const AudioDecodeControl& control = {});

// Opens a file that was opened before and kept for streaming: its bytes (which must outlive the decoder),
// or its file on disk, which must still be what it was.
Result<std::unique_ptr<AudioStreamDecoder>> OpenEncodedAudio(const EncodedAudio& audio);

// One format each (wav_decoder.cc, ogg_decoder.cc, mp3_decoder.cc).
Result<std::unique_ptr<AudioStreamDecoder>> OpenWavStream(std::unique_ptr<ByteReader> input,
                                                          const AudioDecodeLimits& limits);
Result<std::unique_ptr<AudioStreamDecoder>> OpenOggStream(std::unique_ptr<ByteReader> input,
                                                          const AudioDecodeLimits& limits);
// MP3 has no reliable length in its header: the file is decoded once to count and check it, reporting
// progress and answering cancellation, unless `known` tells what that count found.
Result<std::unique_ptr<AudioStreamDecoder>> OpenMp3Stream(std::unique_ptr<ByteReader> input,
                                                          const AudioDecodeLimits& limits,
                                                          const AudioDecodeControl& control,
                                                          const EncodedAudio* known = nullptr);

}  // namespace engine

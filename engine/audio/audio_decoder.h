#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/audio_buffer.h"
#include "engine/core/result.h"

namespace engine {

enum class AudioFileFormat { Unknown, Wav, Ogg, Mp3 };

// Caps on what a decoder accepts, so that a hostile file cannot make it take unbounded memory. The
// defaults take songs of about eleven minutes of 48 kHz stereo.
struct AudioDecodeLimits {
  size_t maxInputBytes = size_t{256} << 20;
  int64_t maxSamples = int64_t{1} << 26;  // decoded floats over all channels (256 MiB)
  int maxChannels = 8;
  int minFrequency = 8000;
  int maxFrequency = 192000;
};

// Lets a decode on a worker report how far it got and be called off between chunks.
struct AudioDecodeControl {
  std::atomic<float>* progress = nullptr;     // share of the input consumed, 0..1
  const std::atomic<bool>* cancel = nullptr;  // a cancelled decode fails
};

// The format by the file's first bytes (RIFF/WAVE, OggS, an ID3 tag or an MPEG audio frame sync).
AudioFileFormat DetectAudioFormat(std::span<const uint8_t> bytes);
std::string_view AudioFormatName(AudioFileFormat format);

// Decodes a whole file held in memory (through OpenAudioStream, audio_stream_decoder.h). A file that is
// empty, of an unknown format, truncated or corrupt, or beyond the limits fails with a message naming the
// format and the fault; there is never a silent empty result. Samples that are not finite are decoded as
// silence. WAV: PCM of 8 (unsigned), 16, 24 and 32 bits, IEEE float of 32 and 64 bits, plain or
// extensible; Ogg Vorbis through libvorbisfile; MPEG audio through libmpg123, without the encoder delay
// and padding when the file says how long it is.
Result<AudioBuffer> DecodeAudio(std::span<const uint8_t> bytes, const AudioDecodeLimits& limits = {},
                                const AudioDecodeControl& control = {});

}  // namespace engine

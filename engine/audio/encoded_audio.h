#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace engine {

// A long clip kept as its file: the compressed bytes and what opening them told. Voices decode it as
// they play (AudioStream), so a song costs its file's size, not its decoded samples.
struct EncodedAudio {
  std::vector<uint8_t> bytes;
  AudioDecodeLimits limits;
  int frequency = 0;
  int channels = 0;
  int64_t frames = 0;
};

}  // namespace engine

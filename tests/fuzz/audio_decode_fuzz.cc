#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/audio_decoder.h"

// Audio comes from downloads and asset packs: any bytes must decode or fail cleanly, within the caps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AudioDecodeLimits limits;
  limits.maxInputBytes = size_t{1} << 20;
  limits.maxSamples = int64_t{1} << 22;
  auto decoded = engine::DecodeAudio(std::span<const uint8_t>(data, size), limits);
  if (decoded && decoded->samples.size() != static_cast<size_t>(decoded->Frames() * decoded->channels))
    __builtin_trap();
  return 0;
}

#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound: frames of `channels` float samples each, interleaved, nominally in [-1, 1]. Clips share
// one buffer with the voices that play it, so the mixer never reads freed memory.
struct AudioBuffer {
  int frequency = 0;
  int channels = 0;
  std::vector<float> samples;

  int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  double Seconds() const { return frequency > 0 ? static_cast<double>(Frames()) / frequency : 0; }
};

}  // namespace engine

/*
 * Gives every track its own bits in the sample value, so a mix of overlapping tracks adds up to
 * one integer that the reader splits back into starts and gaps.
 */
#include "tests/support/marked_tracks.h"

#include <cmath>

namespace engine::testing {

namespace {

constexpr float kUnit = 1.0f / 1024;

}  // namespace

std::vector<float> MarkedTrackSamples(int track, int frames) {
  // Track 2 holds 4/1024 throughout, and its first frame holds 4 + 512 = 516 units.
  std::vector<float> samples(static_cast<size_t>(frames), static_cast<float>(1 << track) * kUnit);
  if (frames > 0) samples[0] += static_cast<float>(1 << (track + 7)) * kUnit;
  return samples;
}

std::vector<MarkedTrack> ReadMarkedTracks(const std::vector<float>& stereo, int tracks, int* inexact) {
  std::vector<MarkedTrack> read(static_cast<size_t>(tracks));
  std::vector<bool> begun(read.size()), silent(read.size());
  for (size_t frame = 0; 2 * frame < stereo.size(); ++frame) {
    const float scaled = stereo[2 * frame] / kUnit;
    const auto bits = static_cast<int64_t>(std::lround(scaled));
    // Seven sounding bits and seven start bits fill 14 bits. The count is added to `inexact`,
    // which is not reset here.
    if (static_cast<float>(bits) != scaled || bits < 0 || bits >= (int64_t{1} << 14)) ++*inexact;
    for (size_t i = 0; i < read.size(); ++i) {
      MarkedTrack& track = read[i];
      if (bits & (int64_t{1} << (i + 7))) {
        track.starts.push_back(static_cast<int64_t>(frame));
        begun[i] = true;
      }
      if (!begun[i]) continue;
      const bool sounds = (bits & (int64_t{1} << i)) != 0;
      if (!sounds) {
        ++track.silentFrames;
        if (!silent[i]) ++track.gaps;
      }
      silent[i] = !sounds;
    }
  }
  return read;
}

}  // namespace engine::testing

#pragma once

#include <cstdint>
#include <vector>

namespace engine::testing {

// Tracks whose samples say on the captured output which of them sound and where each begins: every frame of
// track i adds bit i (in 1/1024) while it sounds and its first frame adds bit i + 7 as well, so at most 7
// tracks are told apart exactly, whatever overlaps.
std::vector<float> MarkedTrackSamples(int track, int frames);

struct MarkedTrack {
  std::vector<int64_t> starts;  // capture indices of the track's first frames
  int64_t silentFrames = 0;     // frames after its first start that lack it
  int gaps = 0;                 // runs of those frames
};

// The tracks read from an interleaved stereo capture's left channel; `inexact` counts the frames that are
// no exact sum of marks (a track played at another gain or rate, or resampled).
std::vector<MarkedTrack> ReadMarkedTracks(const std::vector<float>& stereo, int tracks, int* inexact);

}  // namespace engine::testing

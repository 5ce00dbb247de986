#pragma once

// Mastering of a song shipped as two tracks the game plays summed at full volume (the instrumental and the
// voices): both are scaled and limited by one gain, worked out on their sum, so the sum keeps its balance and
// its peak whichever way the tracks are later added.

#include <vector>

namespace tapline::synth {

struct MasteringTarget {
  double loudness = -14;  // LUFS of the sum
  double voiceBelow = 2;  // LU the voices sit under the instrumental
  double ceiling = -2;    // dBTP of the sum, before the encoder
};

// Scales and limits `inst` and `voices` (interleaved stereo of one length at kRate) in place.
void MasterPair(std::vector<float>& inst, std::vector<float>& voices, const MasteringTarget& target);

}  // namespace tapline::synth

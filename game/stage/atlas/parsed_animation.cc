/*
 * Derives values from the parsed animation records: a matrix from the short-key list, the
 * durations of layers and timelines, and the keyframe that holds a given frame. ComputeDurations
 * writes its results back into the timeline; the other two change nothing.
 */
#include "game/stage/atlas/parsed_animation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tapline {

engine::Result<Matrix3> InstanceProperties::Maxtrix_M3D() const {
  if (M3D.size() < 16) return engine::Error{"M3D holds " + std::to_string(M3D.size()) + " numbers, not 16"};
  const std::vector<float>& m = M3D;
  return Matrix3{m[0], m[1], m[2],  m[3],  m[4],  m[5],  m[6],  m[7],
                 m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]};
}

void ComputeDurations(TimeLine& timeline, AtlasKeySet keys) {
  // Index plus duration may pass the integer range: it saturates.
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  for (Layer& layer : Keyed(keys, timeline.LAYERS, timeline.L)) {
    int64_t duration = layer.LayerDuration;
    for (const Frame& frame : Keyed(keys, layer.Frames, layer.FR)) {
      // Index 12 and duration 5 end at 17; a larger stored LayerDuration stays as it is.
      const int64_t end = int64_t{Keyed(keys, frame.index, frame.I)} + Keyed(keys, frame.duration, frame.DU);
      duration = std::max(duration, end);
    }
    layer.LayerDuration = static_cast<int>(std::min(duration, kMax));
    timeline.TimelineDuration = std::max(timeline.TimelineDuration, layer.LayerDuration);
  }
}

size_t KeyframeHolding(const std::vector<Frame>& keyframes, int64_t frame, AtlasKeySet keys) {
  for (size_t k = 0; k < keyframes.size(); ++k) {
    const int64_t index = Keyed(keys, keyframes[k].index, keyframes[k].I);
    if (index <= frame && frame < index + Keyed(keys, keyframes[k].duration, keyframes[k].DU)) return k;
  }
  // Also the answer for an empty list, so a caller must check the size before indexing.
  return 0;
}

}  // namespace tapline

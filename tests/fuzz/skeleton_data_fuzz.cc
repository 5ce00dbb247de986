#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/skeleton_data.h"

// Skeleton files come with stages: any text must give a skeleton that poses at any time, or fail cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto skeleton =
      engine::SkeletonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!skeleton) return 0;
  (void)skeleton->Pose(nullptr, 0);
  for (const engine::SkeletonClip& clip : skeleton->Animations())
    for (const float seconds : {-1.0f, 0.0f, clip.duration / 3, clip.duration, clip.duration * 7.5f, 1e30f})
      (void)skeleton->Pose(&clip, seconds);
  return 0;
}

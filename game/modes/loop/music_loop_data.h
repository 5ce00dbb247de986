#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"

namespace tapline {

// A loop character's music: one clip per loop variation, all made for one loop length.
struct MusicLoopData {
  // Loop n plays clip n mod the count.
  std::vector<engine::Ref<engine::AudioClip>> musicLoops;
  // The loop length the clips were made for; 0 or less plays them at normal speed in any loop.
  float timeLoop = 0;

  bool HasClips() const { return !musicLoops.empty(); }

  static void Describe(engine::RecordBuilder<MusicLoopData>& r) {
    r.Field("musicLoops", &MusicLoopData::musicLoops).Field("timeLoop", &MusicLoopData::timeLoop);
  }
};

}  // namespace tapline

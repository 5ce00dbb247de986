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
  // The clip of loop `loopIndex`; null without clips.
  engine::AudioClip* ClipForLoop(int loopIndex) const {
    if (musicLoops.empty()) return nullptr;
    const int count = static_cast<int>(musicLoops.size());
    return musicLoops[static_cast<size_t>((loopIndex % count + count) % count)].Get();
  }
  // The pitch and animation speed that make the clips fill exactly one loop of `loopLength` seconds.
  float FactorForLoop(float loopLength) const {
    return timeLoop > 0 && loopLength > 0 ? timeLoop / loopLength : 1.0f;
  }

  static void Describe(engine::RecordBuilder<MusicLoopData>& r) {
    r.Field("musicLoops", &MusicLoopData::musicLoops).Field("timeLoop", &MusicLoopData::timeLoop);
  }
};

}  // namespace tapline

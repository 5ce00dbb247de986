#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/do_trigger.h"

namespace tapline {

// A trigger action that starts every listed clip at once as a sound effect; a missing clip is logged by
// the audio service and passed over.
class PlaySoundTrigger : public DoTrigger {
 public:
  std::vector<engine::Ref<engine::AudioClip>> listAudioClip;

  static void Describe(engine::TypeBuilder<PlaySoundTrigger>& type);

  void Trigger() override;
};

}  // namespace tapline

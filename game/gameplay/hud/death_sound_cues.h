#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"

namespace tapline {

// Plays the sounds of a death animation when its events call them.
class DeathSoundCues : public engine::Component {
 public:
  engine::Ref<engine::AudioClip> deathSound;
  engine::Ref<engine::AudioClip> loopSound;
  engine::Ref<engine::AudioClip> endSound;

  static void Describe(engine::TypeBuilder<DeathSoundCues>& type);

  void PlayDeathSound();
  // The loop and the end play as temporary background music, faded in.
  void StartDeathLoop();
  void PlayDeathEnd();
};

}  // namespace tapline

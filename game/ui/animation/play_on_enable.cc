/*
 * Starts the object's particle system and a sound effect whenever the component is enabled; either
 * part is skipped on its own when there is nothing to play.
 */
#include "game/ui/animation/play_on_enable.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/audio/audio_manager2.h"

namespace tapline {

void PlayOnEnable::OnEnable() {
  if (engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>()) particles->Play();
  if (!soundFx.empty()) AudioManager2::Instance()->PlaySFX(soundFx, "", -1);
}

void PlayOnEnable::Describe(engine::TypeBuilder<PlayOnEnable>& type) {
  type.Field("soundFx", &PlayOnEnable::soundFx);
}

}  // namespace tapline

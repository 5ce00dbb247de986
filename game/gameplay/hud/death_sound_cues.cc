/*
 * Hands the scene's clips to the audio manager when animation events call the registered
 * operations: the death sound goes out as an effect, the loop and the end as temporary background
 * music.
 */
#include "game/gameplay/hud/death_sound_cues.h"

#include "game/audio/audio_manager2.h"

namespace tapline {

void DeathSoundCues::Describe(engine::TypeBuilder<DeathSoundCues>& type) {
  type.Field("deathSound", &DeathSoundCues::deathSound)
      .Field("loopSound", &DeathSoundCues::loopSound)
      .Field("endSound", &DeathSoundCues::endSound)
      .Operation("PlayDeathSound", &DeathSoundCues::PlayDeathSound)
      .Operation("StartDeathLoop", &DeathSoundCues::StartDeathLoop)
      .Operation("PlayDeathEnd", &DeathSoundCues::PlayDeathEnd);
}

// An unset clip skips the call, so the scene may leave this cue empty.
void DeathSoundCues::PlayDeathSound() {
  if (engine::AudioClip* clip = deathSound.Get()) AudioManager2::Instance()->PlaySFX(clip);
}

void DeathSoundCues::StartDeathLoop() {
  if (engine::AudioClip* clip = loopSound.Get()) AudioManager2::Instance()->PlayBGMusicTemp(clip, true);
}

// Makes the same call as StartDeathLoop; the clip is the one difference.
void DeathSoundCues::PlayDeathEnd() {
  if (engine::AudioClip* clip = endSound.Get()) AudioManager2::Instance()->PlayBGMusicTemp(clip, true);
}

}  // namespace tapline

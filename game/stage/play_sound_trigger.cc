/*
 * Registers the clip list as a field and, when triggered, passes each clip in list order to the
 * shared audio manager.
 */
#include "game/stage/play_sound_trigger.h"

#include "game/audio/audio_manager2.h"

namespace tapline {

void PlaySoundTrigger::Describe(engine::TypeBuilder<PlaySoundTrigger>& type) {
  type.Inherit<DoTrigger>().Field("listAudioClip", &PlaySoundTrigger::listAudioClip);
}

void PlaySoundTrigger::Trigger() {
  for (const engine::Ref<engine::AudioClip>& clip : listAudioClip)
    AudioManager2::Instance()->PlaySFX(clip.Get(), "");
}

}  // namespace tapline

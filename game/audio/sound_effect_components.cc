/*
 * Turns component lifecycle events and button clicks into calls on the shared AudioManager2. The
 * enable and disable components hand over their clip lists, the former at once or after a delay,
 * while the button component subscribes in Start and asks for its clip by name. Callbacks that run
 * later hold an engine::Ref and resolve it again before use.
 */
#include "game/audio/sound_effect_components.h"

#include "game/audio/audio_manager2.h"
#include "game/core/delayed_call.h"

namespace tapline {

void PlaySoundOnEnable::Describe(engine::TypeBuilder<PlaySoundOnEnable>& type) {
  type.Field("listAudioClip", &PlaySoundOnEnable::listAudioClip)
      .Field("timeDelay", &PlaySoundOnEnable::timeDelay);
}

void PlaySoundOnEnable::OnEnable() {
  if (timeDelay <= 0) {
    PlayClips();
    return;
  }
  engine::Ref<PlaySoundOnEnable> self(this);
  StartCoroutine(DelayedCall::WaitThenInvoke(timeDelay, [self] {
    if (PlaySoundOnEnable* owner = self.Get()) owner->PlayClips();
  }));
}

void PlaySoundOnEnable::PlayClips() {
  AudioManager2* audio = AudioManager2::Instance();
  for (const auto& entry : listAudioClip) {
    engine::AudioClip* clip = entry.Get();
    // Empty list slots are skipped before Length() is read.
    if (!clip) continue;
    // The comparison is strict: a clip of exactly 10 s is an effect, one of 10.5 s becomes the
    // music.
    if (clip->Length() > kMusicMinLength)
      audio->PlayBGMusic(clip, true);
    else
      audio->PlaySFX(clip);
  }
}

void PlaySoundOnDisable::Describe(engine::TypeBuilder<PlaySoundOnDisable>& type) {
  type.Field("listAudioClip", &PlaySoundOnDisable::listAudioClip);
}

void PlaySoundOnDisable::OnDisable() {
  AudioManager2* audio = AudioManager2::Instance();
  for (const auto& clip : listAudioClip) audio->PlaySFX(clip.Get());
}

void ButtonSound::Describe(engine::TypeBuilder<ButtonSound>& type) {
  type.Field("buttonType", &ButtonSound::buttonType);
}

void ButtonSound::Start() {
  button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<ButtonSound> self(this);
  button->onClick.AddListener([self] {
    if (ButtonSound* sound = self.Get()) sound->PlayButtonSound();
  });
}

void ButtonSound::PlayButtonSound() {
  AudioManager2::Instance()->PlaySFX(engine::EnumToName(buttonType), "", -1);
}

}  // namespace tapline

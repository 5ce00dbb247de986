#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace tapline {

// Plays its clips each time it is enabled, after `timeDelay` seconds of game time when that is above 0:
// clips longer than 10 s become the background music (with the fade), shorter ones play as effects.
class PlaySoundOnEnable : public engine::Component {
 public:
  static constexpr float kMusicMinLength = 10;

  std::vector<engine::Ref<engine::AudioClip>> listAudioClip;
  float timeDelay = 0;

  static void Describe(engine::TypeBuilder<PlaySoundOnEnable>& type);
  void OnEnable() override;
  void PlayClips();
};

// Plays its clips as effects each time it is disabled, also when its scene goes away.
class PlaySoundOnDisable : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioClip>> listAudioClip;

  static void Describe(engine::TypeBuilder<PlaySoundOnDisable>& type);
  void OnDisable() override;
};

// The value names are the names of the clips under "Audio/".
enum class ButtonSoundType : int32_t { se_bt = 0, se_bt_ok = 1, se_bt_cancel = 2 };

// A button's click sound, at the stored effect volume: at start it listens to the button of its own
// object.
class ButtonSound : public engine::Component {
 public:
  ButtonSoundType buttonType = ButtonSoundType::se_bt;
  engine::Ref<engine::Button> button;

  static void Describe(engine::TypeBuilder<ButtonSound>& type);
  void Start() override;
  void PlayButtonSound();
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::ButtonSoundType> {
  static constexpr engine::EnumName<tapline::ButtonSoundType> kNames[] = {
      {tapline::ButtonSoundType::se_bt, "se_bt"},
      {tapline::ButtonSoundType::se_bt_ok, "se_bt_ok"},
      {tapline::ButtonSoundType::se_bt_cancel, "se_bt_cancel"},
  };
};

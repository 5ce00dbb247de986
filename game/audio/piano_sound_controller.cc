#include "game/audio/piano_sound_controller.h"

#include <string>

#include "engine/core/game_object.h"

namespace tapline {

void PianoSoundController::Describe(engine::TypeBuilder<PianoSoundController>& type) {
  type.Field("audioSources", &PianoSoundController::audioSources)
      .Field("minLength", &PianoSoundController::minLength)
      .Field("sampleRate", &PianoSoundController::sampleRate);
}

void PianoSoundController::Awake() {
  if (AwakeAsInstance()) Init();
}

void PianoSoundController::Init() {
  std::erase_if(audioSources, [](const engine::Ref<engine::AudioSource>& source) { return !source.Get(); });
  while (audioSources.size() < static_cast<size_t>(kPreparedSources)) {
    engine::GameObject* holder = engine::GameObject::Create("voice " + std::to_string(audioSources.size()));
    holder->GetTransform()->SetParent(GetTransform(), false);
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    audioSources.emplace_back(source);
  }
}

}  // namespace tapline

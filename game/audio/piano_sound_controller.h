#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/singleton_component.h"

namespace tapline {

// The note player of the characters' sound-font voices. So far: its pool of sources, made ahead once per
// song, and the shortest length a sung note plays with, which the song clock sets from the chart's tempo.
class PianoSoundController : public SingletonComponent<PianoSoundController> {
 public:
  static constexpr int kPreparedSources = 4;

  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  // Seconds.
  float minLength = 0;
  // Frames per second of the voice regions' frame positions; the singing character sets its own.
  int sampleRate = 48000;

  static void Describe(engine::TypeBuilder<PianoSoundController>& type);
  // The base step, then the pool of the kept controller (a duplicate removes itself and stops there).
  void Awake() override;

  // Tops the pool up to kPreparedSources live sources, each on a child object of its own.
  void Init();
};

}  // namespace tapline

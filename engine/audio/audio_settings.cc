/*
 * Forwards to AudioSystem::Current(), looked up anew on each call, so nothing is cached here. A
 * handler's id belongs to the system that issued it and must be removed there.
 */
#include "engine/audio/audio_settings.h"

#include "engine/audio/audio_system.h"

namespace engine {

double AudioSettings::DspTime() {
  return AudioSystem::Current().DspTime();
}

int AudioSettings::OutputSampleRate() {
  return AudioSystem::Current().SampleRate();
}

int AudioSettings::AddConfigurationChangedHandler(ConfigurationHandler handler) {
  return AudioSystem::Current().ConfigurationChanged().AddListener(std::move(handler));
}

void AudioSettings::RemoveConfigurationChangedHandler(int id) {
  AudioSystem::Current().ConfigurationChanged().RemoveListener(id);
}

}  // namespace engine

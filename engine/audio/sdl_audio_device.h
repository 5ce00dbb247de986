#pragma once

#include <SDL2/SDL_audio.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/result.h"

namespace engine {

// The sound card through SDL: stereo float at the asked rate (SDL converts when the card differs), a
// callback on SDL's audio thread per block. SDL does not report the output latency; it is taken as two
// blocks, the one being played and the one just mixed. Device loss is noticed by polling: the device is
// then reopened on the system's default output, and reads as closed when that fails.
class SdlAudioDevice : public AudioDevice {
 public:
  // Fails when SDL has no audio driver or no output opens (a headless machine).
  static Result<std::unique_ptr<SdlAudioDevice>> Open(const AudioDeviceFormat& wanted = {});
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::string Name() const override { return name_; }
  const AudioDeviceFormat& Format() const override { return format_; }
  void Start(AudioMixer& mixer) override;
  void Stop() override;
  double Now() const override;
  bool TakeDeviceChange() override;
  bool IsOpen() const override { return id_ != 0; }

 private:
  SdlAudioDevice() = default;
  Status OpenOutput(const AudioDeviceFormat& wanted);
  void Close();
  static void Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID id_ = 0;
  AudioDeviceFormat format_;
  std::string name_;
  std::atomic<AudioMixer*> mixer_{nullptr};
  bool subsystem_ = false;
};

}  // namespace engine

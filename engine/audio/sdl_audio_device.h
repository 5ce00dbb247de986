#pragma once

#include <SDL2/SDL_audio.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/core/result.h"

namespace engine {

// The sound card through SDL: stereo float at the asked rate (SDL converts when the card differs), a
// callback on SDL's audio thread per block. SDL does not report the output latency; it is taken as two
// blocks, the one being played and the one just mixed. Device loss is noticed by polling: the device is
// then reopened on the system's default output, and reads as closed when that fails.
//
// SDL's close waits for its audio thread, which plays out two more blocks first (some 50 ms at 1024
// frames, even paused). BeginClose hands that wait to a thread of the device's own, so the quit's other
// work (the window's close) runs beside it. Nothing else calls SDL's audio until the destructor has joined
// that thread; the destructor then quits SDL's audio on its own thread, as it does after a direct close.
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
  void BeginClose() override;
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
  std::thread closing_;  // SDL's close of the output BeginClose let go of
};

}  // namespace engine

/*
 * Opens an SDL output and feeds it from an AudioMixer on SDL's audio thread. The callback reads
 * one member, the atomic mixer_, which Start sets and Stop clears; without a mixer it plays
 * silence. A nonzero id_ marks an open output, and starting, stopping or closing does nothing once
 * it is 0.
 */
#include "engine/audio/sdl_audio_device.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <utility>

#include "engine/audio/audio_mixer.h"

namespace engine {

Result<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(const AudioDeviceFormat& wanted) {
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return Error{std::string("audio: no SDL audio driver: ") + SDL_GetError()};
  // Set only after SDL_InitSubSystem succeeds, so the destructor quits just what was started, also
  // when OpenOutput fails.
  device->subsystem_ = true;
  if (Status opened = device->OpenOutput(wanted); !opened) return Error{opened.ErrorMessage()};
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  Close();
  // SDL's audio must not be quit while the other thread is still closing the output.
  if (closing_.joinable()) closing_.join();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Status SdlAudioDevice::OpenOutput(const AudioDeviceFormat& wanted) {
  SDL_AudioSpec want{};
  want.freq = wanted.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(wanted.blockFrames);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card takes, so the mixer always runs as asked.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id_ == 0) return Error{std::string("audio: cannot open an output: ") + SDL_GetError()};
  format_.sampleRate = have.freq;
  format_.blockFrames = have.samples;
  format_.latencyFrames = 2 * have.samples;
  const char* driver = SDL_GetCurrentAudioDriver();
  name_ = std::string("SDL ") + (driver ? driver : "audio");
  return OkStatus();
}

void SdlAudioDevice::Close() {
  if (id_ == 0) return;
  SDL_CloseAudioDevice(id_);  // waits for a running callback
  id_ = 0;
  mixer_.store(nullptr);
}

void SdlAudioDevice::BeginClose() {
  if (id_ == 0) return;
  Stop();
  // Taking id_ to 0 makes a second call return early, so a running thread is not assigned over,
  // and keeps Close from closing the output again. The thread holds the id by value.
  closing_ = std::thread([id = std::exchange(id_, 0)] { SDL_CloseAudioDevice(id); });
}

void SdlAudioDevice::Start(AudioMixer& mixer) {
  if (id_ == 0) return;
  // Set before unpausing, so the first callback already finds the mixer.
  mixer_.store(&mixer);
  SDL_PauseAudioDevice(id_, 0);
}

void SdlAudioDevice::Stop() {
  if (id_ == 0) return;
  SDL_PauseAudioDevice(id_, 1);
  SDL_LockAudioDevice(id_);  // a callback in progress finishes before the mixer is let go
  mixer_.store(nullptr);
  SDL_UnlockAudioDevice(id_);
}

double SdlAudioDevice::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool SdlAudioDevice::TakeDeviceChange() {
  if (id_ == 0 || SDL_GetAudioDeviceStatus(id_) != SDL_AUDIO_STOPPED) return false;
  // The output went away (unplugged): carry on with the system's default output, if there is one.
  const AudioDeviceFormat wanted = format_;
  // Close drops the mixer and a new output opens paused, so Start is needed again. True is
  // returned even if nothing opened; IsOpen tells.
  Close();
  (void)OpenOutput(wanted);
  return true;
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // A stereo float frame is 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = length / static_cast<int>(2 * sizeof(float));
  if (AudioMixer* mixer = device->mixer_.load()) {
    mixer->Render(reinterpret_cast<float*>(stream), frames, device->Now());
  } else {
    std::memset(stream, 0, static_cast<size_t>(length));
  }
}

}  // namespace engine

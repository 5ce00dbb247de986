/*
 * Ties the mixer to an output device and to the World's frame phases. The input hook settles a
 * pending device opening, advances or replaces the device and updates the heard position, and the
 * end-of-frame hook commits the tracked sources to the mixer. Sources enter the tracked list
 * through Track and leave it when BeginFrame finds them gone or finished, or when the output
 * changes. Every device, whether first, opened later or a fallback, goes through StartDevice,
 * which sets the mixer's rate and clock before the device runs.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {
  device_ = std::make_unique<VirtualAudioDevice>();
  StartDevice();
  inputHook_ =
      world.AddPhaseHook(World::Phase::Input, [this] { BeginFrame(Time::State().unscaledDeltaTime); });
  endHook_ = world.AddPhaseHook(World::Phase::EndOfFrame, [this] { Flush(); });
  quitHook_ = world.AddPhaseHook(World::Phase::Quit, [this] { ReleaseOutput(); });
}

// The hooks capture this, so they go first; the device is stopped while the mixer it was started
// with still exists.
AudioSystem::~AudioSystem() {
  world_.RemovePhaseHook(inputHook_);
  world_.RemovePhaseHook(endHook_);
  world_.RemovePhaseHook(quitHook_);
  device_->Stop();
}

AudioSystem& AudioSystem::Current() {
  return World::Current().Service<AudioSystem>();
}

void AudioSystem::OpenSdlDevice(const AudioDeviceFormat& wanted, std::function<void(const Status&)> done) {
  if (opening_.valid()) FinishOpening();
  openingDone_ = std::move(done);
  // The lambda copies `wanted`, since the caller's reference may be gone before the worker thread
  // reads it.
  opening_ = std::async(std::launch::async, [wanted]() -> Result<std::unique_ptr<AudioDevice>> {
    auto device = SdlAudioDevice::Open(wanted);
    if (!device) return Error{device.ErrorMessage()};
    return std::unique_ptr<AudioDevice>(std::move(device).Value());
  });
}

// Blocks until the attempt is over. get() leaves opening_ invalid, which is how the other methods
// tell that nothing is pending, and openingDone_ is emptied before the callback runs, so `done`
// may itself call OpenSdlDevice.
void AudioSystem::FinishOpening() {
  Result<std::unique_ptr<AudioDevice>> opened = opening_.get();
  const auto done = std::exchange(openingDone_, nullptr);
  if (opened) {
    std::unique_ptr<AudioDevice> device = std::move(opened).Value();
    if (device->Format().sampleRate == sampleRate_) {
      device_->Stop();
      device_ = std::move(device);
      StartDevice();
    } else {
      UseDevice(std::move(device));
    }
    Log::Info("audio: output through " + device_->Name());
  }
  const Status outcome = opened ? OkStatus() : Status(Error{opened.ErrorMessage()});
  if (done) Guarded("audio device opened", [&] { done(outcome); });
}

void AudioSystem::ReleaseOutput() {
  // A card still opening is put in first, so that it closes the same way.
  if (opening_.valid()) FinishOpening();
  device_->BeginClose();
}

VirtualAudioDevice& AudioSystem::UseVirtualDevice(VirtualAudioDevice::Config config) {
  auto device = std::make_unique<VirtualAudioDevice>(config);
  VirtualAudioDevice& installed = *device;
  UseDevice(std::move(device));
  return installed;
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
  device_->Stop();
  device_ = std::move(device);
  HandleConfigurationChange();
}

double AudioSystem::DspTime() const {
  return static_cast<double>(mixer_.RenderedSamples()) / sampleRate_;
}

// With 48000 samples rendered, 45600 heard and a rate of 48000, this is 2400 / 48000 = 0.05 s
// after the frame's clock reading.
double AudioSystem::EarliestHeardTime() const {
  return RealTimeOfHeardSample(static_cast<double>(mixer_.RenderedSamples()));
}

double AudioSystem::ScheduleHorizon(double nextFrameSeconds) const {
  return EarliestHeardTime() + nextFrameSeconds +
         static_cast<double>(device_->Format().blockFrames) / sampleRate_;
}

// Expects device_ to be set and not yet running. Start comes last because the device may ask the
// mixer for samples from then on, and the rate and clock must be in place by that time.
void AudioSystem::StartDevice() {
  const AudioDeviceFormat& format = device_->Format();
  sampleRate_ = format.sampleRate;
  mixer_.SetSampleRate(format.sampleRate);
  mixer_.SetWaitForStreams(device_->KeepsSimulatedTime());
  mixer_.ResetClock(format.blockFrames, format.latencyFrames);
  // Before anything has played, the first sample reaches the ear an output latency after the start: the
  // heard position lies that far before it until then, so sounds asked for at once are placed on time.
  if (mixer_.RenderedSamples() == 0) {
    heardTime_ = startedAt_ = Time::State().unscaledTime;
    heard_ = -static_cast<double>(format.latencyFrames);
  }
  device_->Start(mixer_);
}

void AudioSystem::BeginFrame(double unscaledDelta) {
  // Done before the device is advanced, so a newly installed one is what the rest of this frame
  // works with.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    FinishOpening();
  if (device_->FollowsFrameClock()) device_->Advance(unscaledDelta);
  if (device_->TakeDeviceChange()) {
    device_->Stop();
    HandleConfigurationChange();
  }
  const double now = Time::State().unscaledTime;
  if (auto heard = mixer_.HeardAt(device_->Now()))
    heard_ = std::max(heard_, *heard);
  else if (mixer_.RenderedSamples() == 0)
    heard_ = std::max(heard_, (now - startedAt_) * sampleRate_ - device_->Format().latencyFrames);
  heardTime_ = now;
  std::erase_if(tracked_, [this](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.Get();
    if (!source) return true;
    // A true result keeps the source on the list; otherwise its flag is cleared along with its
    // entry, so the two stay in agreement.
    if (source->Retire(heard_)) return false;
    source->tracked_ = false;
    return true;
  });
}

// Committed sources stay tracked, so each is committed again at the next flush until BeginFrame
// drops it.
void AudioSystem::Flush() {
  if (tracked_.empty()) return;
  std::vector<std::string> silent;
  {
    AudioMixer::Batch batch = mixer_.Edit();
    for (const Ref<AudioSource>& ref : tracked_)
      if (AudioSource* source = ref.Get(); source && !source->Commit(batch, heard_))
        silent.push_back(source->ToString());
  }
  // Logged once the mixer is free again: a log sink may be game code.
  for (const std::string& name : silent)
    Log::Warning("audio: " + name + " is partly silent: every mixer voice is in use");
}

void AudioSystem::Track(AudioSource& source) {
  source.tracked_ = true;
  tracked_.emplace_back(&source);
}

void AudioSystem::RemoveVoices(const std::vector<VoiceId>& voices) {
  AudioMixer::Batch batch = mixer_.Edit();
  for (VoiceId id : voices) batch.Remove(id);
}

// Callers stop the old device first. Handlers run last, when the new device is started and they
// can play sounds again.
void AudioSystem::HandleConfigurationChange() {
  for (const Ref<AudioSource>& ref : tracked_)
    if (AudioSource* source = ref.Get()) source->ResetPlayback();
  tracked_.clear();
  // Paused sources hold no voice and are not tracked, yet they stop too.
  world_.WalkSceneObjects(true, [](const GameObject& object) {
    for (AudioSource* source : object.GetComponents<AudioSource>()) source->ResetPlayback();
    return true;
  });
  // The temporary batch ends with this statement, before StartDevice turns to the mixer.
  mixer_.Edit().RemoveAll();
  if (!device_->IsOpen()) {
    Log::Warning("audio: the output device is gone; audio now keeps time on a virtual device");
    device_ = std::make_unique<VirtualAudioDevice>();
  }
  StartDevice();
  configurationChanged_.Invoke(true);
}

}  // namespace engine

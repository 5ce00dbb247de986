#pragma once

#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;

// A World's audio: the mixer and the output device, and the link between them and the AudioSources.
//
// A new system plays into a VirtualAudioDevice that follows the frame clock, so a headless run and the
// tests keep audio time without a sound card; the app opens the sound card with OpenSdlDevice, which
// takes over from the virtual device once it opens.
//
// Each frame, at the input phase, the system moves a frame-clock device on by the frame's real seconds,
// handles a change of output device, and takes the heard position for the frame (HeardSample, from the
// mixer's clock; it never decreases); sources read their time from it. Source changes made during the
// frame wait until its end, where Flush hands them to the mixer in one batch: sources started, paused,
// moved or sped up in the same frame change on the same mixer sample and stay in sample step.
//
// A change of output device (or a new one put in by code) stops every source, starts the new device's
// clock afresh and raises ConfigurationChanged(true); each handler runs through Guarded.
class AudioSystem : public WorldService {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current World's system, made on first use.
  static AudioSystem& Current();

  // Opens the sound card on a worker thread, so that no frame waits for it (without a card SDL may spend a
  // tenth of a second failing). The first frame start that finds the attempt over puts the card in and
  // then runs `done` with the outcome; when none opens, the current device stays. A card of the mixer's
  // rate takes over without a change of output: the mixer's timeline goes on, so sources play on and
  // only the clock starts afresh. A call while an attempt is pending finishes that one first.
  void OpenSdlDevice(const AudioDeviceFormat& wanted, std::function<void(const Status&)> done);
  VirtualAudioDevice& UseVirtualDevice(VirtualAudioDevice::Config config = {});
  void UseDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& Device() { return *device_; }
  AudioMixer& Mixer() { return mixer_; }

  int SampleRate() const { return sampleRate_; }
  // Seconds the mixer has rendered: the clock of SetScheduledEndTime.
  double DspTime() const;
  // The mixer sample heard in this frame, at the frame's start.
  double HeardSample() const { return heard_; }
  // The mixer sample heard at `realTime`, real seconds on the frame clock (TimeState::unscaledTime), and
  // back: the frame's sample moved at the sample rate. What makes an input event's time a song time.
  double HeardSampleAt(double realTime) const { return heard_ + (realTime - heardTime_) * sampleRate_; }
  double RealTimeOfHeardSample(double sample) const { return heardTime_ + (sample - heard_) / sampleRate_; }
  // The DspTime of the mixer sample heard at `realTime`: where a sound is scheduled to be heard then.
  double DspTimeHeardAt(double realTime) const { return HeardSampleAt(realTime) / sampleRate_; }
  // The earliest a sound started in this frame is heard, real seconds on the frame clock: the mixer's next
  // sample, an output latency on.
  double EarliestHeardTime() const;
  // Up to when sounds must be scheduled in this frame so that none is heard late: what a change in the
  // next frame, `nextFrameSeconds` long, reaches no earlier (a device thread may pull a block meanwhile).
  double ScheduleHorizon(double nextFrameSeconds) const;
  float MasterVolume() const { return mixer_.MasterGain(); }
  void SetMasterVolume(float volume) { mixer_.SetMasterGain(volume); }

  // The frame-start work (see above); hooked to the input phase.
  void BeginFrame(double unscaledDelta);
  // Hands pending source changes to the mixer; hooked to the end of the frame, and for use outside one.
  void Flush();

  EventList<bool>& ConfigurationChanged() { return configurationChanged_; }

 private:
  friend class AudioSource;
  // A source with changes for the mixer, or playing (so that its end is noticed).
  void Track(AudioSource& source);
  // At once, for a source being destroyed.
  void RemoveVoices(const std::vector<VoiceId>& voices);
  void HandleConfigurationChange();
  void StartDevice();
  // At the world's quit: the card (a pending one put in first) begins to close.
  void ReleaseOutput();
  void FinishOpening();

  World& world_;
  AudioMixer mixer_;
  std::unique_ptr<AudioDevice> device_;  // after the mixer: gone before it
  int sampleRate_ = 0;  // the mixer's, kept here so sources need not take the mixer's lock for it
  double heard_ = 0;
  double heardTime_ = 0;  // the frame clock's reading for heard_
  double startedAt_ = 0;  // the frame clock's reading when the device started with nothing played yet
  std::vector<Ref<AudioSource>> tracked_;
  EventList<bool> configurationChanged_;
  int inputHook_ = 0;
  int endHook_ = 0;
  int quitHook_ = 0;
  std::function<void(const Status&)> openingDone_;
  // Last: its destruction waits for a pending attempt, before anything else goes.
  std::future<Result<std::unique_ptr<AudioDevice>>> opening_;
};

}  // namespace engine

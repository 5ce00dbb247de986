#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

// An output with no sound card: it plays in step with a simulated clock. Each Advance("so many seconds
// passed") plays that much and pulls blocks from the mixer as a sound card would, one callback each
// time its playback reaches the end of what it holds. Tests make it misbehave: callbacks early or late
// by up to a jitter, a stall (playback and callbacks halt for a while), a change of output device.
//
// Its playback is the truth the audio clock estimates: HeardSample() is the mixer sample a listener
// hears at Now(), and Captured() keeps every frame it pulled.
class VirtualAudioDevice : public AudioDevice {
 public:
  struct Config {
    AudioDeviceFormat format;
    bool followFrameClock = true;  // advanced by the frame loop; false: by hand
    double jitterSeconds = 0;      // each callback up to this much early or late (capped below half a block)
    uint32_t seed = 1;
    bool capture = false;
    // The listener hears this much later than the format's latency says, as through a wireless link that
    // the system does not report: the audio clock cannot know it, a calibration has to measure it.
    double unreportedLatencySeconds = 0;
  };

  VirtualAudioDevice() : VirtualAudioDevice(Config{}) {}
  explicit VirtualAudioDevice(Config config);

  std::string Name() const override { return "virtual"; }
  const AudioDeviceFormat& Format() const override { return config_.format; }
  void Start(AudioMixer& mixer) override;
  void Stop() override { mixer_ = nullptr; }
  double Now() const override { return now_; }
  bool TakeDeviceChange() override;
  bool FollowsFrameClock() const override { return config_.followFrameClock; }
  bool KeepsSimulatedTime() const override { return true; }
  // Plays `seconds` more, running the callbacks that fall due in order, each at its own time.
  void Advance(double seconds) override;

  void SimulateDeviceChange() { changed_ = true; }
  // From now on playback and callbacks halt for `seconds`, as when the system suspends the stream.
  void SimulateStall(double seconds);

  // The mixer sample being heard now (fractional), the unreported latency included; below the first pulled
  // sample before anything plays.
  double HeardSample() const;
  // With `capture`: every stereo frame pulled since the last Start, the first being mixer sample
  // CaptureStart().
  const std::vector<float>& Captured() const { return captured_; }
  int64_t CaptureStart() const { return firstSample_; }

 private:
  void MoveClocksTo(double time);
  double NextCallbackPlayTime();

  Config config_;
  AudioMixer* mixer_ = nullptr;
  double now_ = 0;     // device clock
  double played_ = 0;  // seconds of playback (the clock less stalls)
  double stalledUntil_ = 0;
  int64_t pulled_ = 0;       // frames taken from the mixer
  int64_t firstSample_ = 0;  // the mixer's sample count when this device started
  double nextDue_ = 0;       // playback time of the next callback, jitter included
  bool changed_ = false;
  std::mt19937 random_;
  std::vector<float> block_;
  std::vector<float> captured_;
};

}  // namespace engine

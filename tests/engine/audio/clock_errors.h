#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/world.h"

namespace engine::testing {

// How far the song clock (the audio system's heard sample) strays from what the device plays, frame by
// frame, once the clock has settled: from kSettleSeconds after the device started (a song starts later
// than that after the sound card opens: loading and the countdown come first).
struct ClockErrors {
  double maxMs = 0;
  double meanMs = 0;
  int framesOverOneMs = 0;
  int frames = 0;
  bool wentBack = false;
};

// `seconds` of simulated play (the settling included) on a virtual device whose callbacks come up to
// `jitterSeconds` early or late, in frames of 1 to 50 ms; the same seed gives the same run. Shared by the
// clock test and benchmark.
inline constexpr double kSettleSeconds = 3;

inline ClockErrors MeasureClockErrors(double jitterSeconds, double seconds, uint32_t seed) {
  World world;
  AudioSystem& audio = world.Service<AudioSystem>();
  VirtualAudioDevice::Config config;
  config.jitterSeconds = jitterSeconds;
  config.seed = seed;
  const VirtualAudioDevice& device = audio.UseVirtualDevice(config);
  const double msPerSample = 1000.0 / device.Format().sampleRate;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> frameSeconds(0.001, 0.050);

  ClockErrors errors;
  double total = 0;
  double previous = audio.HeardSample();
  for (double elapsed = 0; elapsed < seconds;) {
    const double frame = frameSeconds(random);
    world.Step(frame);
    elapsed += frame;
    const double heard = audio.HeardSample();
    errors.wentBack = errors.wentBack || heard < previous;
    previous = heard;
    if (elapsed < kSettleSeconds) continue;
    const double error = std::abs(heard - device.HeardSample()) * msPerSample;
    errors.maxMs = std::max(errors.maxMs, error);
    errors.framesOverOneMs += error > 1 ? 1 : 0;
    total += error;
    ++errors.frames;
  }
  errors.meanMs = errors.frames > 0 ? total / errors.frames : 0;
  return errors;
}

}  // namespace engine::testing

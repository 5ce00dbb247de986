#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

// A World whose audio plays into a capturing virtual device that the frame loop drives, with helpers
// to hear what the device plays at any moment.
class AudioWorldTest : public WorldTest {
 protected:
  static constexpr int kRate = 48000;

  VirtualAudioDevice& UseDevice(double jitterSeconds = 0, uint32_t seed = 1) {
    VirtualAudioDevice::Config config;
    config.jitterSeconds = jitterSeconds;
    config.seed = seed;
    config.capture = true;
    device_ = &AudioSystem::Current().UseVirtualDevice(config);
    return *device_;
  }

  AudioClip* Keep(std::unique_ptr<AudioClip> clip) {
    clips_.push_back(std::move(clip));
    return clips_.back().get();
  }

  AudioSource* MakeSource(AudioClip* clip, const char* name = "source") {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    return source;
  }

  // The stereo frame a listener hears now; none before the device played anything.
  std::optional<std::pair<float, float>> HeardFrame() const {
    const auto index = static_cast<int64_t>(std::floor(device_->HeardSample())) - device_->CaptureStart();
    const auto& captured = device_->Captured();
    if (index < 0 || 2 * index + 1 >= static_cast<int64_t>(captured.size())) return std::nullopt;
    return std::pair{captured[2 * index], captured[2 * index + 1]};
  }

  // The clip frame of a ramp heard now on `channel`, with the part of a mixer sample heard since it
  // began (at `step` clip frames per sample); none in silence.
  std::optional<double> HeardRampFrame(double step, int channel = 0) const {
    const auto frame = HeardFrame();
    if (!frame) return std::nullopt;
    const float sample = channel == 0 ? frame->first : frame->second;
    if (sample <= 0) return std::nullopt;
    const double heard = device_->HeardSample();
    return RampFrame(sample) + (heard - std::floor(heard)) * step;
  }

  // A frame of about 1/60 s, 40% either way, with a long hitch now and then.
  double JitteredFrame() {
    if (++frame_ % 97 == 0) return 0.05;
    return std::uniform_real_distribution<double>(0.6, 1.4)(random_) / 60.0;
  }

  VirtualAudioDevice* device_ = nullptr;
  std::vector<std::unique_ptr<AudioClip>> clips_;
  std::mt19937 random_{11};
  int frame_ = 0;
};

}  // namespace engine::testing

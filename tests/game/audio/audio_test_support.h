#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/resources/resources.h"
#include "game/audio/audio_manager2.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// A World on the virtual audio device with clips registered as built-in resources under "Audio/".
class AudioServiceTest : public engine::testing::WorldTest {
 protected:
  static constexpr int kRate = 8000;

  engine::AudioClip* Clip(const std::string& name, float seconds) {
    auto clip = engine::AudioClip::Create(name, 1, kRate,
                                          std::vector<float>(static_cast<size_t>(seconds * kRate), 0.25f));
    engine::AudioClip* raw = clip.get();
    RegisterResource("Audio/" + name, std::move(clip));
    return raw;
  }

  AudioManager2* Audio() { return AudioManager2::Instance(); }
  engine::AudioSource* Music() { return Audio()->bgmSource.Get(); }

  // Steps frames of real time until `seconds` have passed.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
};

}  // namespace tapline::testing

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"

namespace tapline {
namespace {

// The loop clock's heard loop position against the sample the virtual device truly plays, over ten
// simulated minutes in frames of 1 to 50 ms with callbacks up to 3 ms early or late, while characters are
// added, removed, muted, the stage switches to horror and back and everything restarts. Counters: the
// largest error at any frame (max_ms), and how far the loop time ran ahead of the heard position at a
// loop's start and at its end (lead_first_ms, lead_last_ms: equal when the lead does not grow).
void BM_LoopClockAgainstMixer(benchmark::State& state) {
  double maxMs = 0;
  double leadFirst = 0;
  double leadLast = 0;
  for (auto _ : state) {
    engine::World world;
    engine::AudioSystem& audio = world.Service<engine::AudioSystem>();
    engine::VirtualAudioDevice::Config config;
    config.jitterSeconds = 0.003;
    const engine::VirtualAudioDevice& device = audio.UseVirtualDevice(config);
    const double rate = device.Format().sampleRate;

    engine::GameObject* stage = engine::GameObject::Create("Stage");
    stage->SetActive(false);
    auto* controller = stage->AddComponent<MusicLoopGameController>();
    engine::GameObject* clockObject = engine::GameObject::Create("Clock");
    clockObject->GetTransform()->SetParent(stage->GetTransform(), false);
    auto* clock = clockObject->AddComponent<LoopMusicController>();
    controller->loopMusicController = clock;
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    empty->SetActive(false);
    empty->AddComponent<engine::SpriteRenderer>();
    auto* emptyCharacter = empty->AddComponent<LoopCharacter>();
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* slotObject = engine::GameObject::Create("Slot" + std::to_string(i));
      slotObject->GetTransform()->SetParent(stage->GetTransform(), false);
      slotObject->GetTransform()->SetLocalPosition({static_cast<float>(i), 0, 0});
      slotObject->AddComponent<engine::BoxCollider2D>();
      auto* slot = slotObject->AddComponent<LoopCharacterSlot>();
      slot->defaultCharacter = emptyCharacter;
      controller->loopCharacterSlots.emplace_back(slot);

      engine::GameObject* voice = engine::GameObject::Create("Voice" + std::to_string(i));
      voice->SetActive(false);
      voice->AddComponent<engine::SpriteRenderer>();
      auto* character = voice->AddComponent<LoopCharacter>();
      clips.push_back(engine::AudioClip::Create("clip" + std::to_string(i), 2, static_cast<int>(rate),
                                                std::vector<float>(static_cast<size_t>(rate) * 2, 0.05f)));
      character->musicLoop = MusicLoopData{{engine::Ref<engine::AudioClip>(clips.back().get())}, 4.8f};
      auto* icon = engine::GameObject::Create("Icon" + std::to_string(i))->AddComponent<LoopCharacterIcon>();
      icon->character = character;
      controller->loopCharacterIcons.emplace_back(icon);
    }
    stage->SetActive(true);

    std::mt19937 random(7);
    std::uniform_real_distribution<double> frameSeconds(0.001, 0.050);
    std::uniform_int_distribution<int> pick(0, 6);
    std::uniform_int_distribution<int> action(0, 99);
    int lastLoop = -1;
    bool firstLead = true;
    for (double elapsed = 0; elapsed < 600;) {
      const double frame = frameSeconds(random);
      world.Step(frame);
      elapsed += frame;
      if (elapsed > 1 && controller->IsPlaying()) {
        const int roll = action(random);
        LoopCharacterIcon* icon = controller->loopCharacterIcons[static_cast<size_t>(pick(random))].Get();
        if (roll < 2) {
          icon->tempSlot = controller->loopCharacterSlots[static_cast<size_t>(pick(random))];
          icon->OnClick();
        } else if (roll == 2) {
          controller->loopCharacterSlots[static_cast<size_t>(pick(random))]->ToggleMute();
        } else if (roll == 3 && action(random) < 5) {
          controller->SwapCharacter();
        } else if (roll == 4 && action(random) < 3) {
          controller->OnRestartAll();
        }
      }
      if (clock->loopIndex() < 1) continue;
      const double truth = (device.HeardSample() - clock->LoopStartSample()) / rate;
      maxMs = std::max(maxMs, std::abs(clock->HeardLoopPosition() - truth) * 1000);
      if (clock->loopIndex() != lastLoop) {
        lastLoop = clock->loopIndex();
        const double lead = (clock->loopTime - clock->HeardLoopPosition()) * 1000;
        if (firstLead) leadFirst = lead;
        firstLead = false;
        leadLast = lead;
      }
    }
  }
  state.counters["max_ms"] = maxMs;
  state.counters["lead_first_ms"] = leadFirst;
  state.counters["lead_last_ms"] = leadLast;
}
BENCHMARK(BM_LoopClockAgainstMixer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline

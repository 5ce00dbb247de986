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
#include "engine/ui/button.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"

namespace tapline {
namespace {

// A loop stage built in code: a controller, its clock, seven slots and `icons` icons, each icon's character
// with a two-second clip of its own made for 4.8 s loops.
struct BenchStage {
  BenchStage(double rate, int icons) {
    stage = engine::GameObject::Create("Stage");
    stage->SetActive(false);
    controller = stage->AddComponent<MusicLoopGameController>();
    engine::GameObject* clockObject = engine::GameObject::Create("Clock");
    clockObject->GetTransform()->SetParent(stage->GetTransform(), false);
    clock = clockObject->AddComponent<LoopMusicController>();
    controller->loopMusicController = clock;
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    empty->SetActive(false);
    empty->AddComponent<engine::SpriteRenderer>();
    auto* emptyCharacter = empty->AddComponent<LoopCharacter>();
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* slotObject = engine::GameObject::Create("Slot" + std::to_string(i));
      slotObject->GetTransform()->SetParent(stage->GetTransform(), false);
      slotObject->GetTransform()->SetLocalPosition({static_cast<float>(i), 0, 0});
      slotObject->AddComponent<engine::BoxCollider2D>();
      auto* slot = slotObject->AddComponent<LoopCharacterSlot>();
      slot->defaultCharacter = emptyCharacter;
      controller->loopCharacterSlots.emplace_back(slot);
    }
    for (int i = 0; i < icons; ++i) {
      engine::GameObject* voice = engine::GameObject::Create("Voice" + std::to_string(i));
      voice->SetActive(false);
      voice->AddComponent<engine::SpriteRenderer>();
      auto* character = voice->AddComponent<LoopCharacter>();
      clips.push_back(engine::AudioClip::Create("clip" + std::to_string(i), 2, static_cast<int>(rate),
                                                std::vector<float>(static_cast<size_t>(rate) * 2, 0.05f)));
      character->musicLoop = MusicLoopData{{engine::Ref<engine::AudioClip>(clips.back().get())}, 4.8f};
      auto* icon = engine::GameObject::Create("Icon" + std::to_string(i))->AddComponent<LoopCharacterIcon>();
      icon->character = character;
      // A replay taps the icon through its button.
      icon->GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([icon] { icon->OnClick(); });
      controller->loopCharacterIcons.emplace_back(icon);
    }
  }

  engine::GameObject* stage = nullptr;
  MusicLoopGameController* controller = nullptr;
  LoopMusicController* clock = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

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

    BenchStage bench(rate, 7);
    MusicLoopGameController* controller = bench.controller;
    LoopMusicController* clock = bench.clock;
    bench.stage->SetActive(true);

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

// One frame of a busy loop stage: up to seven tracks playing, forty icons, and a recording of them being
// replayed (a placement or a mute every few frames, over and over). Counter: objects_growth, the objects
// alive at the end of a replay after the run minus those at the end of one before it (0: nothing is left
// behind).
void BM_LoopStageFrame(benchmark::State& state) {
  engine::World world;
  engine::AudioSystem& audio = world.Service<engine::AudioSystem>();
  const engine::VirtualAudioDevice& device = audio.UseVirtualDevice({});
  BenchStage bench(device.Format().sampleRate, 40);
  bench.stage->SetActive(true);
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  std::vector<LoopGameActionTrackingData> actions;
  for (int i = 0; i < 200; ++i) {
    const auto type = i % 3 == 2 ? LoopGameActionType::ToggleMute : LoopGameActionType::OnClick;
    actions.push_back({type, 0.05f * static_cast<float>(i), i % 7, i % 40});
  }
  const auto replay = [&] {
    recorder->trackingDatas = actions;
    recorder->StartReplaying();
  };
  const auto finish = [&] {
    while (recorder->isReplaying) world.Step(1.0 / 60);
    world.Step(1.0 / 60);
  };
  replay();
  finish();
  // Counted where a replay has just ended, which leaves the stage the same each time.
  const size_t before = world.ObjectCount();
  for (auto _ : state) {
    if (!recorder->isReplaying) replay();
    world.Step(1.0 / 60);
  }
  finish();
  state.counters["objects_growth"] = static_cast<double>(world.ObjectCount()) - static_cast<double>(before);
}
BENCHMARK(BM_LoopStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline

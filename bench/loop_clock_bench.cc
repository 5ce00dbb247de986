#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/modes/loop/music_battle_character.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/modes/versus/battle/battle_character_slot.h"
#include "game/modes/versus/battle/music_battle_character_deck_ui.h"
#include "game/modes/versus/battle/music_battle_controller.h"
#include "game/modes/versus/battle/music_battle_game_controller.h"
#include "tests/game/modes/loop/heard_loop_display.h"
#include "tests/support/marked_tracks.h"
#include "tests/support/timed_dancer.h"

namespace tapline {
namespace {

// An inactive character with a two-second clip of its own made for 4.8 s loops, kept in `clips`.
LoopCharacter* BenchCharacter(const std::string& name, double rate,
                              std::vector<std::unique_ptr<engine::AudioClip>>& clips) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->SetActive(false);
  object->AddComponent<engine::SpriteRenderer>();
  auto* character = object->AddComponent<LoopCharacter>();
  clips.push_back(engine::AudioClip::Create(name, 2, static_cast<int>(rate),
                                            std::vector<float>(static_cast<size_t>(rate) * 2, 0.05f)));
  character->musicLoop = MusicLoopData{{engine::Ref<engine::AudioClip>(clips.back().get())}, 4.8f};
  return character;
}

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
      LoopCharacter* character = BenchCharacter("Voice" + std::to_string(i), rate, clips);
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

// Seven tracks of exactly one loop (230,400 frames at 48 kHz) for five simulated minutes in frames of 1 to
// 50 ms with callbacks up to 3 ms early or late, read from the device's captured output. Counters: the
// silent frames after each track's first start (silent_ms), every heard loop's length against its samples
// (loop_max_ms, loop_mean_ms) and every timeline entry's start against the instant its track is heard at
// that time into the loop (dance_max_ms, dance_mean_ms), and the time ring's time at each redraw against
// the time heard into the loop (ring_max_ms, ring_mean_ms; wrong_steps counts the frames whose step
// counter is not the heard one). The line is 1 ms.
void BM_WholeLoopsHeard(benchmark::State& state) {
  constexpr int kLoop = 230400;
  double silentMs = 0, loopMax = 0, loopSum = 0, danceMax = 0, danceSum = 0;
  int loops = 0, entries = 0;
  testing::HeardLoopDisplay::Errors ring;
  for (auto _ : state) {
    engine::World world;
    engine::AudioSystem& audio = world.Service<engine::AudioSystem>();
    engine::VirtualAudioDevice::Config config;
    config.capture = true;
    config.jitterSeconds = 0.003;
    const engine::VirtualAudioDevice& device = audio.UseVirtualDevice(config);
    const double rate = device.Format().sampleRate;
    BenchStage bench(rate, 0);
    auto* timeRing = engine::GameObject::Create("Ring")->AddComponent<engine::UiImage>();
    bench.clock->timeBar = timeRing;
    testing::HeardLoopDisplay display(*bench.clock, *timeRing);
    bench.stage->SetActive(true);
    for (int i = 0; i < 200 && !bench.controller->IsPlaying(); ++i) world.Step(1.0 / 60);
    const std::vector<AnimationData> timeline{{"hop", 0}, {"spin", 1.2f}, {"clap", 2.4f}, {"bow", 4.2f}};
    std::vector<testing::TimedDancer*> dancers;
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Dancer" + std::to_string(i));
      object->SetActive(false);
      object->AddComponent<engine::SpriteRenderer>();
      auto* dancer = object->AddComponent<testing::TimedDancer>();
      bench.clips.push_back(engine::AudioClip::Create(object->Name(), 1, static_cast<int>(rate),
                                                      engine::testing::MarkedTrackSamples(i, kLoop)));
      dancer->musicLoop = MusicLoopData{{engine::Ref<engine::AudioClip>(bench.clips.back().get())}, 4.8f};
      dancer->animationDatas = timeline;
      // Placed as a tap on its icon with the slot as target does.
      auto* icon = engine::GameObject::Create("Icon" + std::to_string(i))->AddComponent<LoopCharacterIcon>();
      icon->character = dancer;
      LoopCharacterSlot* slot = bench.controller->loopCharacterSlots[static_cast<size_t>(i)].Get();
      icon->tempSlot = slot;
      icon->OnClick();
      dancers.push_back(dynamic_cast<testing::TimedDancer*>(slot->character.Get()));
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> frameSeconds(0.001, 0.050);
    for (double elapsed = 0; elapsed < 300;) {
      const double frame = frameSeconds(random);
      world.Step(frame);
      elapsed += frame;
      display.Watch();
    }
    int inexact = 0;
    const auto tracks = engine::testing::ReadMarkedTracks(device.Captured(), 7, &inexact);
    const double now = engine::Time::State().unscaledTime;
    std::vector<double> heardStarts;
    for (int64_t start : tracks[0].starts)
      heardStarts.push_back(
          now - (device.HeardSample() - static_cast<double>(device.CaptureStart() + start)) / rate);
    ring = display.Against(heardStarts);
    for (size_t i = 0; i < tracks.size(); ++i) {
      const auto& starts = tracks[i].starts;
      silentMs += static_cast<double>(tracks[i].silentFrames) / rate * 1000;
      for (size_t k = 1; k < starts.size(); ++k) {
        const double error = std::abs(static_cast<double>(starts[k] - starts[k - 1] - kLoop)) / rate * 1000;
        loopMax = std::max(loopMax, error);
        loopSum += error;
        ++loops;
      }
      const testing::TimedDancer* dancer = dancers[i];
      for (size_t k = 0; dancer && k + 1 < starts.size(); ++k) {
        const double heard =
            now - (device.HeardSample() - static_cast<double>(device.CaptureStart() + starts[k])) / rate;
        for (size_t e = 0; e < timeline.size() && k * timeline.size() + e < dancer->started.size(); ++e) {
          const double error = std::abs(dancer->started[k * timeline.size() + e] - heard - timeline[e].time);
          danceMax = std::max(danceMax, error * 1000);
          danceSum += error * 1000;
          ++entries;
        }
      }
    }
  }
  state.counters["silent_ms"] = silentMs;
  state.counters["loop_max_ms"] = loopMax;
  state.counters["loop_mean_ms"] = loops > 0 ? loopSum / loops : 0;
  state.counters["dance_max_ms"] = danceMax;
  state.counters["dance_mean_ms"] = entries > 0 ? danceSum / entries : 0;
  state.counters["ring_max_ms"] = ring.ringMaxMs;
  state.counters["ring_mean_ms"] = ring.redraws > 0 ? ring.ringSumMs / static_cast<double>(ring.redraws) : 0;
  state.counters["wrong_steps"] = ring.wrongSteps;
}
BENCHMARK(BM_WholeLoopsHeard)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// A battle built in code: `slots` slots a side, a deck of three, and a roster of six a side whose
// characters carry a two-second clip made for 4.8 s loops, fighter values with `hp` hit points, attack 6
// against defence 2, and an attack effect. Each side may place `available` characters.
struct BenchBattle {
  BenchBattle(double rate, int slots, int hp, int available) {
    stage = engine::GameObject::Create("Battle");
    stage->SetActive(false);
    controller = stage->AddComponent<MusicBattleGameController>();
    engine::GameObject* clockObject = engine::GameObject::Create("Clock");
    clockObject->GetTransform()->SetParent(stage->GetTransform(), false);
    clock = clockObject->AddComponent<MusicBattleController>();
    controller->battleMusicLoopController = clock;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < slots; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Slot");
        object->GetTransform()->SetParent(stage->GetTransform(), false);
        object->GetTransform()->SetLocalPosition({static_cast<float>(i), side == 0 ? -2.0f : 2.0f, 0});
        auto* slot = object->AddComponent<BattleCharacterSlot>();
        (side == 0 ? controller->listPlayerCharacterSlots : controller->listEnemyCharacterSlots)
            .emplace_back(slot);
      }
    for (int i = 0; i < 3; ++i)
      controller->listCharacterDeckUI.emplace_back(
          engine::GameObject::Create("Deck")->AddComponent<MusicBattleCharacterDeckUI>());
    effect = engine::GameObject::Create("Effect");
    effect->SetActive(false);
    effect->AddComponent<engine::SpriteRenderer>();
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 6; ++i) {
        LoopCharacter* character = BenchCharacter("Fighter" + std::to_string(side * 6 + i), rate, clips);
        engine::GameObject* object = character->GetGameObject();
        auto* fighter = object->AddComponent<MusicBattleCharacter>();
        fighter->maxHp = fighter->hp = hp;
        fighter->attack = 6;
        fighter->defense = 2;
        fighter->speed = 1 + i % 2;
        character->musicBattleCharacter = fighter;
        character->effectAttack = effect;
        (side == 0 ? controller->listPlayerCharacters : controller->listEnemyCharacters)
            .emplace_back(character);
      }
    controller->numPlayerCharacterAvailable = available;
    controller->numEnemyCharacterAvailable = available;
  }

  engine::GameObject* stage = nullptr;
  engine::GameObject* effect = nullptr;
  MusicBattleGameController* controller = nullptr;
  MusicBattleController* clock = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

// The battle clock's heard loop position against the sample the virtual device truly plays, over ten
// simulated minutes of battle loops (fighters that never fall, so every loop restarts six tracks) in frames
// of 1 to 50 ms with callbacks up to 3 ms early or late. Counters: the largest error at any frame after the
// first second (max_ms),
// the loops begun (loops), and the loops whose playing tracks did not all start on one sample
// (split_loops: 0 when each loop's tracks share their first sample).
void BM_BattleClockAgainstMixer(benchmark::State& state) {
  double maxMs = 0;
  int loops = 0, splitLoops = 0;
  for (auto _ : state) {
    engine::World world;
    engine::AudioSystem& audio = world.Service<engine::AudioSystem>();
    engine::VirtualAudioDevice::Config config;
    config.jitterSeconds = 0.003;
    const engine::VirtualAudioDevice& device = audio.UseVirtualDevice(config);
    const double rate = device.Format().sampleRate;
    BenchBattle battle(rate, 3, 1000000, 1000000);
    battle.stage->SetActive(true);
    MusicBattleController* clock = battle.clock;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> frameSeconds(0.001, 0.050);
    int lastLoop = 0;
    bool checkLoop = false;
    for (double elapsed = 0; elapsed < 600;) {
      const double frame = frameSeconds(random);
      world.Step(frame);
      elapsed += frame;
      // As for the loop stage, the first second lets the device's heard clock settle.
      if (clock->loopIndex() < 1 || elapsed < 1) continue;
      const double truth = (device.HeardSample() - clock->LoopStartSample()) / rate;
      maxMs = std::max(maxMs, std::abs(clock->HeardLoopPosition() - truth) * 1000);
      if (clock->loopIndex() != lastLoop) {
        lastLoop = clock->loopIndex();
        checkLoop = true;
      } else if (checkLoop && clock->HeardLoopPosition() > 0.1) {
        // Once the loop is heard, every playing track has played the same samples since its start.
        checkLoop = false;
        int first = -1;
        bool split = false;
        for (const auto* side :
             {&battle.controller->listPlayerCharacterSlots, &battle.controller->listEnemyCharacterSlots})
          for (const auto& slot : *side) {
            const engine::AudioSource* source = slot->audioSource.Get();
            if (!source || !source->IsPlaying()) continue;
            if (first < 0) first = source->TimeSamples();
            split = split || source->TimeSamples() != first;
          }
        splitLoops += split ? 1 : 0;
      }
    }
    loops = clock->loopIndex();
  }
  state.counters["max_ms"] = maxMs;
  state.counters["loops"] = loops;
  state.counters["split_loops"] = splitLoops;
}
BENCHMARK(BM_BattleClockAgainstMixer)->Iterations(1)->Unit(benchmark::kMillisecond);

// One attack phase's resolution with twenty fighters a side, their hit points put back before each run.
void BM_ResolveAttacks20ASide(benchmark::State& state) {
  engine::World world;
  world.Service<engine::AudioSystem>().UseVirtualDevice({});
  BenchBattle battle(48000, 20, 1000, 1);
  battle.stage->SetActive(true);
  world.Step(1.0 / 60);
  std::vector<MusicBattleCharacter*> fighters;
  for (const auto* side :
       {&battle.controller->listPlayerCharacterSlots, &battle.controller->listEnemyCharacterSlots})
    for (size_t i = 0; i < side->size(); ++i) {
      (*side)[i]->SetCharacter(battle.controller->listPlayerCharacters[i % 6].Get());
      fighters.push_back((*side)[i]->Fighter());
    }
  size_t actions = 0;
  for (auto _ : state) {
    for (MusicBattleCharacter* fighter : fighters) fighter->hp = fighter->maxHp;
    const std::vector<BattleAction> resolved = battle.controller->ResolveAttacks();
    actions = resolved.size();
    benchmark::DoNotOptimize(resolved.data());
  }
  state.counters["actions"] = static_cast<double>(actions);
}
BENCHMARK(BM_ResolveAttacks20ASide)->Unit(benchmark::kMicrosecond);

// Ten minutes of a battle that never ends (fighters fall every few loops and are replaced, each hit leaves
// an effect for a second) at 60 frames a second, one frame an iteration. Counters: the mean frame of the
// first and of the last simulated minute (first_minute_us, last_minute_us: equal when the cost is flat), the
// fewest and most objects alive as a prepare phase begins after the first minute (objects_least,
// objects_most), and the most in the last minute minus the most in the second (objects_growth: 0 or less
// when every effect copy and every fallen fighter goes).
void BM_TenMinuteBattleFrame(benchmark::State& state) {
  engine::World world;
  world.Service<engine::AudioSystem>().UseVirtualDevice({});
  BenchBattle battle(48000, 3, 12, 1000000);
  battle.stage->SetActive(true);
  constexpr int kMinute = 60 * 60;
  using Clock = std::chrono::steady_clock;
  double firstMinute = 0, lastMinute = 0;
  // Counted as each prepare phase begins after the first minute: how many fighters stand then differs
  // from loop to loop, a leak would make the count climb.
  double objectsLeast = 1e9, objectsMost = 0, objectsSecondMinute = 0, objectsLastMinute = 0;
  int frame = 0, lastLoop = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    world.Step(1.0 / 60);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (frame < kMinute) firstMinute += us;
    if (frame >= 9 * kMinute) lastMinute += us;
    ++frame;
    if (battle.clock->loopIndex() == lastLoop) continue;
    lastLoop = battle.clock->loopIndex();
    if (lastLoop % 2 == 0 || frame < kMinute) continue;
    const double objects = static_cast<double>(world.ObjectCount());
    objectsLeast = std::min(objectsLeast, objects);
    objectsMost = std::max(objectsMost, objects);
    if (frame < 2 * kMinute) objectsSecondMinute = std::max(objectsSecondMinute, objects);
    if (frame >= 9 * kMinute) objectsLastMinute = std::max(objectsLastMinute, objects);
  }
  state.counters["first_minute_us"] = firstMinute / kMinute;
  state.counters["last_minute_us"] = lastMinute / kMinute;
  state.counters["objects_least"] = objectsLeast;
  state.counters["objects_most"] = objectsMost;
  state.counters["objects_growth"] = objectsLastMinute - objectsSecondMinute;
  state.counters["game_over"] = battle.controller->gameState == BattleState::GAME_OVER ? 1 : 0;
}
BENCHMARK(BM_TenMinuteBattleFrame)->Iterations(10 * 60 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline

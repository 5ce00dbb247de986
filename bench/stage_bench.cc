#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/scenes/character_content.h"
#include "game/stage/character.h"
#include "game/stage/vantor_sprite_converter.h"

namespace {

// A sheet of `frames` 64 × 64 frames, 32 to a row, with a duplicate position every tenth frame.
std::string MakeSheet(int frames) {
  std::string text = "<TextureAtlas imagePath=\"sheet.png\">";
  for (int i = 0; i < frames; ++i) {
    const int at = i % 10 == 9 ? i - 1 : i;
    text += "<SubTexture name=\"pose " + std::to_string(i) + "\" x=\"" + std::to_string(at % 32 * 64) +
            ".25\" y=\"" + std::to_string(at / 32 * 64) + "\" width=\"64\" height=\"64\"/>";
  }
  return text + "</TextureAtlas>";
}

// A character's sheet is cut once when its stage loads.
void BM_VantorSpriteConverterConvert(benchmark::State& state) {
  const std::string sheet = MakeSheet(static_cast<int>(state.range(0)));
  engine::Texture2D texture(2048, 4096);
  const engine::LogLevel level = engine::Log::MinimumLevel();
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  for (auto _ : state) {
    auto sprites = tapline::VantorSpriteConverter::Convert(&texture, sheet);
    benchmark::DoNotOptimize(sprites);
  }
  engine::Log::SetMinimumLevel(level);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VantorSpriteConverterConvert)->Arg(2000)->Unit(benchmark::kMillisecond);

// A controller with an idle and the four lanes' sing poses, each reached from any state by its trigger.
engine::AnimatorController SingingController() {
  engine::AnimatorController controller;
  for (const char* name : {"Idle", "Sing0", "Sing1", "Sing2", "Sing3"}) {
    engine::AnimatorState state;
    state.name = name;
    state.clip.name = name;
    state.clip.length = 0.5f;
    state.clip.loop = true;
    controller.states.push_back(state);
    engine::AnimatorTransition to;
    to.to = name;
    to.trigger = name;
    controller.anyStateTransitions.push_back(to);
  }
  controller.parameters.push_back({"IdleSpeed", engine::AnimatorParameterType::Float});
  return controller;
}

// A busy stage frame: eight characters take a beat and the notes make 16 sing calls.
void BM_StageCharactersBeatAndSing(benchmark::State& state) {
  engine::World world;
  tapline::RegisterCharacterContent();
  engine::AnimatorController controller = SingingController();
  std::vector<tapline::Character*> characters;
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* go = engine::GameObject::Create("singer");
    go->AddComponent<engine::SpriteRenderer>();
    auto* animator = go->AddComponent<engine::Animator>();
    animator->ChangeController(&controller);
    auto* character = go->AddComponent<tapline::Character>();
    character->animator = animator;
    characters.push_back(character);
  }
  world.Step(1.0 / 60);
  int bpm = 120;
  for (auto _ : state) {
    bpm = bpm == 120 ? 121 : 120;  // a fresh tempo each beat, so the idle speed is fitted every time
    for (tapline::Character* character : characters) character->Tick(bpm, 0);
    for (int call = 0; call < 16; ++call) characters[call % 8]->Sing(call % 6);
    world.Step(1.0 / 60);
  }
}
BENCHMARK(BM_StageCharactersBeatAndSing)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/chart/box_base_data.h"
#include "game/stage/echo_fx.h"
#include "game/stage/map_data.h"

namespace {

tapline::Character* MakeCharacter(tapline::MapData& stage, const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  go->GetTransform()->SetParent(stage.GetTransform(), false);
  engine::GameObject* sprite = engine::GameObject::Create("sprite");
  sprite->GetTransform()->SetParent(go->GetTransform(), false);
  sprite->AddComponent<engine::SpriteRenderer>();
  auto* character = go->AddComponent<tapline::Character>();
  go->SetActive(true);
  return character;
}

// Every touched note asks who sings it: groups of three simultaneous notes, two of them sung by shadows,
// which are cloned on the first group and reused afterwards.
void BM_MapDataGetPlayers(benchmark::State& state) {
  engine::World world;
  auto* stage = engine::GameObject::Create("stage")->AddComponent<tapline::MapData>();
  stage->myPlayer = MakeCharacter(*stage, "Mira");
  stage->opPlayer = MakeCharacter(*stage, "Orin");
  std::vector<tapline::BoxBaseData> chart(10000);
  for (size_t i = 0; i < chart.size(); ++i) {
    chart[i].mustHitSection = i / 3 % 2 == 0;
    chart[i].isMainNote = i % 3 == 0;
  }
  for (auto _ : state)
    for (const tapline::BoxBaseData& note : chart) benchmark::DoNotOptimize(stage->GetPlayers(note));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chart.size()));
}
BENCHMARK(BM_MapDataGetPlayers)->Unit(benchmark::kMillisecond);

// Twenty echo trails spawning every frame, their copies recycled through each trail's pool.
void BM_EchoTrailsFrame(benchmark::State& state) {
  engine::World world;
  std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(nullptr);
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* subject = engine::GameObject::Create("subject");
    subject->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite.get());
    auto* echo = engine::GameObject::Create("echo")->AddComponent<tapline::EchoFX>();
    echo->subject = subject;
    echo->timeExist = 0.2f;
    echo->relativePositionTarget = {0.5f, 0};
  }
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);  // the pools reach their size
  for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_EchoTrailsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/chart/box_base_data.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/touch_effect.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

using testing::GameplayScene;

// The game scene held in play (its start clock below the threshold), with hand-placed player notes.
struct TouchWorld {
  TouchWorld() {
    engine::PlayerPrefs::Use(nullptr);
    engine::Input::Reset();
    world = std::make_unique<engine::World>();
    engine::Screen::SetResolution(8, 8);
    scene = std::make_unique<GameplayScene>();
    controller = scene->controller;
    controller->baseBoxSpeed = GameConfig::DEFAULT_BOX_SPEED;
    controller->ChangeSpeed(GameConfig::DEFAULT_BOX_SPEED);
    controller->bottomLinePosition = {0, GameplayScene::kBottomY, 0};
    controller->topLinePosition = {0, GameplayScene::kTopY, 0};
    controller->gameState = GameController::GameState::PLAYING;
    world->Step(kFrame);
  }

  // `count` short notes spread over the four lanes and the screen, none on the perfect line.
  void PlaceNotes(int count) {
    for (int i = 0; i < count; ++i) {
      records.push_back(std::make_unique<BoxBaseData>());
      records.back()->note_id = i % 4;
      records.back()->mustHitSection = true;
      BoxBase* note = controller->SpawnNote(records.back().get(), 0, 0, GameConfig::DEFAULT_BOX_SIZE, true,
                                            i % 4, true, "", 0);
      const float y = GameplayScene::kPerfectY + 3 + 0.05f * static_cast<float>(i);
      note->GetTransform()->SetPosition({GameplayScene::kLaneX[static_cast<size_t>(i % 4)], y, 0});
    }
    world->Step(kFrame);
  }

  static constexpr double kFrame = 1.0 / 60.0;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<GameplayScene> scene;
  GameController* controller = nullptr;
  std::vector<std::unique_ptr<BoxBaseData>> records;
};

// One routed frame with ten fingers resting or moving over the lanes, 200 notes on screen: the candidate
// searches of every finger over every pool.
void BM_HandleTouchTenFingers(benchmark::State& state) {
  TouchWorld touch;
  touch.PlaceNotes(200);
  engine::InputState& input = engine::Input::State();
  for (int finger = 0; finger < 10; ++finger)
    input.PushPointerDown(finger, {GameplayScene::kLaneX[static_cast<size_t>(finger % 4)], -1});
  double now = 0;
  input.BeginFrame(now);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    const float shift = (frame % 2) ? 0.1f : -0.1f;
    for (int finger = 0; finger < 10; ++finger)
      input.PushPointerMove(finger, {GameplayScene::kLaneX[static_cast<size_t>(finger % 4)] + shift, -1});
    input.BeginFrame(now += TouchWorld::kFrame);
    touch.controller->HandleTouch();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandleTouchTenFingers);

// A touch effect placed from a pool that holds a free copy; the copy goes straight back to the pool.
void BM_AddTouchEffectWarmPool(benchmark::State& state) {
  TouchWorld touch;
  engine::GameObject* prefab = engine::GameObject::Create("TouchEffect");
  prefab->SetActive(false);
  prefab->AddComponent<TouchEffect>()->time = 1000;
  touch.controller->touchEffectPrefab = prefab;
  GameObjectPool* pool = touch.controller->GetTouchEffectPool(prefab);
  pool->CreateInstance(prefab, touch.controller->GetTransform());
  int lane = 0;
  for (auto _ : state) {
    const int slot = lane++ % 4;
    touch.controller->addTouchEffect(nullptr, {0, GameplayScene::kPerfectY, 0}, slot, nullptr, true);
    pool->Release(touch.controller->laneTouchEffects[static_cast<size_t>(slot)]->GetGameObject(), false);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddTouchEffectWarmPool);

}  // namespace
}  // namespace tapline

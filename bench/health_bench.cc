/*
 * Times the health side of play: a successful hit with stage handlers listening, and the animation
 * that follows the health slider. Both benchmarks start from the same small gameplay scene, put
 * into the playing state by hand rather than by starting a song. They call the controller or the
 * animation directly instead of stepping the world, so the rest of the frame is not timed.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/slider.h"
#include "game/chart/box_base_data.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/health_bar_animation.h"
#include "game/gameplay/notes/box_base.h"
#include "game/stage/game_health_change_event_handler.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr int kHandlers = 10;

struct HealthScene {
  HealthScene() {
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    engine::Screen::SetResolution(8, 8);
    scene = std::make_unique<testing::GameplayScene>();
    scene->controller->gameState = GameController::GameState::PLAYING;
    scene->health->Reset(scene->map, 0);
    // One untimed step lets the new components start before a benchmark uses them.
    world->Step(1.0 / 60.0);
  }
  std::unique_ptr<engine::World> world;
  std::unique_ptr<testing::GameplayScene> scene;
};

// An accepted player hit's health path: the bar moves and every one of 10 active stage handlers hears the
// fraction (two ranges each); the bar is held below the top so every hit moves it.
void BM_HitHealthPath(benchmark::State& state) {
  HealthScene health;
  GameController* controller = health.scene->controller;
  for (int i = 0; i < kHandlers; ++i) {
    auto* handler = engine::GameObject::Create("Handler")->AddComponent<GameHealthChangeEventHandler>();
    handler->GetTransform()->SetParent(health.scene->map->GetTransform());
    handler->listEvents.resize(2);
    handler->listEvents[0] = {0, 0.5f, {}};
    // The upper end lies just above 1, so a full bar's fraction falls inside the range even if
    // that end is exclusive.
    handler->listEvents[1] = {0.5f, 1.01f, {}};
    health.scene->map->listGameHealthChangeHandlers.emplace_back(handler);
  }
  BoxBaseData record;
  record.mustHitSection = true;
  // Spawned once and hit again in every iteration, so spawning is not timed. The note is given a
  // pointer to the local record, which stays alive through the loop.
  BoxBase* note = controller->SpawnNote(&record, 0, 0, 1.6f, true, 0, true, "", 0);
  HealthBar* bar = health.scene->health;
  for (auto _ : state) {
    // Puts the bar back to 1 once it comes within 1 of its maximum, since a hit on a full bar
    // would have nothing to move.
    if (bar->currentHealth >= bar->MAX_HEALTH - 1) bar->currentHealth = 1;
    controller->HandleTouchSuccessNote(note);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitHealthPath);

// One frame of the health animation scrubbing its state by the slider.
void BM_HealthBarAnimationFrame(benchmark::State& state) {
  HealthScene health;
  engine::AnimatorController states;
  engine::SpriteClip clip;
  clip.name = "health";
  clip.length = 1;
  states.states.push_back({"Health", clip, 1, {}, ""});
  auto* animator = engine::GameObject::Create("Bar")->AddComponent<engine::Animator>();
  animator->ChangeController(&states);
  auto* animation = animator->GetGameObject()->AddComponent<HealthBarAnimation>();
  animation->animator = animator;
  // Names the state added to the controller above, so the two strings must stay the same.
  animation->animationName = "Health";
  health.world->Step(1.0 / 60.0);
  engine::Slider* slider = health.scene->health->iconSlider.Get();
  float value = 0;
  for (auto _ : state) {
    // Sweeps the slider upward in steps of 0.01 and starts again at 0 once past 0.99, so each
    // frame has a new value to show.
    value = value > 0.99f ? 0 : value + 0.01f;
    slider->SetValueWithoutNotify(value);
    animation->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HealthBarAnimationFrame);

}  // namespace
}  // namespace tapline

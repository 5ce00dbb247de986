/*
 * Times GameController::ChangeSpeed with 300 notes already spawned. The scene is built and stepped
 * once, the notes are spawned, and the play clocks are set by hand, all before the timed loop. The
 * loop then only passes in changing speeds, so spawning is not part of the result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/chart/box_base_data.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr int kNotesOnScreen = 300;

// One update of a scroll-speed tween: the speed step re-places the container and 300 notes on screen,
// a tenth of them held.
void BM_RelayoutNotesForSpeed(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::Screen::SetResolution(8, 8);
  auto scene = std::make_unique<testing::GameplayScene>();
  GameController* controller = scene->controller;
  world->Step(1.0 / 60.0);
  controller->baseBoxSpeed = GameConfig::DEFAULT_BOX_SPEED;
  controller->distanceMoving = testing::GameplayScene::kTravel;
  // Sized once and never grown, because SpawnNote is given pointers to the elements and growth
  // would move them.
  std::vector<BoxBaseData> records(kNotesOnScreen);
  for (int i = 0; i < kNotesOnScreen; ++i) {
    records[static_cast<size_t>(i)].note_id = i % 4;
    const float length = i % 10 == 0 ? 0.5f : 0;
    controller->SpawnNote(&records[static_cast<size_t>(i)], 0.01f * static_cast<float>(i), length,
                          GameConfig::DEFAULT_BOX_SIZE, true, i % 4, true, "", 0);
  }
  controller->elapsedPlayTime = 1;
  controller->spawnClock = 1.5f;
  float speed = GameConfig::DEFAULT_BOX_SPEED;
  for (auto _ : state) {
    // Adds 0.01 per iteration. The iteration after the speed passes 12 returns to the default, so
    // it stays bounded over a long run.
    speed = speed > 12 ? GameConfig::DEFAULT_BOX_SPEED : speed + 0.01f;
    controller->ChangeSpeed(speed);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kNotesOnScreen);
}
BENCHMARK(BM_RelayoutNotesForSpeed);

}  // namespace
}  // namespace tapline

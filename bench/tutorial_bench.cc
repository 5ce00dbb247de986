/*
 * Measures the cost of one tutorial update while 200 spawned notes wait above the tap line. Notes
 * are spawned and placed by hand, the tutorial gets its first world step with the song held, and
 * only then does the state turn to playing. The timed loop calls the tutorial directly without
 * stepping the world, and a final check rejects the run if a hint appeared.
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
#include "game/gameplay/hud/dialogue/tutorial_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr int kNotes = 200;

// The tutorial's per-frame hint checks over 200 notes in use (half short, half long, a third of them the
// opponent's), none of them at the line yet.
void BM_TutorialFrameChecks(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::Screen::SetResolution(8, 8);
  auto scene = std::make_unique<testing::GameplayScene>();
  GameController* controller = scene->controller;
  // Each record has its own allocation, so the pointer given to SpawnNote stays valid when the
  // vector grows.
  std::vector<std::unique_ptr<BoxBaseData>> records;
  std::vector<BoxBase*> notes;
  for (int i = 0; i < kNotes; ++i) {
    records.push_back(std::make_unique<BoxBaseData>());
    // The two patterns overlap: note 3 is long and the opponent's, note 6 short and the
    // opponent's.
    const bool isLong = i % 2 == 1;
    const bool isPlayer = i % 3 != 0;
    const float length = isLong ? 0.5f : 0;
    BoxBase* note = controller->SpawnNote(records.back().get(), 0, length, GameConfig::DEFAULT_BOX_SIZE,
                                          isPlayer, i % 4, true, "", 0);
    notes.push_back(note);
  }
  for (size_t i = 0; i < notes.size(); ++i) {
    // Heights run from 3 above the line for note 0 to 12.95 for note 199.
    const engine::Vector3 above{0, controller->tTapAreaPosition.y + 3 + 0.05f * static_cast<float>(i), 0};
    notes[i]->GetTransform()->SetPosition(above);
    notes[i]->boxPosition = above;
  }
  // Started while the song is held, so the start frame raises nothing.
  controller->gameState = GameController::GameState::PREPARING;
  auto* tutorial = controller->GetGameObject()->AddComponent<TutorialController>();
  world->Step(1.0 / 60.0);
  controller->gameState = GameController::GameState::PLAYING;
  for (auto _ : state) {
    tutorial->Update();
    benchmark::ClobberMemory();
  }
  // A hint would mean the loop timed more than the quiet checks.
  if (tutorial->hintObject || tutorial->longNoteHintShown || tutorial->opponentHintShown)
    state.SkipWithError("a hint fired");
  state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_TutorialFrameChecks);

}  // namespace
}  // namespace tapline

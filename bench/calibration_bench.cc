// The music delay screen over a 10,000-note chart, its canvas not drawn: one frame of play (the falling notes
// and the scroll) and one tap matched against the chart.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/home/setting_music_delay_controller.h"
#include "tests/game/gameplay/gameplay_scene.h"
#include "tests/game/menus/home/calibration_test_support.h"

namespace tapline {
namespace {

constexpr int kNotes = 10000;
constexpr float kGap = 0.05f;

struct MusicDelayWorld {
  MusicDelayWorld() {
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    engine::Screen::SetResolution(720, 1280);
    engine::GameObject::Create("Level")->AddComponent<LevelController>()->listSongAll = {
        testing::TutorialSong()};
    chart = testing::RegisterTutorialStage(testing::DenseChart(kNotes, kGap), nullptr);
    screen = testing::PlaceCalibrationScreen<SettingMusicDelayController>(kMusicDelayScreenPath);
    // The screen's own work is measured, not the drawing of the timeline.
    screen->GetTransform()->Parent()->GetGameObject()->GetComponent<engine::Canvas>()->SetEnabled(false);
    player = engine::GameObject::Create("Player")->AddComponent<testing::FakeMusicPlayer>();
    player->length = 1.5f + kGap * kNotes + 5;
    screen->musicPlayer = player;
    screen->GetGameObject()->SetActive(true);
    world->Step(kFrame);
    screen->StartChecking();
  }

  static constexpr double kFrame = 1.0 / 60.0;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::TextAsset> chart;
  SettingMusicDelayController* screen = nullptr;
  testing::FakeMusicPlayer* player = nullptr;
};

void BM_MusicDelayFrame(benchmark::State& state) {
  MusicDelayWorld delay;
  if (delay.screen->notes.size() != kNotes) state.SkipWithError("the chart did not load");
  delay.player->time = 100;
  for (auto _ : state) {
    delay.world->Step(MusicDelayWorld::kFrame);
    // Mid-song, where the falling window holds its usual share of the chart.
    delay.player->time = 100 + static_cast<float>(state.iterations() % 600) / 60.0f;
  }
}
BENCHMARK(BM_MusicDelayFrame);

void BM_MusicDelayTap(benchmark::State& state) {
  MusicDelayWorld delay;
  if (delay.screen->notes.size() != kNotes) state.SkipWithError("the chart did not load");
  int64_t tap = 0;
  for (auto _ : state) {
    delay.player->time = 1.5f + kGap * static_cast<float>(tap % kNotes) + 0.01f;
    delay.screen->HandleTouchInput();
    if (++tap % kNotes == 0) {
      state.PauseTiming();
      delay.screen->OnReplay();
      delay.screen->StartChecking();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MusicDelayTap);

}  // namespace
}  // namespace tapline

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/rewards/auto_play_skill.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr int kNotes = 10000;
constexpr float kGap = 0.035f;  // seconds between notes: 10,000 notes in about 350 s
constexpr double kFrame = 1.0 / 60.0;

// 10,000 notes over the four lanes, both sides, every eighth one held.
std::string DenseChart() {
  std::string player;
  std::string opponent;
  for (int i = 0; i < kNotes; ++i) {
    const bool isPlayer = i % 3 != 0;
    std::string& side = isPlayer ? player : opponent;
    if (!side.empty()) side += ",";
    side += "[" + std::to_string((1.5f + kGap * static_cast<float>(i)) * 1000) + "," + std::to_string(i % 4) +
            "," + (i % 8 == 0 ? "200" : "0") + "]";
  }
  return R"({"song": {"song": "Bench", "bpm": 120, "speed": 1, "notes": [{"mustHitSection": true, "sectionNotes": [)" +
         player + R"(]}, {"mustHitSection": false, "sectionNotes": [)" + opponent + "]}]}}";
}

// The game scene with the dense chart loaded and the music playing; auto play hits the player's notes, so
// each frame spawns, moves and judges.
struct PlayWorld {
  PlayWorld() {
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    // A tiny picture: the frame clear of the offscreen target is rendering, which this does not measure.
    engine::Screen::SetResolution(8, 8);
    scene = std::make_unique<testing::GameplayScene>();
    controller = scene->controller;
    GameConfig::AUTO_PLAY = true;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
    world->Step(kFrame);
    song.id = "bench";
    scene->StartSong(song, DenseChart(), 1.5f + kGap * kNotes + 5);
    scene->health->MAX_HEALTH = 1e9f;
    for (int i = 0; i < 600 && !scene->IsMusicPlaying(); ++i) world->Step(kFrame);
  }
  ~PlayWorld() {
    GameConfig::AUTO_PLAY = false;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<testing::GameplayScene> scene;
  Song song;
  GameController* controller = nullptr;
};

// One frame of play per iteration: the song clock, spawning, the container move, every note's line tests
// and the automatic hits. The world is rebuilt (untimed) when the song has ended.
void BM_GameplayFrame(benchmark::State& state) {
  auto scene = std::make_unique<PlayWorld>();
  if (!scene->controller->isPlaying()) {
    state.SkipWithError("the song did not start");
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    if (!scene->controller->isPlaying()) {
      state.PauseTiming();
      scene.reset();
      scene = std::make_unique<PlayWorld>();
      state.ResumeTiming();
    }
    scene->world->Step(kFrame);
    ++frames;
  }
  state.SetItemsProcessed(frames);
  state.counters["notes"] = kNotes;
  state.counters["spawned"] = scene->controller->generatedNoteCount;
  state.counters["judged"] = scene->controller->perfectCount + scene->controller->goodCount +
                             scene->controller->coolCount + scene->controller->badCount;
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace tapline

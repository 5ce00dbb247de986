#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/modes/versus/two_player/two_marlix_game_controller.h"
#include "game/scenes/two_player_scene_content.h"
#include "game/stage/map_data.h"
#include "game/stage/test_map.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr float kGap = 0.035f;  // 10,000 notes in about 350 s
constexpr double kFrame = 1.0 / 120.0;
constexpr double kWindowSeconds = 20;
constexpr float kAudioSeconds = 380;
constexpr int kRate = 8000;

// The two-player scene with a dense chart on both boards and four fingers on the screen every frame:
// two pressing and lifting on each board's tap line, in turn over the lanes.
struct TwoPlayerWorld {
  explicit TwoPlayerWorld(int notes) {
    engine::PlayerPrefs::Use(nullptr);
    engine::Input::Reset();
    world = std::make_unique<engine::World>();
    engine::Screen::SetResolution(8, 8);
    // The level choice decides each note's board.
    engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    world->Step(kFrame);
    scene = ComposeTwoPlayerGameScene(nullptr);
    controller = static_cast<TwoMarlixGameController*>(scene.controller);
    controller->mainCamera = nullptr;  // fingers in world units
    engine::GameObject::Create("TestMap")->AddComponent<TestMap>()->mapData = scene.map;
    const std::string text = testing::DenseChart(notes, kGap);
    chart = std::make_unique<engine::TextAsset>("chart", std::vector<uint8_t>(text.begin(), text.end()));
    clip = engine::AudioClip::Create("song", 1, kRate,
                                     std::vector<float>(static_cast<size_t>(kAudioSeconds * kRate)));
    scene.map->noteDatas = {chart.get()};
    scene.map->musicInst = clip.get();
    song.id = "bench";
    controller->LoadConfig();
    controller->initGame(song, std::string(), false);
    for (int i = 0; i < 2400 && !(controller->isPlaying() && scene.music->GetCurrentTimePlay() > 0); ++i)
      world->Step(kFrame);
  }

  // One frame: on each board one finger presses at the next lane and the one before lifts.
  void Frame() {
    engine::InputState& input = engine::Input::State();
    const int lane = frame_ % 4;
    for (int board = 0; board < 2; ++board) {
      const float line = controller->GetPerfectAreaPosition(board == 1).y;
      const int down = 10 + board * 2 + frame_ % 2, up = 10 + board * 2 + (frame_ + 1) % 2;
      input.PushPointerUp(up, {0, line});
      input.PushPointerDown(down, {controller->defaulBoxPos[static_cast<size_t>(lane)]->Position().x, line});
    }
    ++frame_;
    world->Step(kFrame);
  }

  std::unique_ptr<engine::World> world;
  GameScene scene;
  TwoMarlixGameController* controller = nullptr;
  std::unique_ptr<engine::TextAsset> chart;
  std::unique_ptr<engine::AudioClip> clip;
  Song song;
  int frame_ = 0;
};

// One 120 Hz frame of two-player play per iteration over 20 s of song from range(0) seconds on, on a
// 10,000-note chart: spawning on both boards, both containers, every note's line tests and four fingers
// routed by height. "objects" is the live object count at the window's start and end, which stay level.
void BM_TwoPlayerFrame(benchmark::State& state) {
  TwoPlayerWorld play(10000);
  const auto windowStart = static_cast<float>(state.range(0));
  while (play.controller->isPlaying() && play.scene.music->GetCurrentTimePlay() < windowStart) play.Frame();
  if (!play.controller->isPlaying() || !play.controller->gamePlay) {
    state.SkipWithError("the song is not playing at the window");
    return;
  }
  const double objectsBefore = static_cast<double>(play.world->ObjectCount());
  for (auto _ : state) play.Frame();
  if (!play.controller->isPlaying()) state.SkipWithError("the song ended inside the window");
  state.SetItemsProcessed(state.iterations());
  state.counters["objects_before"] = objectsBefore;
  state.counters["objects"] = static_cast<double>(play.world->ObjectCount());
  const TwoMarlixGamePlay& match = *play.controller->gamePlay;
  state.counters["misses"] = match.FirstPlayer().MissCount() + match.SecondPlayer().MissCount();
}
BENCHMARK(BM_TwoPlayerFrame)
    ->ArgNames({"from_s"})
    ->Arg(0)
    ->Arg(300)
    ->Iterations(static_cast<int64_t>(kWindowSeconds / kFrame))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline

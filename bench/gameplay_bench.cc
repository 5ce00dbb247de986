#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/game_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/landscape_scene_content.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr float kGap = 0.035f;  // seconds between notes: 10,000 notes in about 350 s, 100,000 in 3,500 s
constexpr double kFrame = 1.0 / 120.0;
constexpr double kWindowSeconds = 20;
constexpr float kAudioSeconds = 325;  // past the last window; the song ends with its audio

// The game scene with a dense chart loaded and the music playing; auto play hits the player's notes, so
// each frame spawns, moves and judges.
// The layouts whose controllers are timed side by side: the standard one, the sideways one (control mode 1)
// and the rising notes.
enum class Layout { kStandard = 0, kLandscape = 1, kNoteUp = 2 };

GameScene Compose(Layout layout) {
  switch (layout) {
    case Layout::kLandscape:
      return ComposeLandscapeGameScene(nullptr);
    case Layout::kNoteUp:
      return ComposeGameScene(nullptr, NoteTravel::kUp);
    default:
      return ComposeGameScene(nullptr);
  }
}

struct PlayWorld {
  explicit PlayWorld(int notes, Layout layout = Layout::kStandard) {
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    // A tiny picture: the frame clear of the offscreen target is rendering, which this does not measure.
    engine::Screen::SetResolution(8, 8);
    scene = std::make_unique<testing::GameplayScene>(Compose(layout));
    controller = scene->controller;
    GameConfig::AUTO_PLAY = true;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
    world->Step(kFrame);
    scene->StartDenseSong(song, notes, kGap, kAudioSeconds, kFrame);
  }
  ~PlayWorld() {
    GameConfig::AUTO_PLAY = false;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
  }

  int Judged() const {
    return controller->perfectCount + controller->goodCount + controller->coolCount + controller->badCount;
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<testing::GameplayScene> scene;
  Song song;
  GameController* controller = nullptr;
};

// Plays up to `windowStart` untimed, then times one frame per iteration; false (skipped) when the song is
// not playing there.
bool TimeWindow(benchmark::State& state, PlayWorld& play, float windowStart) {
  while (play.controller->isPlaying() && play.scene->music->GetCurrentTimePlay() < windowStart)
    play.world->Step(kFrame);
  if (!play.scene->IsMusicPlaying()) {
    state.SkipWithError("the song is not playing at the window");
    return false;
  }
  const int judgedBefore = play.Judged();
  for (auto _ : state) play.world->Step(kFrame);
  if (!play.controller->isPlaying()) state.SkipWithError("the song ended inside the window");
  state.SetItemsProcessed(state.iterations());
  state.counters["from_s"] = windowStart;
  state.counters["judged"] = play.Judged() - judgedBefore;
  return true;
}

// One 120 Hz frame of play per iteration, over exactly the 20 s of song from range(1) seconds on, on a
// chart of range(0) notes: the song clock, spawning, the container move, every note's line tests and the
// automatic hits. The song is played up to the window untimed, so the time is what a frame costs at that
// point of the song; "objects" is the live object count at the window's end.
void BM_GameplayFrame(benchmark::State& state) {
  const auto notes = static_cast<int>(state.range(0));
  PlayWorld play(notes);
  if (!TimeWindow(state, play, static_cast<float>(state.range(1)))) return;
  state.counters["notes"] = notes;
  state.counters["objects"] = static_cast<double>(play.world->ObjectCount());
}
BENCHMARK(BM_GameplayFrame)
    ->ArgNames({"notes", "from_s"})
    ->ArgsProduct({{10000, 100000}, {0, 300}})
    ->Iterations(static_cast<int64_t>(kWindowSeconds / kFrame))
    ->Unit(benchmark::kMicrosecond);

// The same frame under each layout's controller on one chart of range(0) notes, from range(1) seconds on, for
// the ratio of the variants' cost to the standard controller's.
void BM_LayoutFrame(benchmark::State& state) {
  PlayWorld play(static_cast<int>(state.range(0)), static_cast<Layout>(state.range(2)));
  TimeWindow(state, play, static_cast<float>(state.range(1)));
}
BENCHMARK(BM_LayoutFrame)
    ->ArgNames({"notes", "from_s", "layout"})
    ->ArgsProduct({{10000}, {0, 300}, {0, 1, 2}})
    ->Iterations(static_cast<int64_t>(kWindowSeconds / kFrame))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline

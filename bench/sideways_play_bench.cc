#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/game_controller.h"
#include "game/modes/landscape/landscape_game_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/landscape_scene_content.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr int kNotes = 10000;
constexpr float kGap = 0.035f;  // 10,000 notes from 1.5 s to about 351.5 s
constexpr float kLastNoteSeconds = 1.5f + kGap * (kNotes - 1);
constexpr float kAudioSeconds = kLastNoteSeconds + 5;
constexpr double kFrame = 1.0 / 120.0;
constexpr double kWindowSeconds = 20;

// The plays timed side by side: the standard layout (the base controller, for the ratio), the sideways
// layout under each of its four control modes, and the rising notes.
enum Layout : int { kStandard = 0, kLandscape1 = 1, kLandscape4 = 4, kNoteUp = 5 };

bool IsLandscape(int layout) {
  return layout >= kLandscape1 && layout <= kLandscape4;
}

GameScene Compose(int layout) {
  if (IsLandscape(layout)) return ComposeLandscapeGameScene(nullptr);
  return ComposeGameScene(nullptr, layout == kNoteUp ? NoteTravel::kUp : NoteTravel::kDown);
}

// A scene of the layout with the dense chart loaded and its music playing. `autoPlay` hits every note at
// its line; without it the frames' fingers play.
struct SidewaysWorld {
  SidewaysWorld(int layout, bool autoPlay) : layout(layout), autoPlay(autoPlay) {
    engine::PlayerPrefs::Use(nullptr);
    engine::Input::Reset();
    world = std::make_unique<engine::World>();
    // A phone's screen of the layout's shape: the sideways tap line is measured in its pixels. Nothing is
    // drawn (the scene's cameras are off).
    if (IsLandscape(layout))
      engine::Screen::SetResolution(640, 360);
    else
      engine::Screen::SetResolution(360, 640);
    // The sideways controller reads its control mode from the level choice as its lanes load.
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->tapAreaControlMode = IsLandscape(layout) ? layout : 1;
    world->Step(kFrame);
    scene = std::make_unique<testing::GameplayScene>(Compose(layout));
    controller = scene->controller;
    // Fingers in screen pixels through the lane camera, as a player's: the sideways view's fit, tap line
    // and mode-4 buttons are read through it.
    controller->mainCamera = scene->camera;
    GameConfig::AUTO_PLAY = autoPlay;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = autoPlay;
    world->Step(kFrame);
    scene->StartDenseSong(song, kNotes, kGap, kAudioSeconds, kFrame);
  }
  ~SidewaysWorld() {
    GameConfig::AUTO_PLAY = false;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
  }

  bool Playing() const { return controller->isPlaying() && scene->music->GetCurrentTimePlay() > 0; }
  int Judged() const {
    return controller->perfectCount + controller->goodCount + controller->coolCount + controller->badCount;
  }

  // Where a finger presses lane `lane`, in screen pixels: its column on the tap line; mode 3 takes the
  // strip's whole height, so its fingers land above the line; the rising notes are pressed on the lower
  // half.
  engine::Vector2 PressPoint(int lane) {
    const float line = controller->GetPerfectAreaPosition(false).y;
    float x = controller->defaulBoxPos[static_cast<size_t>(lane)]->Position().x;
    if (auto* sideways = dynamic_cast<LandscapeGameController*>(controller))
      x = sideways->LaneColumnX(lane).value_or(x);
    const float y = layout == kNoteUp ? -1 : layout == 3 ? line + 2 : line;
    const engine::Vector3 screen = scene->camera->WorldToScreenPoint({x, y, 0});
    return {screen.x, screen.y};
  }

  // One frame: a finger presses the next lane and the one of the frame before lifts.
  void Frame() {
    if (!autoPlay) {
      engine::InputState& input = engine::Input::State();
      const int down = 10 + frame_ % 2, up = 10 + (frame_ + 1) % 2;
      input.PushPointerUp(up, PressPoint((frame_ + 3) % 4));
      input.PushPointerDown(down, PressPoint(frame_ % 4));
    }
    ++frame_;
    world->Step(kFrame);
  }

  int layout;
  bool autoPlay;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<testing::GameplayScene> scene;
  Song song;
  GameController* controller = nullptr;
  int frame_ = 0;
};

void Count(benchmark::State& state, const SidewaysWorld& play, int judgedBefore, double objectsBefore) {
  state.counters["judged"] = play.Judged() - judgedBefore;
  state.counters["misses"] = play.controller->missCount;
  state.counters["objects_before"] = objectsBefore;
  state.counters["objects"] = static_cast<double>(play.world->ObjectCount());
}

// One 120 Hz frame per iteration over 20 s of song from range(1) seconds on, layout range(0) (0 standard,
// 1-4 sideways control mode n, 5 rising notes), on the 10,000-note chart with no automatic play: a finger
// presses a lane every frame and the last one lifts, so each frame routes touches through the layout's
// lane rule, press test and note search, and judges what they meet.
void BM_SidewaysTouchFrame(benchmark::State& state) {
  SidewaysWorld play(static_cast<int>(state.range(0)), false);
  const auto windowStart = static_cast<float>(state.range(1));
  while (play.controller->isPlaying() && play.scene->music->GetCurrentTimePlay() < windowStart) play.Frame();
  if (!play.Playing()) {
    state.SkipWithError("the song is not playing at the window");
    return;
  }
  const int judgedBefore = play.Judged();
  const double objectsBefore = static_cast<double>(play.world->ObjectCount());
  for (auto _ : state) play.Frame();
  if (!play.controller->isPlaying()) state.SkipWithError("the song ended inside the window");
  state.SetItemsProcessed(state.iterations());
  Count(state, play, judgedBefore, objectsBefore);
}
BENCHMARK(BM_SidewaysTouchFrame)
    ->ArgNames({"layout", "from_s"})
    ->ArgsProduct({{kStandard, 1, 2, 3, 4, kNoteUp}, {0, 300}})
    ->Iterations(static_cast<int64_t>(kWindowSeconds / kFrame))
    ->Unit(benchmark::kMicrosecond);

// The whole song, first note to last, under automatic play in layout range(0) (as above): one iteration
// is every 120 Hz frame of it; "frame" is the mean cost of one, "objects" the live object count after the
// last note beside "objects_before" at the first.
void BM_SidewaysSong(benchmark::State& state) {
  SidewaysWorld play(static_cast<int>(state.range(0)), true);
  if (!play.Playing()) {
    state.SkipWithError("the song is not playing");
    return;
  }
  const int judgedBefore = play.Judged();
  const double objectsBefore = static_cast<double>(play.world->ObjectCount());
  int frames = 0;
  for (auto _ : state)
    while (play.controller->isPlaying() && play.scene->music->GetCurrentTimePlay() < kLastNoteSeconds + 1) {
      play.Frame();
      ++frames;
    }
  if (!play.controller->isPlaying()) state.SkipWithError("the song ended before its last note");
  state.counters["frames"] = frames;
  state.counters["frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Count(state, play, judgedBefore, objectsBefore);
}
BENCHMARK(BM_SidewaysSong)
    ->ArgNames({"layout"})
    ->DenseRange(kStandard, kNoteUp)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline

// From Home into the second story week's first song, played from the lane keys, at a portrait and a landscape
// screen: Tarn, the skeletal bassist of the opponent's band, stands whole in the stage camera's frame above
// the score line, dances on the beat (the beat restarts its idle and its drawn pixels move between frames)
// and is drawn from its skeleton's atlas. The moments are kept in the test's temporary folder
// ("skeletal_band/").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/services/skeleton_animation.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"
#include "game/stage/skeletal_character.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/lane_key_play.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Drives one parameterised test that reaches the song through menu taps and then samples it frame
// by frame. The fixture clears saved state and fixes the screen size before a scene opens, and its
// helpers turn the skeleton's world bounds into a pixel box and count changed pixels inside it.
// The test unlocks weeks, taps through the dialogue and waits for the song clock to run. It then
// alternates key presses with single steps, gathering three tallies (idle restarts, badly framed
// frames, moved looks) that are judged after the loop.
constexpr double kPlayFrame = 1.0 / 30.0;

// The name ends up both in the captured frames' names and in the test's own name.
struct Shape {
  const char* name;
  int width, height;
};

class SkeletalBandEndToEnd : public SceneSwitchTest, public ::testing::WithParamInterface<Shape> {
 protected:
  SkeletalBandEndToEnd() {
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
  }
  ~SkeletalBandEndToEnd() override { engine::Input::Reset(); }

  // The shape's name keeps the two screens' pictures apart: "start" becomes "start_9x16".
  engine::Image Capture(const std::string& moment) {
    return engine::testing::CaptureFrame(*world_, "skeletal_band", moment + "_" + GetParam().name);
  }

  // The skeleton's drawn box on the screen, in pixels from the lower left.
  static engine::Rect ScreenBox(const engine::SkeletonAnimation& body, const engine::Camera& camera) {
    // Projecting just two opposite corners is enough while the camera isn't rotated against the
    // world axes.
    const engine::Bounds bounds = body.WorldBounds();
    const engine::Vector3 lo = camera.WorldToScreenPoint(bounds.Min()),
                          hi = camera.WorldToScreenPoint(bounds.Max());
    return engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
  }

  // Pixels of the box that differ between two frames.
  static int Changed(const engine::Image& a, const engine::Image& b, const engine::Rect& box) {
    int changed = 0;
    // The box is clamped to the first image, so a box wholly off screen gives 0. Both images must
    // have the same size.
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(a.height, static_cast<int>(box.YMax()));
         ++y)
      for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(a.width, static_cast<int>(box.XMax()));
           ++x) {
        // The box counts y from the bottom and the image counts rows from the top: at height 480,
        // y 0 reads row 479.
        const uint8_t *p = a.At(x, a.height - 1 - y), *q = b.At(x, b.height - 1 - y);
        // The three colour differences are summed: 8 + 8 + 8 = 24 doesn't count, 9 + 8 + 8 = 25
        // does.
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++changed;
      }
    return changed;
  }
};

TEST_P(SkeletalBandEndToEnd, TheBassistStandsWholeAndDancesOnTheBeat) {
  Open(SceneController::SCENE_HOME);
  for (int i = 0; i < 60; ++i) Step();
  // The constructor wiped the preferences, so each week up to the wanted one is unlocked here,
  // before the menus are entered.
  for (const char* week : {"tutorial", "week1", "week2"})
    PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, week, 1);
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnStart"));
  ASSERT_GE(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10), 0);
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnStoryMode"));
  Step(2);
  ASSERT_EQ(LevelController::ins->currentWeek, 2) << "the highest unlocked week";
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnStartWeek"));
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  // The handle turns false once the controller is destroyed, so it is tested before the raw
  // pointer is used after a step.
  const engine::Ref<GameController> running(game);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, "week2_pulse");
  // Through the opening dialogue, a tap at a time, once the loading screen has gone.
  engine::Ref<engine::GameObject> box;
  for (int i = 0; i < 300 && !box; ++i) {
    Step(1, kPlayFrame);
    if (engine::GameObject* opening = engine::GameObject::Find("Story dialogue");
        opening && opening->ActiveSelf())
      box = opening;
  }
  ASSERT_TRUE(box) << "the dialogue opens";
  Step(45, kPlayFrame);
  // The last line's tap can destroy the box, so the handle is checked before each tap. Eight taps
  // are the upper limit.
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  // Playing alone isn't enough: the song clock must also have passed zero. The wait gives up after
  // 300 frames, ten seconds.
  for (int i = 0;
       i < 300 && running && !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > 0); ++i)
    Step(1, kPlayFrame);
  ASSERT_TRUE(running && game->isPlaying());

  const MapData& stage = *game->mapData;
  const engine::Camera& camera = *game->mapCamera;
  const SkeletalCharacter* tarn = nullptr;
  // The cast gives null for other kinds of character, and the last skeletal one found is kept.
  for (const engine::Ref<Character>& character : stage.opPlayers)
    if (auto* skeletal = dynamic_cast<const SkeletalCharacter*>(character.Get())) tarn = skeletal;
  ASSERT_NE(tarn, nullptr) << "the bassist plays with the opponent's side";
  const auto* body = tarn->GetGameObject()->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->Data(), nullptr);
  EXPECT_TRUE(body->Enabled());
  engine::GameObject* scoreLine = engine::GameObject::Find("ScoreText");
  ASSERT_NE(scoreLine, nullptr);

  int restarts = 0, framesOff = 0, moved = 0;
  float lastTime = body->CurrentTime();
  engine::Image previous = Capture("start");
  // The window is six seconds of song time, not a frame count.
  const float until = game->musicController->GetCurrentTimePlay() + 6;
  for (int frame = 0; running && game->isPlaying() && game->musicController->GetCurrentTimePlay() < until;
       ++frame) {
    // Keys go down before the step so that this frame's update sees them; unplayed notes would
    // drain the health and end the song.
    PressLaneKeysOfNotesOnTheLine(*game, kPlayFrame);
    Step(1, kPlayFrame);
    if (!running) break;
    ASSERT_NE(body->CurrentAnimation(), nullptr);
    EXPECT_EQ(body->CurrentAnimation()->name, "Idle") << "a band member only dances";
    // Clip time running backwards marks a restart; the comparison adds 1 or 0.
    restarts += body->CurrentTime() < lastTime;
    lastTime = body->CurrentTime();
    const engine::Rect box = ScreenBox(*body, camera), line = engine::testing::WholeScreenRect(*scoreLine);
    const bool whole = box.x >= 0 && box.XMax() <= engine::Screen::Width() &&
                       box.YMax() <= engine::Screen::Height() && box.y >= line.YMax();
    // Every bad frame is counted, but just the first five are reported in detail.
    if (!whole && framesOff++ < 5)
      ADD_FAILURE() << "Tarn at " << box.x << "," << box.y << " " << box.width << "x" << box.height
                    << ", the score line's top at " << line.YMax();
    if (frame % 6 == 5) {  // five frames a second: the dance moves its pixels
      const engine::Image shown = Capture("dance");
      // Each look is compared with the one 0.2 seconds earlier, inside the current box.
      moved += Changed(previous, shown, box) > 40;
      previous = shown;
    }
  }
  ASSERT_TRUE(running);
  EXPECT_EQ(framesOff, 0) << "frames with the bassist cut off or on the score line";
  // With 0.5 seconds a beat, 12 beats fit and at least 12 / 2 - 1 = 5 restarts are needed; the one
  // taken off allows for where the window falls between beats.
  const int beats = static_cast<int>(6 / game->musicController->timePerBeat);
  EXPECT_GE(restarts, beats / 2 - 1) << "the beat restarts its idle every second beat";
  EXPECT_GE(moved, 20) << "of thirty looks, its pose had moved";
  Capture("stage");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SkeletalBandEndToEnd,
                         ::testing::Values(Shape{"9x16", 270, 480}, Shape{"16x9", 480, 270}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           // GoogleTest accepts only letters, digits and underscores here, so a
                           // shape name with a dot would need replacing.
                           return std::string("s") + shape.param.name;
                         });

}  // namespace
}  // namespace tapline::testing

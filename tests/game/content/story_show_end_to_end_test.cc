// From Home into the first story week's first song, played from the lane keys as a player plays it, at a
// portrait and a landscape screen: the opening dialogue, a shadow singing a chord's second
// note, a chorus zoom that keeps the characters in frame and the stage's end animation; and on a lost play
// its lose animation; and the week's last song closing on its dialogue. Each moment is kept as a frame in the
// test's temporary folder ("story_show/").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/scenes/game_scene.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/stage/sub_character.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/lane_key_play.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;

struct Shape {
  const char* name;
  int width, height;
};

class StoryShowEndToEnd : public SceneSwitchTest, public ::testing::WithParamInterface<Shape> {
 protected:
  StoryShowEndToEnd() {
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
  }
  ~StoryShowEndToEnd() override { engine::Input::Reset(); }

  engine::Image Capture(const std::string& moment) {
    return engine::testing::CaptureFrame(*world_, "story_show", moment + "_" + GetParam().name);
  }
  void Press(const std::string& name) { ASSERT_TRUE(engine::testing::Tap(*world_, name)); }

  // Home, Start, Story Mode and the first story week's start button; the game scene of its first song.
  GameController* StartTheFirstWeek() {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "tutorial", 1);
    PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnStart"));
    if (StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10) < 0) return nullptr;
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnStoryMode"));
    Step(2);
    EXPECT_EQ(LevelController::ins->currentWeek, 1) << "the highest unlocked week";
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnStartWeek"));
    if (StepUntilScene(SceneController::SCENE_GAME, 240) < 0) return nullptr;
    return GameController::THIS.Get();
  }

  // Whether the character shows in the stage camera's frame: from its feet to the top of its frame, and its
  // middle third across (the figure; the frame's sides are clear).
  static ::testing::AssertionResult InFrame(const Character& character, const engine::Camera& camera) {
    const auto* sprite = character.GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>();
    if (!sprite) return ::testing::AssertionFailure() << "no figure";
    const engine::Rect shown = engine::testing::ScreenRect(*sprite, camera);
    const float width = static_cast<float>(engine::Screen::Width()),
                height = static_cast<float>(engine::Screen::Height());
    const float third = shown.width / 3;
    if (shown.x + third >= 0 && shown.y >= 0 && shown.x + 2 * third <= width &&
        shown.y + shown.height <= height)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << character.GetGameObject()->Name() << " at " << shown.x << "," << shown.y << " " << shown.width
           << "x" << shown.height << " on " << width << "x" << height;
  }
  // Steps until an active object of that name shows, for at most `frames` frames; null when none does.
  engine::GameObject* StepUntilShown(const char* name, int frames) {
    for (int i = 0; i < frames; ++i) {
      Step(1, kPlayFrame);
      if (engine::GameObject* found = engine::GameObject::Find(name); found && found->ActiveSelf())
        return found;
    }
    return nullptr;
  }
  static float SongTime(const GameController& game) { return game.musicController->GetCurrentTimePlay(); }
};

TEST_P(StoryShowEndToEnd, TheFirstSongOpensOnItsDialogueSingsChordsZoomsInFrameAndEndsOnItsCheer) {
  GameController* game = StartTheFirstWeek();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  ASSERT_EQ(LevelController::ins->GetCurrentSong()->id, "week1_dawn");

  // The opening dialogue: Orin's line typing in the box, his face beside it, the song waiting.
  // The box is destroyed when its last line is done: it is held by a handle.
  const engine::Ref<engine::GameObject> box(StepUntilShown("Story dialogue", 300));
  ASSERT_TRUE(box) << "the dialogue opens";
  Dialog* dialog = box->GetComponent<Dialog>();
  Step(45, kPlayFrame);
  Capture("dialogue");
  EXPECT_EQ(dialog->currentPortrait.value_or(""), "orin");
  const std::string typed = dialog->dialogText->Text();
  EXPECT_FALSE(typed.empty());
  EXPECT_EQ(dialog->currentText.value_or("").substr(0, typed.size()), typed);
  const auto part = [box](const char* path) { return box->GetTransform()->Find(path)->GetGameObject(); };
  EXPECT_TRUE(part("Box/orin")->ActiveInHierarchy()) << "the speaker's face";
  EXPECT_FALSE(part("Box/dv")->ActiveInHierarchy());
  const engine::Rect boxRect = engine::testing::WholeScreenRect(*part("Box"));
  EXPECT_GE(boxRect.x, 0);
  EXPECT_LE(boxRect.x + boxRect.width, engine::Screen::Width());
  EXPECT_FALSE(game->isGameStarted) << "the song waits for the dialogue";
  // A tap completes a line, the next goes on; after the last line the box goes and the song starts.
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  EXPECT_FALSE(box && box->ActiveSelf());
  for (int i = 0; i < 300 && running && !(game->isPlaying() && SongTime(*game) > 0); ++i) Step(1, kPlayFrame);
  ASSERT_TRUE(running && game->isPlaying());

  MapData& stage = *game->mapData;
  engine::Camera& camera = *game->mapCamera;
  const float base = game->baseMapCameraSize;
  bool shadowSeen = false, zoomSeen = false;
  for (int frame = 0; frame < 4000 && running && game->isPlaying(); ++frame) {
    PressLaneKeysOfNotesOnTheLine(*game, kPlayFrame);
    Step(1, kPlayFrame);
    if (!running) break;
    if (!shadowSeen)
      for (SubCharacter* shadow : engine::FindObjectsOfType<SubCharacter>())
        if (shadow->GetGameObject()->ActiveInHierarchy()) {  // a shadow shows only while it sings
          shadowSeen = true;
          Capture("shadow");
          EXPECT_LT(shadow->GetSortingOrder(), stage.myPlayer->GetSortingOrder());
        }
    // Half a second into the first chorus the zoom has settled: the singers and the companion still in frame.
    if (!zoomSeen && camera.OrthographicSize() < base * 0.92f) {
      zoomSeen = true;
      Step(12, kPlayFrame);
      Capture("chorus_zoom");
      for (const Character* character : {stage.myPlayer.Get(), stage.opPlayer.Get(), stage.selkaPlayer.Get()})
        EXPECT_TRUE(InFrame(*character, camera));
    }
  }
  EXPECT_TRUE(shadowSeen) << "a chord's second note is sung by a shadow";
  EXPECT_TRUE(zoomSeen) << "the chorus zooms in";
  ASSERT_TRUE(running);

  // After the last note the end animation plays before the result.
  ASSERT_NE(StepUntilShown("WeekClear", 600), nullptr) << "the end animation plays";
  Step(20, kPlayFrame);
  Capture("end");
  EXPECT_TRUE(InFrame(*stage.myPlayer, camera));
}

// The week's last song, played to its end: after the cheer its closing dialogue types Orin's first line,
// taps go through it and the result follows.
TEST_P(StoryShowEndToEnd, TheWeeksLastSongClosesOnItsDialogue) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  level->SetGameMode(GameMode::FreePlay);
  level->GoToLevel("week1_dusk");
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  for (int i = 0; i < 600 && running && !(game->isPlaying() && SongTime(*game) > 0); ++i) {
    Step(1, kPlayFrame);
    if (engine::GameObject* opening = engine::GameObject::Find("Story dialogue");
        opening && opening->ActiveSelf()) {
      ASSERT_TRUE(engine::testing::Tap(*world_, opening));
    }
  }
  ASSERT_TRUE(running && game->isPlaying());
  for (int frame = 0; frame < 4000 && running && game->isPlaying(); ++frame) {
    PressLaneKeysOfNotesOnTheLine(*game, kPlayFrame);
    Step(1, kPlayFrame);
  }
  ASSERT_TRUE(running);
  ASSERT_NE(StepUntilShown("WeekClear", 600), nullptr);
  const engine::Ref<engine::GameObject> box(StepUntilShown("Story ending", 600));
  ASSERT_TRUE(box) << "the closing dialogue follows the cheer";
  Step(30, kPlayFrame);
  Capture("closing");
  const Dialog* dialog = box->GetComponent<Dialog>();
  EXPECT_EQ(dialog->currentPortrait.value_or(""), "orin");
  EXPECT_EQ(dialog->currentText.value_or(""), "Not bad for one day on my stage.");
  const std::string typed = dialog->dialogText->Text();
  EXPECT_FALSE(typed.empty());
  EXPECT_EQ(dialog->currentText.value_or("").substr(0, typed.size()), typed);
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  EXPECT_FALSE(box && box->ActiveSelf());
  EXPECT_GE(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 600), 0) << "the result follows";
}

TEST_P(StoryShowEndToEnd, ALostPlayEndsOnTheStagesRain) {
  GameController* game = StartTheFirstWeek();
  ASSERT_NE(game, nullptr);
  const engine::Ref<engine::GameObject> box(StepUntilShown("Story dialogue", 300));
  ASSERT_TRUE(box);
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  // No key pressed: every note missed until the health runs out.
  ASSERT_NE(StepUntilShown("StageLost", 4000), nullptr) << "the lose animation plays";
  Step(20, kPlayFrame);
  Capture("lose");
  EXPECT_GT(game->missCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoryShowEndToEnd,
                         ::testing::Values(Shape{"9x16", 180, 320}, Shape{"16x9", 320, 180}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::string("s") + shape.param.name;
                         });

}  // namespace
}  // namespace tapline::testing

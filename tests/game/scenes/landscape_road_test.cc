// The sideways play as a player reaches it: the mode select's Landscape tile, a song row's play button, the
// control-mode chooser (the chosen button green), Play, and the song played from the lane keys in a 16:9
// window under the chosen mode, the window back at 9:16 on the result; from Home by an input script, mode 4
// played by the lane keys and mode 3 by fingers on its strips. Frames are kept as
// "<test temp folder>/landscape_screens/<screen>_<ratio>.png".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/landscape/game_landscape_song_ui.h"
#include "game/menus/browse/landscape/select_tap_area_control_mode.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/modes/landscape/landscape_game_controller.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/scripted_input.h"

namespace tapline::testing {
namespace {

constexpr Ratio kPortrait{"9x16", 360, 640};

class LandscapeRoadTest : public MenuTapTest, public ::testing::WithParamInterface<int> {
 protected:
  LandscapeRoadTest() { UseRatio(kPortrait); }
  ~LandscapeRoadTest() override {
    if (LevelController* level = LevelController::ins.Get()) level->tapAreaControlMode = 1;
  }

  engine::Image Capture(const std::string& screen) {
    Step();
    const bool wide = engine::Screen::Width() > engine::Screen::Height();
    return engine::testing::CaptureFrame(*world_, "landscape_screens", screen + (wide ? "_16x9" : "_9x16"));
  }
  static bool StripShown() {
    const AdPanelView* view = AdPanelView::Instance();
    return view && view->bannerStrip && view->bannerStrip->ActiveInHierarchy();
  }
  // Mode 4's buttons, pressed or not, stand whole on the screen inside their panel's rectangle, and none
  // covers the HUD's score line, time bar or health bar.
  static void ExpectButtonsInTheirPanel(const LandscapeGameController& game) {
    const engine::Rect panel = engine::testing::WholeScreenRect(*game.tapAreaControl4);
    const std::vector<engine::GameObject*> hud = {game.gameUI->textInfo->GetGameObject(),
                                                  game.timeBar->GetGameObject(),
                                                  game.healthBar->GetGameObject()};
    for (const engine::Ref<engine::Transform>* button : {&game.buttonLeftControl4, &game.buttonDownControl4,
                                                         &game.buttonUpControl4, &game.buttonRightControl4}) {
      engine::GameObject* shown = (*button)->GetGameObject();
      SCOPED_TRACE(shown->Name());
      ExpectOnScreen(shown);
      const engine::Rect rect = engine::testing::WholeScreenRect(*shown);
      EXPECT_TRUE(rect.y >= panel.y - 1 && rect.y + rect.height <= panel.y + panel.height + 1)
          << "in its panel, y " << rect.y << "-" << rect.y + rect.height << " against " << panel.y << "-"
          << panel.y + panel.height;
      for (engine::GameObject* part : hud)
        EXPECT_FALSE(rect.Overlaps(engine::testing::WholeScreenRect(*part))) << "over " << part->Name();
    }
  }
  // The share of the stage camera's view width that the stage's drawn sprites leave empty at its sides.
  static float StageShortOfTheView(const LandscapeGameController& game) {
    const engine::Camera* camera = game.mapCamera.Get();
    const MapData* stage = game.mapData.Get();
    if (!camera || !stage) return 1;
    float left = 0, right = 0;
    bool drawn = false;
    for (const engine::SpriteRenderer* sprite :
         stage->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
      if (sprite->IsActiveAndEnabled()) {
        const engine::Bounds bounds = sprite->WorldBounds();
        left = drawn ? std::min(left, bounds.Min().x) : bounds.Min().x;
        right = drawn ? std::max(right, bounds.Max().x) : bounds.Max().x;
        drawn = true;
      }
    const float x = camera->GetTransform()->Position().x,
                half = camera->OrthographicSize() * camera->Aspect();
    if (!drawn || half <= 0) return 1;
    return (std::max(0.0f, left - (x - half)) + std::max(0.0f, x + half - right)) / (2 * half);
  }
  static void ExpectReadable(engine::GameObject& root) {
    for (const std::string& problem : engine::testing::LabelProblems(root)) ADD_FAILURE() << problem;
  }

  // From the mode select into the landscape list, a row's play button, the chooser's mode `mode` and Play.
  GameLandscapeSongUI* TapIntoChooser() {
    TapIntoModeSelect();
    if (::testing::Test::HasFatalFailure() || !Tap("BtnLandscape")) return nullptr;
    Step(2);
    StepUntilOverlayGone();
    engine::GameObject* screen = engine::GameObject::Find("FreePlayLandscape");
    if (!screen || !screen->ActiveInHierarchy()) return nullptr;
    const auto* list = screen->GetComponent<FreePlayController>()->listSongController.Get();
    for (engine::ListCell* cell : list->scroller->ActiveCells())
      if (auto* row = dynamic_cast<GameLandscapeSongUI*>(cell); row && row->isUnlocked && row->song) {
        EXPECT_FALSE(row->selectGameNoteDirection->GetGameObject()->ActiveSelf()) << "no direction tabs";
        if (!engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay")) return nullptr;
        Step();
        return row;
      }
    return nullptr;
  }
  // The same road from Home by an input script: mouse clicks through Start, Landscape, the first open
  // row's play, control mode `mode` and Play; the song played to its end on the heard beat, every note
  // met; the result at 9:16 holds the play's counts. `byStrips`: each lane is pressed by a finger of its own
  // on its strip of mode 3 (at the middle of the strip's visible place), not by its lane key.
  void ScriptedRoadToTheResult(int mode, bool byStrips);
};

void LandscapeRoadTest::ScriptedRoadToTheResult(int mode, bool byStrips) {
  engine::testing::ScriptedInput script([this] { Step(); }, kFrame);
  TapIntoModeSelect(&script);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(script.Click("BtnLandscape"));
  Step(2);
  StepUntilOverlayGone();
  engine::GameObject* screen = engine::GameObject::Find("FreePlayLandscape");
  ASSERT_TRUE(screen && screen->ActiveInHierarchy());
  GameLandscapeSongUI* row = nullptr;
  for (engine::ListCell* cell :
       screen->GetComponent<FreePlayController>()->listSongController->scroller->ActiveCells())
    if (auto* song = dynamic_cast<GameLandscapeSongUI*>(cell); song && song->isUnlocked && song->song) {
      row = song;
      break;
    }
  ASSERT_NE(row, nullptr) << "an unlocked landscape row";
  const std::string songId = row->songID;
  ASSERT_TRUE(script.Click(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
  SelectTapAreaControlMode* chooser = SelectTapAreaControlMode::ins.Get();
  ASSERT_TRUE(chooser && chooser->container->ActiveInHierarchy()) << "the row's play opens the chooser";
  engine::Transform* box = chooser->container->GetTransform()->Find("Box");
  ASSERT_TRUE(script.Click(box->Find("BtnControlMode" + std::to_string(mode))->GetGameObject()));
  EXPECT_EQ(LevelController::ins->tapAreaControlMode, mode);
  ASSERT_TRUE(script.Click(box->Find("BtnPlay")->GetGameObject()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_LANDSCAPE, 240), 0);
  EXPECT_GT(engine::Screen::Width(), engine::Screen::Height()) << "the window turns to 16:9";

  auto* game = dynamic_cast<LandscapeGameController*>(GameController::THIS.Get());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  EXPECT_EQ(game->songID, songId);
  KeyboardPlayer player(
      *game,
      [&] {
        EXPECT_TRUE(script.Feed());
        Step();
      },
      kFrame);
  player.pressKey = [&](engine::KeyCode key, bool down) { script.Key(key, down); };
  // Mid-height, far above the tap line: a press there counts in mode 3 only.
  std::array<int, 4> stripPresses{};
  if (byStrips) {
    ASSERT_TRUE(game->tapAreaControl3 && game->tapAreaControl3->ActiveInHierarchy()) << "mode 3's strips";
    player.pressLane = [&](int lane, bool down) {
      engine::Transform* strip = game->tapAreaControl3->GetTransform()->Find("Strip" + std::to_string(lane));
      const std::optional<engine::Rect> shown =
          strip ? engine::testing::VisibleScreenRect(*strip->GetGameObject()) : std::nullopt;
      ASSERT_TRUE(shown) << "strip " << lane << " shows";
      script.Touch(lane, shown->Center(), down);
      if (down) ++stripPresses[static_cast<size_t>(lane)];
    };
  }
  player.Play(60 * 600);
  EXPECT_FALSE(game->isPlaying()) << "the song reached its end";
  EXPECT_GE(game->perfectCount, 10);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(game->badCount, 0);
  if (byStrips) {
    for (int lane = 0; lane < 4; ++lane)
      EXPECT_GT(stripPresses[static_cast<size_t>(lane)], 0) << "strip " << lane << " played";
  }
  const int perfect = game->perfectCount;
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 600), 0);
  EXPECT_LT(engine::Screen::Width(), engine::Screen::Height()) << "back at 9:16 for the result";
  EXPECT_EQ(DataTransaction::Instance()->perfectCount, perfect);
  EXPECT_EQ(DataTransaction::Instance()->missCount, 0);
}

TEST_P(LandscapeRoadTest, AChosenControlModePlaysTheSongWideByTheLaneKeysAndTurnsBackForTheResult) {
  const int mode = GetParam();
  GameLandscapeSongUI* row = TapIntoChooser();
  ASSERT_NE(row, nullptr) << "an unlocked landscape row";
  const std::string songId = row->songID;
  SelectTapAreaControlMode* chooser = SelectTapAreaControlMode::ins.Get();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(chooser->container->ActiveInHierarchy()) << "the row's play opens the chooser";
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), SceneController::SCENE_MODE_SELECT()) << "no song yet";
  engine::Transform* box = chooser->container->GetTransform()->Find("Box");
  ASSERT_TRUE(Tap(box->Find("BtnControlMode" + std::to_string(mode))->GetGameObject()));
  EXPECT_EQ(LevelController::ins->tapAreaControlMode, mode);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("button " + std::to_string(n));
    const engine::Color shown = chooser->imageButtonControls[n - 1]->GetColor();
    EXPECT_EQ(shown.g == 1 && shown.r == 0, n == mode) << "only the chosen button is green";
    EXPECT_EQ(chooser->tapAreaControls[n - 1]->ActiveSelf(), n == mode);
  }
  if (mode == 4) {
    Capture("chooser");
    ExpectReadable(*chooser->GetGameObject());
    for (int n = 1; n <= 4; ++n)
      ExpectOnScreen(box->Find("BtnControlMode" + std::to_string(n))->GetGameObject());
  }
  ASSERT_TRUE(Tap(box->Find("BtnPlay")->GetGameObject()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_LANDSCAPE, 240), 0);
  EXPECT_GT(engine::Screen::Width(), engine::Screen::Height()) << "the window turns to 16:9";
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayLandscape);

  auto* game = dynamic_cast<LandscapeGameController*>(GameController::THIS.Get());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  EXPECT_EQ(game->songID, songId);
  // Mode 4 plays the whole song on its buttons; the others play until a dozen notes are met. The frame is
  // kept once the player's notes are coming. The banner's strip stands over the play field only in the
  // modes whose rule allows it (2 and 3 at the shipped tap-line setting), and then for the whole song.
  const bool stripAllowed = mode == 2 || mode == 3;
  int framesWithStrip = 0, framesPlayed = 0;
  float stageShort = 0;
  bool captured = false;
  KeyboardPlayer player(
      *game,
      [&] {
        Step();
        ++framesPlayed;
        framesWithStrip += StripShown();
        stageShort = std::max(stageShort, StageShortOfTheView(*game));
        if (captured || game->perfectCount < 5) return;
        captured = true;
        Capture("mode" + std::to_string(mode) + "_play");
        ExpectReadable(*game->gameUI->GetGameObject());
        if (mode == 4) ExpectButtonsInTheirPanel(*game);
      },
      1.0 / 60.0);
  if (mode == 4)
    player.Play(60 * 600);
  else
    for (int second = 0; second < 120 && game->isPlaying() && game->perfectCount < 12; ++second)
      player.Play(60);
  EXPECT_TRUE(captured);
  EXPECT_EQ(framesWithStrip, stripAllowed ? framesPlayed : 0) << "frames with the strip of " << framesPlayed;
  EXPECT_LE(stageShort, 0.01f) << "the share of the view's width beside the stage, at its widest";
  EXPECT_GE(game->perfectCount, 10);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(game->badCount, 0);
  if (mode != 4) return;
  ExpectButtonsInTheirPanel(*game);
  EXPECT_FALSE(game->isPlaying()) << "the song reached its end";
  const int perfect = game->perfectCount;
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 600), 0);
  EXPECT_LT(engine::Screen::Width(), engine::Screen::Height()) << "back at 9:16 for the result";
  EXPECT_EQ(DataTransaction::Instance()->perfectCount, perfect);
  EXPECT_EQ(DataTransaction::Instance()->missCount, 0);
}

using LandscapeChooserTest = LandscapeRoadTest;

// The chooser's edges: the chosen mode pressed again changes nothing; Play before any row opened it does
// nothing; a second row's play then Play starts the second row's song in FreePlayLandscape.
TEST_F(LandscapeChooserTest, ThePlayOfTheLastRowThatOpenedItStartsThatSong) {
  GameLandscapeSongUI* first = TapIntoChooser();
  ASSERT_NE(first, nullptr);
  SelectTapAreaControlMode* chooser = SelectTapAreaControlMode::ins.Get();
  ASSERT_NE(chooser, nullptr);
  engine::Transform* box = chooser->container->GetTransform()->Find("Box");
  ASSERT_EQ(LevelController::ins->tapAreaControlMode, 1) << "mode 1 at start-up";
  chooser->imageButtonControls[0]->SetColor({0.5f, 0.5f, 0.5f, 1});
  ASSERT_TRUE(Tap(box->Find("BtnControlMode1")->GetGameObject()));
  EXPECT_EQ(chooser->imageButtonControls[0]->GetColor().r, 0.5f)
      << "re-pressing the chosen mode re-colours nothing";
  ASSERT_TRUE(Tap(box->Find("BtnControlMode3")->GetGameObject()));
  EXPECT_EQ(LevelController::ins->tapAreaControlMode, 3);
  ASSERT_TRUE(Tap(box->Find("BtnClose")->GetGameObject()));
  EXPECT_FALSE(chooser->container->ActiveSelf());

  chooser->songItem.Reset();
  chooser->OnPlaySong();
  Step(3);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), SceneController::SCENE_MODE_SELECT())
      << "no row, no song";

  const auto* list = engine::GameObject::Find("FreePlayLandscape")
                         ->GetComponent<FreePlayController>()
                         ->listSongController.Get();
  GameLandscapeSongUI* second = nullptr;
  for (engine::ListCell* cell : list->scroller->ActiveCells())
    if (auto* row = dynamic_cast<GameLandscapeSongUI*>(cell);
        row && row != first && row->isUnlocked && row->song) {
      second = row;
      break;
    }
  ASSERT_NE(second, nullptr);
  const std::string secondId = second->songID;
  ASSERT_TRUE(engine::testing::Tap(*world_, *second->GetGameObject(), "UnlockGroup/BtnPlay"));
  Step();
  ASSERT_TRUE(chooser->container->ActiveInHierarchy());
  EXPECT_TRUE(chooser->tapAreaControls[2]->ActiveSelf()) << "the choice is kept";
  ASSERT_TRUE(Tap(box->Find("BtnPlay")->GetGameObject()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_LANDSCAPE, 240), 0);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, secondId);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayLandscape)
      << "the hidden direction tabs stay down";
}

// The chooser on a wide screen: every button whole on screen and every label inked.
TEST_F(LandscapeChooserTest, TheChooserFitsAWideScreen) {
  UseRatio({"16x9", 640, 360});
  ASSERT_NE(TapIntoChooser(), nullptr);
  SelectTapAreaControlMode* chooser = SelectTapAreaControlMode::ins.Get();
  ASSERT_NE(chooser, nullptr);
  Capture("chooser");
  ExpectReadable(*chooser->GetGameObject());
  engine::Transform* box = chooser->container->GetTransform()->Find("Box");
  for (const char* name : {"BtnControlMode1", "BtnControlMode2", "BtnControlMode3", "BtnControlMode4",
                           "BtnClose", "BtnPlay", "Preview1"})
    ExpectOnScreen(box->Find(name)->GetGameObject());
}

// Mode 4's buttons pressed by the lane keys; mode 3's strips by fingers.
TEST_F(LandscapeChooserTest, AnInputScriptFromHomePlaysModeFourToTheEndAndTurnsBackForTheResult) {
  ScriptedRoadToTheResult(4, false);
}

TEST_F(LandscapeChooserTest, AnInputScriptFromHomePlaysModeThreeToTheEndByTouchesOnTheStrips) {
  ScriptedRoadToTheResult(3, true);
}

INSTANTIATE_TEST_SUITE_P(ControlModes, LandscapeRoadTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Mode" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tapline::testing

// The sideways game scene under each tap-area control mode: the lanes each mode lays out after the zoom-out,
// the touch-to-lane rules and their bounds, the point a touch is judged at, the tap line and the banner rule.
#include "game/modes/landscape/landscape_game_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_mode.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

class LandscapeGameScene : public SceneSwitchTest {
 protected:
  LandscapeGameScene() {
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    engine::Screen::SetResolution(640, 360);
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  ~LandscapeGameScene() override {
    if (LevelController* level = LevelController::ins.Get()) level->tapAreaControlMode = 1;
  }

  // The first free-play song in the sideways scene under control mode `mode`, loaded and laid out.
  LandscapeGameController* Load(int mode) {
    PlayFirstFreePlaySong();
    LevelController* level = LevelController::ins.Get();
    level->SetGameMode(GameMode::FreePlayLandscape);
    level->tapAreaControlMode = mode;
    Open(SceneController::SCENE_GAME_LANDSCAPE);
    Step();
    auto* game = engine::FindObjectOfType<LandscapeGameController>();
    if (!game) return nullptr;
    if (!StepUntil([&] { return game->isPlaying(); }, 20)) return nullptr;
    // The tap areas rise into place as play starts.
    Step(90);
    return game;
  }
};

TEST_F(LandscapeGameScene, EachModeKeepsItsLanesOnScreenBothTapAreasOnOneLineAndItsOwnOverlay) {
  for (int mode = 1; mode <= 4; ++mode) {
    SCOPED_TRACE("control mode " + std::to_string(mode));
    LandscapeGameController* game = Load(mode);
    ASSERT_NE(game, nullptr);
    EXPECT_NEAR(game->laneHalfWidth, 0.79f * GameConfig::LANDSCAPE_CAMERA_ZOOM_OUT, 1e-5f);
    EXPECT_NEAR(game->halfScreenWidth, game->mainCamera->OrthographicSize() * 16.0f / 9.0f, 1e-3f);
    const auto& player = game->playerLaneSets[mode - 1];
    const auto& opponent = game->opponentLaneSets[mode - 1];
    for (size_t lane = 0; lane < 4; ++lane) {
      EXPECT_EQ(game->defaulBoxPos[lane].Get(), player[lane].Get());
      EXPECT_EQ(game->defaultBoxPos2[lane].Get(), opponent[lane].Get());
      // Authored as its place over the zoom, each lane ends whole inside the view, clear of its neighbour.
      for (const auto* set : {&player, &opponent}) {
        const engine::Transform* marker = (*set)[lane].Get();
        EXPECT_LT(std::fabs(marker->Position().x), game->halfScreenWidth - 0.7f);
        if (lane > 0) {
          EXPECT_GT(marker->Position().x - (*set)[lane - 1]->Position().x, 1.5f);
        }
      }
    }
    ASSERT_NE(game->tTapArea2.Get(), nullptr);
    EXPECT_NEAR(game->tTapArea2->Position().y, game->tTapArea->Position().y, 1e-4f) << "one tap line";
    // The receptors stand on the lanes: the player's on tap area 1, the opponent's on tap area 2.
    for (auto [area, lanes] :
         {std::pair{game->tTapArea.Get(), &player}, std::pair{game->tTapArea2.Get(), &opponent}}) {
      auto* receptors = area->GetGameObject()->GetComponent<TapAreaController>();
      ASSERT_NE(receptors, nullptr);
      ASSERT_EQ(receptors->sNotesLayer1.size(), 4u);
      for (size_t lane = 0; lane < 4; ++lane)
        EXPECT_NEAR(receptors->sNotesLayer1[lane]->GetTransform()->Position().x, (*lanes)[lane]->Position().x,
                    1e-4f);
    }
    EXPECT_EQ(game->tapAreaControl3->ActiveSelf(), mode == 3);
    EXPECT_EQ(game->tapAreaControl4->ActiveSelf(), mode == 4);
  }
}

TEST_F(LandscapeGameScene, ATouchMapsToItsModesLaneWithBoundsInclusive) {
  LandscapeGameController* game = Load(1);
  ASSERT_NE(game, nullptr);
  LevelController* level = LevelController::ins.Get();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int mode;
    float x, y;
    int lane;
    bool press;
  };
  // Modes 3 and 4 are read on a view of half width 8 and on buttons at -10, -8, -6 and -4.
  const Case cases[] = {
      {3, -8, -1, 0, true},
      {3, -4, -1, 0, true},
      {3, -3.9f, 0, 1, true},
      {3, 0, -1, 1, true},
      {3, 0.1f, -1, 2, true},
      {3, 4, -1, 2, true},
      {3, 8, -1, 3, true},
      {3, 9, -1, 0, true},
      {3, -9, 3, 0, true},
      {3, 2, 2, 2, true},
      {3, nan, 0, 0, true},
      {4, -10, -1, 0, true},
      {4, -8 - 0.74f, -1, 1, true},
      {4, -9, -1, -1, false},
      {4, -6 + 0.74f, -1, 2, true},
      {4, -4 + 0.74f, -1, 3, true},
      {4, -4 + 0.75f, -1, -1, false},
      {4, -6, 1, 2, false},
      {4, 20, -1, -1, false},
      {4, nan, -1, -1, false},
  };
  game->halfScreenWidth = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " x " + std::to_string(c.x) + " y " +
                 std::to_string(c.y));
    level->tapAreaControlMode = c.mode;
    game->buttonLeftX = -10, game->buttonDownX = -8, game->buttonUpX = -6, game->buttonRightX = -4;
    const int lane = game->GetLanePress(c.x, 0);
    EXPECT_EQ(lane, c.lane);
    EXPECT_EQ(game->IsPressLine(c.x, c.y), c.press);
  }
  // Overlapping bands: the left button is tested first.
  game->buttonDownX = -9;
  level->tapAreaControlMode = 4;
  EXPECT_EQ(game->GetLanePress(-9.5f, 0), 0);
  EXPECT_EQ(game->GetLanePress(-8.3f, 0), 1);
  // Modes 1 and 2: the lane whose marker is within the zoomed band of ±1.027 of the touch.
  level->tapAreaControlMode = 1;
  const float first = game->defaulBoxPos[0]->Position().x;
  EXPECT_EQ(game->GetLanePress(first - 1.02f, 0), 0);
  EXPECT_EQ(game->GetLanePress(first + 1.02f, 0), 0);
  EXPECT_EQ(game->GetLanePress(first - 1.04f, 0), -1);
  EXPECT_FALSE(game->IsPressLine(first, 0.5f)) << "the upper half presses nothing";
  EXPECT_TRUE(game->IsPressLine(first, 0));
}

TEST_F(LandscapeGameScene, ModesThreeAndFourJudgeATouchAtItsLanesCentre) {
  LandscapeGameController* game = Load(4);
  ASSERT_NE(game, nullptr);
  LevelController* level = LevelController::ins.Get();
  const float line = game->GetPerfectAreaPosition(false).y;
  // Mode 4: on a button, the lane's marker; off every button, a point that no note is near.
  const engine::Vector3 onUp = game->GetPerfectLinePoint({game->buttonUpX + 0.5f, -1, 0});
  EXPECT_FLOAT_EQ(onUp.x, game->defaulBoxPos[2]->Position().x);
  EXPECT_FLOAT_EQ(onUp.y, line);
  const engine::Vector3 off = game->GetPerfectLinePoint({game->buttonRightX + 3, -1, 0});
  EXPECT_FLOAT_EQ(off.x, -999);
  EXPECT_FLOAT_EQ(off.y, -999);
  // Mode 3: anywhere in a strip.
  level->tapAreaControlMode = 3;
  const engine::Vector3 inStrip = game->GetPerfectLinePoint({-game->halfScreenWidth * 0.9f, 5, 0});
  EXPECT_FLOAT_EQ(inStrip.x, game->defaulBoxPos[0]->Position().x);
  EXPECT_FLOAT_EQ(inStrip.y, line);
  // Modes 1 and 2 keep the touch's column.
  for (int mode : {1, 2}) {
    level->tapAreaControlMode = mode;
    const engine::Vector3 kept = game->GetPerfectLinePoint({1.234f, -2, 0});
    EXPECT_FLOAT_EQ(kept.x, 1.234f);
    EXPECT_FLOAT_EQ(kept.y, line);
  }
}

TEST_F(LandscapeGameScene, TheModeFourButtonsAreReadWhereTheyStandAndThePanelHangsAboveTheLine) {
  LandscapeGameController* game = Load(4);
  ASSERT_NE(game, nullptr);
  const engine::Camera* camera = game->mainCamera.Get();
  const float screenLine = camera->WorldToScreenPoint(game->tTapArea->Position()).y;
  EXPECT_NEAR(game->tapAreaControl4->GetTransform()->Position().y, screenLine + 180, 1);
  const engine::Transform* buttons[] = {game->buttonLeftControl4.Get(), game->buttonDownControl4.Get(),
                                        game->buttonUpControl4.Get(), game->buttonRightControl4.Get()};
  const float read[] = {game->buttonLeftX, game->buttonDownX, game->buttonUpX, game->buttonRightX};
  for (int lane = 0; lane < 4; ++lane) {
    EXPECT_NEAR(read[lane], camera->ScreenToWorldPoint(buttons[lane]->Position()).x, 1e-3f);
    // A press at a button's middle is that button's lane, in the lower half of the view.
    const engine::Vector3 middle = camera->ScreenToWorldPoint(buttons[lane]->Position());
    EXPECT_EQ(game->GetLanePress(middle.x, 0), lane);
    EXPECT_LE(middle.y, 0) << "lane " << lane;
  }
  // A new size re-reads them.
  game->buttonUpX = 123;
  game->OnCameraSizeChanged(game->mainCamera->OrthographicSize(), game->mainCamera->OrthographicSize());
  EXPECT_NEAR(game->buttonUpX, read[2], 1e-3f);
}

TEST_F(LandscapeGameScene, TheTapLineAndTheBannerRuleFollowTheModeAndThePositionSetting) {
  LandscapeGameController* game = Load(1);
  ASSERT_NE(game, nullptr);
  const float size = game->mainCamera->OrthographicSize();
  // At the lowest setting the line stands its offset above the view's foot; both tap areas follow it.
  SettingsStore::SetTapAreaPositionSetting(0);
  game->RefreshTapAreaPositionY();
  Step(2);
  EXPECT_NEAR(game->tTapArea->Position().y, GameConfig::LANDSCAPE_LINE_POS_Y_OFFSET - size, 1e-3f);
  EXPECT_NEAR(game->tTapArea2->Position().y, game->tTapArea->Position().y, 1e-3f);
  // Higher, without a banner shown, it falls back to its configured height.
  SettingsStore::SetTapAreaPositionSetting(1);
  EXPECT_FLOAT_EQ(game->CalculateTapAreaPositionY(), GameConfig::LANDSCAPE_LINE_POS_Y) << "no banner shown";

  LevelController* level = LevelController::ins.Get();
  const ConfigOverride control2(GameConfig::ENABLE_BANNER_IN_LANDSCAPE_CONTROL_2, 1);
  const ConfigOverride control3(GameConfig::ENABLE_BANNER_IN_LANDSCAPE_CONTROL_3, 1);
  struct Case {
    int mode, setting, enable2, enable3;
    bool allowed;
  };
  const Case cases[] = {{1, 1, 1, 1, false}, {2, 1, 1, 1, true},  {3, 1, 1, 1, true},  {4, 1, 1, 1, false},
                        {2, 0, 1, 1, false}, {3, 0, 1, 1, false}, {2, 2, 0, 1, false}, {3, 2, 1, 0, false},
                        {3, 2, 0, 1, true},  {5, 1, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " setting " + std::to_string(c.setting));
    level->tapAreaControlMode = c.mode;
    SettingsStore::SetTapAreaPositionSetting(c.setting);
    GameConfig::ENABLE_BANNER_IN_LANDSCAPE_CONTROL_2 = c.enable2;
    GameConfig::ENABLE_BANNER_IN_LANDSCAPE_CONTROL_3 = c.enable3;
    EXPECT_EQ(game->IsBannerAllowed(), c.allowed);
  }
}

TEST_F(LandscapeGameScene, AControlModeOutsideOneToFourLeavesTheLanesAsTheyWere) {
  LandscapeGameController* game = Load(2);
  ASSERT_NE(game, nullptr);
  const engine::Transform* before = game->defaulBoxPos[0].Get();
  engine::LogCapture log;
  LevelController::ins->tapAreaControlMode = 5;
  game->ApplyControlModeLayout();
  EXPECT_TRUE(log.Contains("Landscape control mode 5 is not 1 to 4", engine::LogLevel::kError));
  EXPECT_EQ(game->defaulBoxPos[0].Get(), before);
  EXPECT_EQ(game->GetLanePress(before->Position().x, 0), 0) << "mode 5 reads as the marker lanes";
}

// A note theme's tap area without its TapAreaController is logged (in debug mode) and leaves the lanes and
// the receptors' places as they were.
TEST_F(LandscapeGameScene, ATapAreaWithoutItsControllerIsLoggedAndMovesNoLane) {
  LandscapeGameController* game = Load(1);
  ASSERT_NE(game, nullptr);
  const bool debug = DebugMode::on;
  DebugMode::on = true;
  std::vector<float> lanes;
  for (const auto& lane : game->defaulBoxPos) lanes.push_back(lane->Position().x);
  engine::GameObject* plain = engine::GameObject::Create("PlainTapArea");
  plain->SetActive(false);
  engine::LogCapture log;
  game->ChangeTapArea(plain);
  Step();
  EXPECT_TRUE(log.Contains("TapArea missing script TapAreaController", engine::LogLevel::kError));
  ASSERT_NE(game->tTapArea.Get(), nullptr);
  for (size_t lane = 0; lane < lanes.size(); ++lane)
    EXPECT_FLOAT_EQ(game->defaulBoxPos[lane]->Position().x, lanes[lane]);
  EXPECT_TRUE(game->isPlaying());
  DebugMode::on = debug;
}

// The stage moves the opposite way on both axes to bring a character's facing side to the middle, its
// height included; a locked focus moves nothing, and no character brings the stage back to its place.
TEST_F(LandscapeGameScene, TheFocusMovesTheStageOnBothAxesToTheCharacter) {
  LandscapeGameController* game = Load(1);
  ASSERT_NE(game, nullptr);
  MapData* map = game->mapData.Get();
  ASSERT_NE(map, nullptr);
  // Paused: no note reaching the line moves the focus meanwhile.
  game->PauseGame();
  engine::Transform* stage = game->background->GetTransform();
  const auto settle = [&] { Step(45); };  // past the 0.5 s move
  for (Character* singer : {map->opPlayer.Get(), map->myPlayer.Get()}) {
    ASSERT_NE(singer, nullptr);
    SCOPED_TRACE(singer == map->myPlayer.Get() ? "the player" : "the opponent");
    engine::Vector3 point = game->FacesLeft(*singer) ? singer->GetLeftPosition() : singer->GetRightPosition();
    point.y = singer->GetCenterPosition().y;
    if (const engine::Transform* anchor = singer->GetFocusTransform()) point = anchor->Position();
    const engine::Vector3 from = stage->Position();
    game->FocusCharacter(singer);
    EXPECT_EQ(game->focusedCharacter.Get(), singer);
    settle();
    EXPECT_NEAR(stage->Position().x, from.x - point.x, 1e-3f);
    EXPECT_NEAR(stage->Position().y, from.y - point.y, 1e-3f);
  }
  game->isFocusLocked = true;
  const engine::Vector3 held = stage->Position();
  game->FocusCharacter(nullptr);
  settle();
  EXPECT_NEAR(stage->Position().x, held.x, 1e-5f);
  EXPECT_NEAR(stage->Position().y, held.y, 1e-5f);
  EXPECT_NE(game->focusedCharacter.Get(), nullptr) << "a locked focus keeps its character";
  game->isFocusLocked = false;
  game->FocusCharacter(nullptr);
  settle();
  EXPECT_EQ(game->focusedCharacter.Get(), nullptr);
  EXPECT_NEAR(stage->Position().x, 0, 1e-3f);
  EXPECT_NEAR(stage->Position().y, 0, 1e-3f);
}

}  // namespace
}  // namespace tapline::testing

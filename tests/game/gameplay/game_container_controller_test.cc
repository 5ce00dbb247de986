/*
 * Drives GameContainerController through real scene switches of the shared fixture, one frame per
 * step. Each test opens the home scene and steps it before touching LevelController, then either
 * adds the controller to a bare object or lets LevelController lead to the container's scene.
 * Songs are reached through shared pointers into the controller's list, so a test that alters a
 * song's fields puts the old value back at its end. Results are read from the active scene, the
 * object tree, the stored play data and the recorded analytics events.
 */
#include "game/gameplay/game_container_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info_controller.h"
#include "game/stage/test_map.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using GameContainerTest = SceneSwitchTest;

// With nothing to enter, choosing a song leads out of the container's scene instead of leaving the
// player on it.
TEST_F(GameContainerTest, GoingToASongOfAnEmptyListLeavesForTheModeSelect) {
  Open(SceneController::SCENE_HOME);
  Step();
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  level->listSong.clear();
  engine::GameObject::Create("container")->AddComponent<GameContainerController>();

  level->GoToLevel(0);
  // A positive result means the scene came up within the 120-step limit.
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
}

TEST_F(GameContainerTest, GoToHomeWaitsForTheLoadingIndicatorThenLeaves) {
  Open(SceneController::SCENE_HOME);
  Step();
  auto* container = engine::GameObject::Create("container")->AddComponent<GameContainerController>();
  // Despite its name, the call ends in the mode select scene; one frame later the home scene must
  // still be active.
  container->GoToHome();
  Step();
  EXPECT_EQ(Active(), SceneController::SCENE_HOME) << "the indicator shows first";
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
}

// A loop-mixing song of free play opens the container's scene, which places the test stage under the
// container one frame after it starts, without a download, counts the play and reports the start.
TEST_F(GameContainerTest, ALoopMixingSongOpensTheContainerWhichPlacesItsStage) {
  engine::testing::TempFolder data;
  // Play counts are kept under the data root, so a fresh folder lets the test expect exactly one
  // entry after a single play.
  engine::DataFolder::SetRoot(data.Path());
  Open(SceneController::SCENE_HOME);
  Step(3);
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  level->SetGameMode(GameMode::FreePlay);
  ASSERT_FALSE(level->listSong.empty());
  const SongPtr song = level->listSong.front();
  const SongGameType ownType = song->gameType;
  // Forces the type that leads to the container's scene, whatever type the first song of the list
  // has.
  song->gameType = SongGameType::WUMBIX;
  engine::Templates::Register("test-container-stage", [] { return engine::GameObject::Create("MixStage"); });
  engine::GameObject* holder = engine::GameObject::Create("TestMap");
  // The holder carries the stage template across the scene switch that GoToLevel causes; without
  // this it would go away with the home scene.
  engine::DontDestroyOnLoad(holder);
  holder->AddComponent<TestMap>()->testMap = engine::Templates::Load("test-container-stage");

  level->GoToLevel(0);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_CONTAINER, 120), 0);
  const auto* container = engine::FindObjectOfType<GameContainerController>();
  ASSERT_NE(container, nullptr);
  engine::GameObject* stage = engine::GameObject::Find("MixStage");
  // The stage comes a frame after the container starts, so the search gets up to three more frames
  // before the test gives up.
  for (int frame = 0; frame < 3 && !stage; ++frame) {
    Step();
    stage = engine::GameObject::Find("MixStage");
  }
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->GetTransform()->Parent(), container->GetTransform());
  EXPECT_TRUE(stage->ActiveInHierarchy());
  const ListPlayerPPData plays = PlayerInfoController::GetNumTimePlaySongData();
  ASSERT_EQ(plays.listPlayerPP.size(), 1u);
  EXPECT_EQ(plays.listPlayerPP[0].songId, song->id);
  bool started = false;
  // Other events may be recorded as well, so a single one matching type, status and song is
  // enough.
  for (const auto& event : analytics_->Events())
    started |= event.value("type", "") == "progression" && event.value("status", "") == "start" &&
               event.value("progression", "") == "FreePlay_song_index_" + song->id;
  EXPECT_TRUE(started);
  song->gameType = ownType;
  engine::Destroy(holder);
  // Leaves the temporary folder while it still exists, as it is removed at the end of the scope.
  engine::DataFolder::SetRoot({});
}

// The container puts the banner up as it starts only when the no-refresh banner is set for play.
TEST_F(GameContainerTest, TheContainerShowsTheInGameBannerOnlyWhenTheConfigurationAsks) {
  ads_->SetFill(true);
  Open(SceneController::SCENE_HOME);
  SettleFirstBanner();
  // Hides the banner that the home scene brought up, so that one displayed later must come from
  // the container.
  AdsManager::Instance()->hideBannerView(true);
  // 0 goes first because nothing in the loop hides the banner: one put up for 1 could still be
  // displayed when 0 is checked.
  for (const int setting : {0, 1}) {
    SCOPED_TRACE(setting);
    const ConfigOverride<int> noRefresh(GameConfig::USE_BANNER_ADS_NO_REFRESH_IN_GAME, setting);
    EXPECT_EQ(AdsManager::IsBannerNoRefreshInGameEnable(), setting > 0);
    auto* container = engine::GameObject::Create("container")->AddComponent<GameContainerController>();
    Step(2);
    EXPECT_EQ(AdsManager::Instance()->IsBannerDisplayed(), setting > 0);
    // Removes this pass's container at once, so the next pass runs with its own alone.
    engine::DestroyImmediate(container->GetGameObject());
  }
}

// A song whose stage cannot be had leaves the container empty behind the download-failed popup.
TEST_F(GameContainerTest, AStageThatCannotBeHadShowsTheDownloadFailedPopup) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  RegisterPopupContent();
  LevelController* level = LevelController::ins.Get();
  const SongPtr song = level->listSong.front();
  const bool wasInBuild = song->isIncludeInBuild;
  song->isIncludeInBuild = false;  // its bundle was never downloaded
  auto* container = engine::GameObject::Create("container")->AddComponent<GameContainerController>();
  Step(3);
  EXPECT_EQ(container->GetTransform()->Children().size(), 0u);
  int reports = 0;
  // Counts the failure events of this song by name; both the container and the popup send one.
  for (const auto& event : analytics_->Events())
    reports += event.value("name", "") == "DownloadSongFail:" + song->id ? 1 : 0;
  EXPECT_EQ(reports, 2) << "the popup reports it too";
  ASSERT_NE(CommonPopup::ins(), nullptr);
  EXPECT_TRUE(CommonPopup::ins()->GetGameObject()->ActiveInHierarchy());
  song->isIncludeInBuild = wasInBuild;
}

}  // namespace
}  // namespace tapline::testing

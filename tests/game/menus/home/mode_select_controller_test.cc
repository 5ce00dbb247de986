/*
 * Opens the Home and mode-select scenes and checks which game mode and screen result from a button
 * handler, from a sub-screen name remembered in the prefs, or from the one-shot preSubscene. The
 * last two are read while the scene starts, so a test sets them before opening it, and frames are
 * stepped before the result is read. The second fixture covers Home's first start in a process,
 * where a config switch and the tutorial song's id decide which scene is preloaded.
 */
#include "game/menus/home/mode_select_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

class ModeSelectTest : public testing::SceneSwitchTest {
 protected:
  // Prefs, the free-play selections and preSubscene all outlive a scene, so they are cleared
  // before Home opens and could pick something up from an earlier test.
  ModeSelectTest() {
    engine::PlayerPrefs::DeleteAll();
    FreePlayController::listSelections().clear();
    ModeSelectController::preSubscene.reset();
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  ~ModeSelectTest() override { ModeSelectController::preSubscene.reset(); }

  // The three frames let the screen start and apply a remembered sub-screen, so callers can check
  // the mode as soon as this returns.
  ModeSelectController* OpenModeSelect() {
    Open(SceneController::SCENE_MODE_SELECT());
    Step(3);
    return ModeSelectController::ins.Get();
  }
  static std::string Key() {
    return SceneController::SCENE_MODE_SELECT() + SceneController::kSubSceneKeySuffix;
  }
  // The search takes in inactive objects, so a hidden screen is found and reported as not shown,
  // the same as a missing one.
  static bool FreePlayShown() {
    const FreePlayController* screen = engine::FindObjectOfType<FreePlayController>(true);
    return screen && screen->GetGameObject()->ActiveInHierarchy();
  }
  static GameMode Mode() { return LevelController::ins->gameMode; }
};

TEST_F(ModeSelectTest, HandlersSetTheModeThenTheSubScreenTableSetsItAgain) {
  ModeSelectController* screen = OpenModeSelect();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Mode(), GameMode::StoryMode) << "nothing remembered";
  EXPECT_FALSE(FreePlayShown());
  struct Case {
    void (ModeSelectController::*handler)();
    GameMode mode;
    std::string remembered;
    bool freePlay;
  };
  // Each handler follows a different mode, starting from StoryMode, so one that did nothing would
  // leave the wrong mode behind and fail.
  for (const Case& c :
       {Case{&ModeSelectController::OnClickFreePlay, GameMode::FreePlay, "FreePlay", true},
        Case{&ModeSelectController::OnClickCharacterTestMode, GameMode::CharacterTestV2, "CharacterTest",
             true},
        Case{&ModeSelectController::OnClickFreePlayRiduzIvu, GameMode::FreePlay, "FreePlay", true},
        Case{&ModeSelectController::OnClickFreePlayTwoMarlix, GameMode::TwoMarlix, "TwoMarlix", true},
        Case{&ModeSelectController::OnClickStoryMode, GameMode::StoryMode, "StoryMode", false}}) {
    SCOPED_TRACE(c.remembered);
    (screen->*c.handler)();
    EXPECT_EQ(Mode(), c.mode);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Key(), ""), c.remembered);
    // For story mode nothing is checked here about the free-play screen.
    if (c.freePlay) {
      EXPECT_TRUE(FreePlayShown());
    }
  }
}

TEST_F(ModeSelectTest, TheRememberedSubScreenReopensWithItsModeAndPreSubsceneOpensAfterIt) {
  engine::PlayerPrefs::SetString(Key(), "TwoMarlix");
  OpenModeSelect();
  EXPECT_EQ(Mode(), GameMode::TwoMarlix);
  EXPECT_TRUE(FreePlayShown());

  // Now both inputs are present: TwoMarlix is still remembered and FreePlay is asked for. The
  // remembered one opens first, so the mode ends as FreePlay. The request is used up, and a later
  // visit does not repeat it.
  ModeSelectController::preSubscene = "FreePlay";
  OpenModeSelect();
  EXPECT_EQ(Mode(), GameMode::FreePlay) << "the home screen's choice wins";
  EXPECT_FALSE(ModeSelectController::preSubscene.has_value());
}

TEST_F(ModeSelectTest, AnUnknownRememberedSubScreenOpensNothingAndStaysStored) {
  engine::PlayerPrefs::SetString(Key(), "Nowhere");
  OpenModeSelect();
  EXPECT_FALSE(FreePlayShown());
  EXPECT_EQ(engine::PlayerPrefs::GetString(Key(), ""), "Nowhere");
}

TEST_F(ModeSelectTest, ARememberedSearchRunsOnceAndIsForgotten) {
  // The part after "search_" is the query, and the song list must start with its match.
  engine::PlayerPrefs::SetString(Key(), "search_Drift");
  OpenModeSelect();
  EXPECT_TRUE(FreePlayShown());
  auto* list = engine::FindObjectOfType<ListSongController>();
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->listSongs.empty());
  EXPECT_EQ(list->listSongs.front()->id, "week1_drift");
  // The key is emptied, not removed: a missing key would give the default "unset".
  EXPECT_EQ(engine::PlayerPrefs::GetString(Key(), "unset"), "");
}

TEST_F(ModeSelectTest, AfterQuickStartTheGuardedHandlersWaitButStoryModeActs) {
  ModeSelectController* screen = OpenModeSelect();
  // The flag is set at once while the scene change takes many frames, which leaves time for the
  // presses below.
  screen->OnClickStart();
  EXPECT_TRUE(screen->isEnteringGame);
  screen->OnClickPracticeFreePlay();
  EXPECT_EQ(Mode(), GameMode::FreePlay) << "ignored while entering";
  // Story mode has no such guard, so it changes the mode even though a game is already being
  // entered.
  screen->OnClickStoryMode();
  EXPECT_EQ(Mode(), GameMode::StoryMode);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0) << "the last free-play level starts";
}

// Home's first start of a process: the counter, and on the first launch with the switch at exactly 1 the
// tutorial song's scene preloaded.
class HomeFirstStartTest : public testing::SceneSwitchTest {
 protected:
  // isFirstHomeStart holds for the whole process, so setting it back makes each test count as a
  // new one.
  HomeFirstStartTest() {
    engine::PlayerPrefs::DeleteAll();
    PlayerDataStore::isFirstHomeStart = true;
    PlayerDataStore::IsTutorialPlay = false;
  }
  // These are static too; left set, they would send a later test's Home to the tutorial song.
  ~HomeFirstStartTest() override {
    GameConfig::IS_GO_TO_SCENE_GAME_IN_FIRST_TIME = 0;
    GameConfig::TUTORIAL_SONG_ID.clear();
    PlayerDataStore::IsTutorialPlay = false;
  }
  HomeController* OpenHomeUntilPreloaded() {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    // The preload begins some frames after Home starts. The loop ends once it is under way, after
    // 60 frames, or at once without a Home, and then null is returned for the caller's assert.
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    return home;
  }
};

TEST_F(HomeFirstStartTest, TheFirstLaunchGoesStraightToTheTutorialSong) {
  GameConfig::IS_GO_TO_SCENE_GAME_IN_FIRST_TIME = 1;
  GameConfig::TUTORIAL_SONG_ID = "tutorial";
  HomeController* home = OpenHomeUntilPreloaded();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(PlayerDataStore::GetGamesPlayed(), 1);
  EXPECT_TRUE(PlayerDataStore::IsTutorialPlay);
  ASSERT_NE(home->LoadOperation(), nullptr);
  EXPECT_EQ(home->LoadOperation()->SceneName(), SceneController::SCENE_GAME);
  home->EnterGame();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 30), 0);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, "tutorial");
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
}

TEST_F(HomeFirstStartTest, TheRoutingNeedsTheSwitchAtExactlyOneAndRunsOncePerProcess) {
  // 2 is not zero, so a test for "switched on" in general would go to the tutorial; the routing
  // has to compare with 1.
  GameConfig::IS_GO_TO_SCENE_GAME_IN_FIRST_TIME = 2;
  GameConfig::TUTORIAL_SONG_ID = "tutorial";
  HomeController* home = OpenHomeUntilPreloaded();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->LoadOperation()->SceneName(), SceneController::SCENE_MODE_SELECT());
  EXPECT_FALSE(PlayerDataStore::IsTutorialPlay);
  // A second visit in the same process counts nothing.
  home = OpenHomeUntilPreloaded();
  EXPECT_EQ(PlayerDataStore::GetGamesPlayed(), 1);
}

}  // namespace
}  // namespace tapline

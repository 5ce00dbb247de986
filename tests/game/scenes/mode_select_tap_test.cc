// The mode select as a player taps it from a fresh install: every entry and its way back, the story
// week's ad unlock and its offline save, the free-play rows' ad unlock and the go-to-top button.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/recycling_list_view.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/controls/tab_controller.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

const char* const kModeButtons[] = {"BtnPractice", "BtnStoryMode", "BtnFreePlay", "BtnStart", "BtnHome"};

class ModeSelectTapTest : public MenuTapTest {
 protected:
  void ExpectModeButtonsReachable() {
    for (const char* button : kModeButtons) EXPECT_TRUE(Reachable(button));
  }
  // Free Play opened by its button, and the first of its top rows whose `part` shows; null when none.
  template <class Part>
  SongUI* OpenFreePlayAtARowShowing(Part part) {
    if (!Tap("BtnFreePlay")) return nullptr;
    Step(3);
    auto* list = engine::FindObjectOfType<ListSongController>();
    for (int row = 0; list && row < 8; ++row)
      if (auto* cell = static_cast<SongUI*>(list->scroller->CellAtDataIndex(row));
          cell && part(*cell) && part(*cell)->ActiveInHierarchy())
        return cell;
    return nullptr;
  }
  std::string RememberedSubScreen() {
    return engine::PlayerPrefs::GetString(SceneController::SCENE_MODE_SELECT() + "subScene", "");
  }
};

TEST_F(ModeSelectTapTest, BackFromEachEntryReturnsToTheModeButtonsAndIsNotRemembered) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ExpectModeButtonsReachable();
  for (const char* entry : {"BtnFreePlay", "BtnStoryMode", "BtnPractice"}) {
    SCOPED_TRACE(entry);
    ASSERT_TRUE(Tap(entry));
    Step(2);
    EXPECT_FALSE(Reachable("BtnStart")) << "the sub-screen covers the mode buttons";
    const engine::Ref<ModeSelectController> before = ModeSelectController::ins;
    ASSERT_TRUE(Tap("BtnBack"));
    StepUntilNewModeSelect(before);
    EXPECT_EQ(Active(), SceneController::SCENE_MODE_SELECT()) << "back one screen, not Home";
    ExpectModeButtonsReachable();
    EXPECT_EQ(RememberedSubScreen(), "");
  }

  // Nor does a restart through Home bring the last sub-screen back.
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  world_.reset();
  engine::PlayerPrefs::Use(nullptr);
  world_ = std::make_unique<engine::World>();
  RegisterGameContent();
  OpenPreferences();
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ExpectModeButtonsReachable();
}

// The shipped settings name no game server: no ranking control is offered, and the log says why.
TEST_F(ModeSelectTapTest, WithTheShippedSettingsNoRankingControlShowsAndTheLogNamesTheService) {
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ExpectModeButtonsReachable();
  for (const char* control : {"BtnLeaderboard", "BtnPPRanking"}) EXPECT_FALSE(Reachable(control)) << control;
  EXPECT_TRUE(log.Contains("Leaderboard service unreachable: the deployment names no server for it",
                           engine::LogLevel::kWarning));
}

// The entries that open over the mode select (the two ranking screens, with server calls and the ranking
// switched on, and the settings) close back to its buttons; Quick Start plays the last song, whose pause
// panel's exit comes back; Home goes home.
TEST_F(ModeSelectTapTest, EveryOtherEntryOpensItsScreenAndComesBackToTheModeButtons) {
  const ConfigOverride<int> calls(GameConfig::IS_CALL_API_REQUEST, 1);
  const ConfigOverride<int> ranking(GameConfig::PP_RANKING_ENABLE, 1);
  // Named, so no board asks for a name first.
  StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  const struct {
    const char* button;
    const char* screen;
    const char* close;
  } kOver[] = {{"BtnLeaderboard", "LeaderboardScreen", "BtnBack"},
               {"BtnPPRanking", "PlayerPPRankingScreen", "BtnClose"},
               {"BtnSettings", "SettingsCanvas", "BtnClose"}};
  for (const auto& entry : kOver) {
    SCOPED_TRACE(entry.button);
    ASSERT_TRUE(Tap(entry.button));
    Step(2);
    engine::GameObject* screen = engine::GameObject::Find(entry.screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Reachable("BtnStart")) << "the screen covers the mode buttons";
    // The board loads under the loading overlay and, with no board service here, ends on its warning,
    // which the player dismisses first.
    StepUntilOverlayGone(300);
    if (engine::Transform* warning = screen->GetTransform()->Find("Warning");
        warning && warning->GetGameObject()->ActiveInHierarchy()) {
      ASSERT_TRUE(engine::testing::Tap(*world_, *warning->GetGameObject(), "Box/BtnOk"));
    }
    ASSERT_TRUE(engine::testing::Tap(*world_, *screen, entry.close));
    Step(2);
    ExpectModeButtonsReachable();
  }

  ASSERT_TRUE(Tap("BtnStart"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  ASSERT_TRUE(Tap("BtnPause"));
  Step(2);
  ASSERT_TRUE(Tap("BtnExit"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 600), 0);
  StepUntilOverlayGone();
  Step(30, 0.1);  // the loading icon fades
  ExpectModeButtonsReachable();

  ASSERT_TRUE(Tap("BtnHome"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_HOME, 240), 0);
  StepUntilOverlayGone();
  EXPECT_TRUE(Reachable("BtnStart")) << "Home's start";
}

// The first rewarded unlock of a run, with nothing preloaded for it: the ad service shows what it has.
TEST_F(ModeSelectTapTest, TheFirstTryOfALockedWeekShowsAnAdAndItsRewardUnlocksTheWeek) {
  ads_->SetFill(true);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnStoryMode"));
  Step(2);
  LevelController* level = LevelController::ins.Get();
  for (int i = 0; i < 4 && level->IsWeekUnlocked(level->gameMode, level->currentWeek); ++i) {
    ASSERT_TRUE(Tap("BtnNextWeek"));
    Step(2);
  }
  const int week = level->currentWeek;
  ASSERT_FALSE(level->IsWeekUnlocked(level->gameMode, week)) << "a locked week to try";
  ASSERT_TRUE(Tap("BtnTryWeek"));
  for (int i = 0; i < 120 && ads_->Shown().empty(); ++i) Step();
  ASSERT_FALSE(ads_->Shown().empty())
      << "an ad, not the no-ads toast: " << ::testing::PrintToString(ShownToasts());
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  EXPECT_TRUE(level->IsWeekUnlocked(level->gameMode, week));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
}

TEST_F(ModeSelectTapTest, TheBuiltInWeeksOfferNoOfflineSave) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnStoryMode"));
  Step(2);
  LevelController* level = LevelController::ins.Get();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(level->currentWeek);
    EXPECT_FALSE(Reachable("BtnDownloadWeek")) << "a week of the build is always on the device";
    ASSERT_TRUE(Tap("BtnNextWeek"));
    Step(2);
  }
}

TEST_F(ModeSelectTapTest, TheFirstAdUnlockOfASongRowShowsAnAd) {
  ConfigOverride<int> adsToUnlock(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG, 2);
  ads_->SetFill(true);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  SongUI* locked = OpenFreePlayAtARowShowing([](SongUI& row) { return row.unlockButton.Get(); });
  ASSERT_NE(locked, nullptr) << "a row locked behind ads";
  const std::string song = locked->songID;
  ASSERT_TRUE(Tap(locked->unlockButton.Get()));
  for (int i = 0; i < 120 && ads_->Shown().empty(); ++i) Step();
  ASSERT_FALSE(ads_->Shown().empty()) << ::testing::PrintToString(ShownToasts());
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, song), 1);
}

// The star of an unlocked row takes a finger at its centre: a tap makes the song a favourite, a second
// tap takes it back.
TEST_F(ModeSelectTapTest, TheStarOfAnUnlockedRowTogglesItsFavourite) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  SongUI* row = OpenFreePlayAtARowShowing(
      [](SongUI& cell) { return cell.favoriteStar ? cell.favoriteStar->GetGameObject() : nullptr; });
  ASSERT_NE(row, nullptr) << "an unlocked row";
  const std::string song = row->songID;
  ASSERT_FALSE(PlayerDataStore::IsFavoriteSong(GameMode::FreePlay, song));
  for (const bool favourite : {true, false}) {
    SCOPED_TRACE(favourite);
    ASSERT_TRUE(Tap(row->favoriteStar->GetGameObject()));
    Step(2);
    EXPECT_EQ(PlayerDataStore::IsFavoriteSong(GameMode::FreePlay, song), favourite);
    EXPECT_EQ(row->favoriteStar->GetTransform()->Find("On")->GetGameObject()->ActiveSelf(), favourite);
  }
}

// Scrolled down, the go-to-top button shows; it sits clear of every row, so each row in view still plays.
TEST_F(ModeSelectTapTest, TheGoToTopButtonCoversNoRowAndTakesTheListBackUp) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(3);
  auto* list = engine::FindObjectOfType<ListSongController>();
  ASSERT_NE(list, nullptr);
  list->scroller->JumpToDataIndex(4);
  Step(3);
  ASSERT_TRUE(Reachable("BtnGoToTop"));
  int rows = 0;
  for (int row = list->scroller->StartDataIndex(); row <= list->scroller->EndDataIndex(); ++row) {
    auto* cell = static_cast<SongUI*>(list->scroller->CellAtDataIndex(row));
    if (!cell || !cell->unlockGroup || !cell->unlockGroup->ActiveInHierarchy()) continue;
    engine::Transform* play = cell->GetTransform()->Find("UnlockGroup/BtnPlay");
    const auto shown = engine::testing::VisibleScreenRect(*play->GetGameObject());
    const auto whole = engine::testing::VisibleScreenRect(*cell->GetGameObject());
    if (!shown || !whole || shown->height < whole->height * 0.5f) continue;  // mostly scrolled out
    EXPECT_TRUE(engine::testing::Reachable(play->GetGameObject())) << "row " << row;
    ++rows;
  }
  EXPECT_GT(rows, 2);
  ASSERT_TRUE(Tap("BtnGoToTop"));
  Step(60);
  EXPECT_EQ(list->scroller->StartDataIndex(), 0);
}

}  // namespace
}  // namespace tapline::testing

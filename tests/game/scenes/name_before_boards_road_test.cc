// A player without a name, against the reference server, is asked for one by every board before it loads:
// the PP ranking (with its set-name button while still unnamed), the game-mode board and a song's board.
// The name saved there is the one the board then shows beside the player's posted score.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/leaderboard_controller.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/storage/player_data_store.h"
#include "game/storage/player_selection_storage.h"
#include "game/ui/ranking/song_leaderboard_controller.h"
#include "tests/game/scenes/ranking_server_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class NameBeforeBoardsRoadTest : public RankingServerTest {
 protected:
  void SetUp() override {
    RankingServerTest::SetUp();
    ASSERT_TRUE(Connect(server_));
    Players().SetPlayerName(PlayerSelectionStorage::DEFAULT_PLAYER_NAME);
  }

  // The name popup that shows now, its save button within reach and the loading overlay gone.
  PlayerNamePopup* AskedPopup() {
    Step(3);
    auto* popup = engine::FindObjectOfType<PlayerNamePopup>();
    if (!popup) {
      ADD_FAILURE() << "no name popup shows";
      return nullptr;
    }
    EXPECT_TRUE(engine::testing::Reachable(popup->GetTransform()->Find("Box/BtnSave")->GetGameObject()));
    EXPECT_FALSE(OverlayShowing()) << "the overlay ends for the popup";
    return popup;
  }
  void SaveName(PlayerNamePopup& popup, const std::string& name) {
    ASSERT_TRUE(engine::testing::TypeOver(*world_, popup.nameField->GetGameObject(), name));
    ASSERT_TRUE(engine::testing::Tap(*world_, *popup.GetGameObject(), "Box/BtnSave"));
    ASSERT_EQ(Players().PlayerName(), name);
  }
  // The board just opened: asked first with nothing loaded meanwhile, then, once a name is saved, the
  // player's `score` posted under that name and the board holding it alone.
  template <class Board>
  void ExpectAskedThenPostedUnderTheName(float score) {
    PlayerNamePopup* popup = AskedPopup();
    ASSERT_NE(popup, nullptr);
    auto* board = engine::FindObjectOfType<Board>();
    ASSERT_NE(board, nullptr);
    Step(60);
    EXPECT_TRUE(board->players.empty()) << "nothing loads while the popup asks";
    ASSERT_NO_FATAL_FAILURE(SaveName(*popup, "Kestrel"));
    ASSERT_TRUE(WaitFor([&] { return board->players.size() == 1 && !OverlayShowing(); }));
    EXPECT_EQ(board->players[0].Name(), "Kestrel");
    EXPECT_FLOAT_EQ(board->players[0].score, score);
  }
};

TEST_F(NameBeforeBoardsRoadTest, ThePPRankingAsksAndOffersItsSetNameButtonUntilANameIsSaved) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnPPRanking"));
  PlayerNamePopup* popup = AskedPopup();
  ASSERT_NE(popup, nullptr);
  // Closed unnamed: the button under the list asks again.
  ASSERT_TRUE(engine::testing::Tap(*world_, *popup->GetGameObject(), "Box/BtnClose"));
  Step(2);
  ASSERT_TRUE(Reachable("BtnSetName"));
  ASSERT_TRUE(Tap("BtnSetName"));
  popup = AskedPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NO_FATAL_FAILURE(SaveName(*popup, "Kestrel"));
  Step(2);
  EXPECT_EQ(engine::GameObject::Find("BtnSetName"), nullptr) << "a named player is not asked";
}

TEST_F(NameBeforeBoardsRoadTest, TheGameModeBoardAsksFirstThenPostsTheStoryScoreUnderTheSavedName) {
  PlayerDataStore::TrySetHighScore(GameMode::StoryMode, LeaderboardController::kModeScoreKey, 4321);
  LeaderboardController::gameMode = GameMode::StoryMode;
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnLeaderboard"));
  ExpectAskedThenPostedUnderTheName<LeaderboardController>(4321);
}

TEST_F(NameBeforeBoardsRoadTest, ASongBoardAsksFirstThenPostsTheHighScoreUnderTheSavedNameAndLoads) {
  // The week songs played before: their rows show the high score and the board button beside it.
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  for (const SongPtr& song : LevelController::ins->listSong)
    if (song && song->week > 0) PlayerDataStore::TrySetHighScore(GameMode::FreePlay, song->id, 777);
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  StepUntilOverlayGone();
  const auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  SongUI* cell = FirstWeekSongRow(*freePlay);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, *cell->GetGameObject(), "UnlockGroup/BtnSongLeaderboard"));
  ASSERT_NO_FATAL_FAILURE(ExpectAskedThenPostedUnderTheName<SongLeaderboardController>(777));
  EXPECT_EQ(engine::FindObjectOfType<SongLeaderboardController>()->ownRowIndex, 0);
}

}  // namespace
}  // namespace tapline::testing

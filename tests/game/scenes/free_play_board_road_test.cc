// Free play's trophy against the reference server, as a player meets it: a won free-play song puts the
// player's score on the free-play board, green at its rank among other players' posted scores; a board
// with no one on it tells the player so instead of showing a bare list.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/gameplay/data_transaction.h"
#include "game/menus/home/leaderboard_controller.h"
#include "game/net/leaderboards/game_mode_leaderboard.h"
#include "game/storage/player_data_store.h"
#include "game/ui/ranking/leaderboard_item_controller.h"
#include "tests/game/scenes/ranking_server_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class FreePlayBoardRoadTest : public RankingServerTest {
 protected:
  void SetUp() override {
    RankingServerTest::SetUp();
    ASSERT_TRUE(Connect(server_));
  }
  // Another player's free-play score, posted as that player's game would.
  void SeedModeScore(const std::string& device, const std::string& name, int score) {
    PostGameModeScoreRequest request(GameMode::FreePlay, score);
    request.player.playerId = device;
    request.player.name = name;
    request.player.avatarId = "";
    EXPECT_TRUE((Ask<PostGameModeScoreResponse>([&](LeaderboardClient& client, auto done, auto fail) {
      client.PostGameModeScore(request, done, fail);
    }))) << device;
  }
  // Free play's trophy tapped; the board's screen once `rows` players show and the overlay is gone.
  LeaderboardController* OpenFreePlayBoard(size_t rows) {
    if (!TapIntoFreePlay() || !Tap("BtnModeLeaderboard")) return nullptr;
    if (StepUntilScene(SceneController::SCENE_LEADERBOARD, 240) < 0) return nullptr;
    LeaderboardController* screen = engine::FindObjectOfType<LeaderboardController>();
    if (!screen) return nullptr;
    WaitFor([&] { return screen->players.size() == rows && !OverlayShowing(); });
    StepUntilOverlayGone();
    Step(3);
    return screen;
  }

  // The won play also completes achievements, whose reward popup would cover the result.
  ConfigOverride<int> noAchievementRewards_{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};
};

TEST_F(FreePlayBoardRoadTest, AWonFreePlaySongShowsOnTheTrophysBoardGreenAtItsRank) {
  ASSERT_FALSE(PlayFirstSongToItsResult([this](const std::string&) {
                 // Server calls are on once the served values are in.
                 ASSERT_TRUE(WaitFor([] { return GameConfig::IS_CALL_API_REQUEST > 0; }));
                 SeedModeScore("device-high", "Quill", 500000);
                 SeedModeScore("device-low", "Brisk", 1);
               }).empty());
  ASSERT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  const int best = PlayerDataStore::GetHighScore(GameMode::FreePlay, LeaderboardController::kModeScoreKey);
  ASSERT_GT(best, 1);

  LeaderboardController* screen = OpenFreePlayBoard(3);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->players.size(), 3u) << "the two others and the player's won song";
  const char* names[] = {"Quill", "Mira", "Brisk"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* row = static_cast<LeaderboardItemController*>(screen->scroller->CellAtDataIndex(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtOrder->Text(), std::to_string(i + 1));
    EXPECT_EQ(row->txtPlayerName->Text(), names[i]);
    EXPECT_EQ(row->background->GetColor() == LeaderboardItemController::kOwnRowColor, i == 1);
    EXPECT_TRUE(engine::testing::VisibleScreenRect(*row->GetGameObject())) << "in view";
  }
  EXPECT_FLOAT_EQ(screen->players[1].score, static_cast<float>(best));
  EXPECT_FALSE(screen->emptyNotice->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LeaderboardFreePlay", 0), best);
}

TEST_F(FreePlayBoardRoadTest, ABoardWithNoOneOnItSaysSo) {
  LeaderboardController* screen = OpenFreePlayBoard(0);
  ASSERT_NE(screen, nullptr);
  engine::Transform* notice = screen->GetTransform()->Find("EmptyNotice");
  ASSERT_TRUE(WaitFor([&] {
    return (notice && notice->GetGameObject()->ActiveInHierarchy()) ||
           screen->somethingWentWrong->GetGameObject()->ActiveSelf();
  }));
  ASSERT_FALSE(screen->somethingWentWrong->GetGameObject()->ActiveSelf()) << "the board was had";
  ASSERT_TRUE(notice && notice->GetGameObject()->ActiveInHierarchy()) << "the empty list says nothing";
  EXPECT_EQ(screen->scroller->NumberOfCells(), 0);
  EXPECT_EQ(notice->GetGameObject()->GetComponent<engine::UiText>()->Text(),
            "No scores here yet. Finish a song to put yours on the board!");
  // Whole at the game's window and on a wide screen.
  for (const auto& [name, width, height] :
       {std::tuple{"540x960", 540, 960}, std::tuple{"1280x720", 1280, 720}}) {
    SCOPED_TRACE(name);
    engine::Screen::SetResolution(width, height);
    Step(3);
    engine::testing::CaptureFrame(*world_, "free_play_board", std::string("empty_") + name);
    EXPECT_TRUE(engine::testing::VisibleScreenRect(*notice->GetGameObject())) << "on screen";
    EXPECT_EQ(engine::testing::LabelProblems(*notice->GetGameObject()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace tapline::testing

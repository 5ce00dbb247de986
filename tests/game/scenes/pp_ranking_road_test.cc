// Ranking on, against the reference server: a named player plays a built-in song by lane keys from free
// play to the result, whose PP reaches the server with the song's score and the total; the result's Top
// shows the song's board with the player's row. Offline the play keeps its posts and the board warns; the
// next start with the server sends them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/net/leaderboards/leaderboard_client.h"
#include "game/net/leaderboards/leaderboard_outbox.h"
#include "game/ranking/player_pp_system.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/results/vantor_game_result.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"
#include "game/ui/ranking/leaderboard_item_controller.h"
#include "game/ui/ranking/song_leaderboard_controller.h"
#include "tests/game/scenes/ranking_server_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// The five other players already on the song's board, all below an all-PERFECT play.
constexpr int kSeeded[] = {900, 800, 700, 600, 500};

class PPRankingRoadTest : public RankingServerTest {
 protected:
  void SetUp() override {
    RankingServerTest::SetUp();
    ASSERT_TRUE(Connect(server_));
  }
  // The won play also completes achievements, whose reward popup would cover the result 4 s in.
  ConfigOverride<int> noAchievementRewards{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};

  void SeedBoard(const std::string& songId) {
    for (size_t i = 0; i < std::size(kSeeded); ++i)
      SeedScore(songId, "seeded-" + std::to_string(i), "Seed" + std::to_string(i), kSeeded[i]);
  }
  std::vector<SongLeaderboardPlayer> SongBoard(const std::string& songId) {
    auto board = Ask<GetSongLeaderboardResponse>([&](LeaderboardClient& client, auto done, auto fail) {
      client.GetSongLeaderboard(GetSongLeaderboardRequest(songId, GameMode::FreePlay), done, fail);
    });
    return board ? board->board : std::vector<SongLeaderboardPlayer>{};
  }
  SongLeaderboardController* Panel() { return engine::FindObjectOfType<SongLeaderboardController>(true); }
};

TEST_F(PPRankingRoadTest, AWonSongPostsItsPPScoreAndTotalAndTopShowsThePlayersRowOnTheSongsBoard) {
  const std::string songId = PlayFirstSongToItsResult([this](const std::string& song) { SeedBoard(song); });
  ASSERT_FALSE(songId.empty());
  const DataTransaction& played = *DataTransaction::Instance();
  ASSERT_EQ(played.gameResult, GameResultType::WIN);
  ASSERT_GT(played.playerPP, 0);
  const VantorGameResult* result = engine::FindObjectOfType<VantorGameResult>();
  ASSERT_NE(result, nullptr);
  // The PP line, its value in the numbers column when the line is cut.
  const std::string shown = result->txtResult->Text() + "\n" + result->txtResultValues->Text();
  EXPECT_NE(shown.find("PP:"), std::string::npos) << shown;
  EXPECT_NE(shown.find(std::to_string(played.playerPP) + "</color>"), std::string::npos) << shown;

  // The server holds the song's score, the song's PP on the player's board and the total.
  // The three posts answer one after another: the last may still be on its way when the first have landed.
  ASSERT_TRUE(WaitFor([&] { return LeaderboardOutbox::Pending().empty() && SongBoard(songId).size() == 6; }));
  std::optional<GetPlayerPPLeaderboardResponse> own;
  ASSERT_TRUE(WaitFor([&] {
    own = Ask<GetPlayerPPLeaderboardResponse>([](LeaderboardClient& client, auto done, auto fail) {
      client.GetPlayerPPLeaderboard(GetPlayerPPLeaderboardRequest(""), done, fail);
    });
    return own && own->TopPlayers().size() == 1;
  }));
  EXPECT_EQ(own->TopPlayers()[0].PlayerId(), songId);
  EXPECT_FLOAT_EQ(own->TopPlayers()[0].score, static_cast<float>(played.playerPP));
  std::optional<GetTotalPPLeaderboardResponse> totals;
  ASSERT_TRUE(WaitFor([&] {
    totals = Ask<GetTotalPPLeaderboardResponse>([](LeaderboardClient& client, auto done, auto fail) {
      client.GetTotalPPLeaderboard(GetTotalPPLeaderboardRequest(), done, fail);
    });
    return totals && totals->playerPosition.size() == 1;
  }));
  EXPECT_FLOAT_EQ(totals->playerPosition[0].score, static_cast<float>(PlayerPPSystem::GetTotalPP()));

  // Top: the song's board, the player's row first and green over the five seeded ones.
  ASSERT_TRUE(Tap("ButtonLeaderboard"));
  SongLeaderboardController* panel = Panel();
  ASSERT_TRUE(WaitFor([&] { return panel->players.size() == 6 && !OverlayShowing(); }));
  Step(3);
  EXPECT_EQ(panel->ownRowIndex, 0);
  auto* first = static_cast<LeaderboardItemController*>(panel->scroller->CellAtDataIndex(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->txtOrder->Text(), "1");
  EXPECT_EQ(first->txtPlayerName->Text(), "Mira");
  EXPECT_EQ(first->background->GetColor(), LeaderboardItemController::kOwnRowColor);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(panel->players[static_cast<size_t>(i)].score, kSeeded[i - 1]);
  EXPECT_TRUE(engine::testing::VisibleScreenRect(*first->GetGameObject())) << "in view";
}

TEST_F(PPRankingRoadTest, OfflineThePostsWaitAndTheBoardWarnsAndTheNextStartWithTheServerSendsThem) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  ASSERT_TRUE(WaitFor([] { return PlayerPPSystem::IsRankingEnabled(); }))
      << "the switches come from the server";
  // The server goes away while the song plays.
  beforePlay_ = [this] { server_.Stop(); };
  const std::string songId = PlayFirstSongToItsResult();
  ASSERT_FALSE(songId.empty());
  ASSERT_GT(DataTransaction::Instance()->playerPP, 0);
  const ListPlayerPPData top = PlayerPPSystem::LoadTopPPList();
  ASSERT_EQ(top.listPlayerPP.size(), 1u);
  EXPECT_EQ(top.listPlayerPP[0].songId, songId);
  ASSERT_TRUE(WaitFor([] { return !LeaderboardOutbox::Pending().empty(); }));

  ASSERT_TRUE(Tap("ButtonLeaderboard"));
  SongLeaderboardController* panel = Panel();
  ASSERT_TRUE(WaitFor([&] { return panel->somethingWentWrong->GetGameObject()->ActiveSelf(); }));
  EXPECT_EQ(panel->somethingWentWrong->txtContent->Text(), SongLeaderboardController::kLoadFailedText);
  EXPECT_TRUE(panel->players.empty());
  std::vector<std::string> kinds;
  for (const OutboxPost& post : LeaderboardOutbox::Pending()) kinds.push_back(post.kind);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "PostPlayerPP"), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "PostSongScore"), kinds.end());

  // The next start, the server back with its data: the waiting posts go out, and the song's board in free
  // play shows the player's rank. It comes back in a folder of its own, so the game trusts its new
  // certificate by a new path (this process remembers the trust of the old one).
  engine::testing::TempFolder backFolder;
  for (const auto& file : std::filesystem::directory_iterator(server_folder_.Path()))
    if (file.path().filename().string().starts_with("server.db"))
      std::filesystem::copy_file(file.path(), backFolder.Path() / file.path().filename());
  ReferenceServer again(backFolder.Path());
  ASSERT_TRUE(again.Started()) << again.Error();
  world_.reset();
  engine::PlayerPrefs::Use(nullptr);
  UseRatio({"9:16", 540, 960});
  ASSERT_TRUE(Connect(again));
  Open(SceneController::SCENE_HOME);
  ASSERT_TRUE(WaitFor([] { return LeaderboardOutbox::Pending().empty(); })) << "sent at the start";
  SongLeaderboardController* board = OpenSongBoard(songId);
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(WaitFor([&] { return board->players.size() == 1 && !OverlayShowing(); }));
  EXPECT_EQ(board->ownRowIndex, 0);
  EXPECT_EQ(board->players[0].Name(), "Mira");
  EXPECT_GT(board->players[0].score, 0);
}

TEST_F(PPRankingRoadTest, ARenamedPlayersNextTotalPPPostCarriesTheNewName) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnPlayerName"));
  auto* popup = engine::FindObjectOfType<PlayerNamePopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(engine::testing::TypeOver(*world_, popup->nameField->GetGameObject(), "Dr. Who?"));
  ASSERT_TRUE(engine::testing::Tap(*world_, *popup->GetGameObject(), "Box/BtnSave"));
  ASSERT_EQ(Players().PlayerName(), "Dr Who");

  // The board answers slowly: the PP's answer comes when the game scene has closed, and the total still
  // follows it.
  server::RouteBehaviour slow;
  slow.delayMs = 4000;
  beforePlay_ = [&] { server_.SetRouteBehaviour("/songLeaderboard", slow); };
  ASSERT_FALSE(PlayFirstSongToItsResult().empty());
  ASSERT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_EQ(GameController::THIS.Get(), nullptr);
  server_.ClearRouteBehaviour("/songLeaderboard");
  std::optional<GetTotalPPLeaderboardResponse> totals;
  ASSERT_TRUE(WaitFor([&] {
    totals = Ask<GetTotalPPLeaderboardResponse>([](LeaderboardClient& client, auto done, auto fail) {
      client.GetTotalPPLeaderboard(GetTotalPPLeaderboardRequest(), done, fail);
    });
    return LeaderboardOutbox::Pending().empty() && totals && totals->board.size() == 1;
  }));
  // The descriptor the post carried, as another device reads it: device id, name, avatar.
  EXPECT_TRUE(totals->board[0].playerId.starts_with(std::string(kDevice) + "_Dr Who_"))
      << totals->board[0].playerId;
}

}  // namespace
}  // namespace tapline::testing

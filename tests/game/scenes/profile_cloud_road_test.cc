// The profile's statistics as a player with PP from earlier plays reaches them against the reference
// server: the first mode select of a run posts the three rows once (after a run without a network, the
// next run's), a second visit nothing, and the PP ranking's own row leads to the statistics popup showing
// them (kept as "<test temp folder>/profile_screens/statistics_popup.png", its labels clean).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/net/network_system.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "game/core/game_config.h"
#include "game/net/leaderboards/leaderboard_client.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/ranking/player_info_controller.h"
#include "game/ranking/player_pp_system.h"
#include "game/ranking/profile/player_statistics_ui.h"
#include "game/storage/player_data_store.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/player_pp_ranking_item_ui.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"
#include "tests/game/scenes/ranking_server_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

class ProfileCloudRoadTest : public RankingServerTest {
 protected:
  std::map<std::string, int64_t> Rows() {
    std::map<std::string, int64_t> rows;
    const std::string key = engine::Application::Identifier() + "_PlayerInfo1_" + kDevice;
    for (const server::PlayerInfoRow& row : server_.Data().PlayerInfoRows(key)) rows[row.userKey] = row.value;
    return rows;
  }
  size_t InfoPosts() {
    size_t posts = 0;
    for (const server::SeenRequest& request : server_.Data().SeenRequests())
      posts += request.path == "/songLeaderboard/leaderboard" && request.method == "POST" &&
               request.body.find("PlayerInfo1") != std::string::npos;
    return posts;
  }

  ConfigOverride<int> ranking_{GameConfig::PP_RANKING_ENABLE, 1};
};

TEST_F(ProfileCloudRoadTest, TheRunsFirstModeSelectPostsTheRowsOnceAndTheOwnStatisticsPopupShowsThem) {
  world_->Service<engine::Renderer>();
  ASSERT_TRUE(Connect(server_));
  PlayerPPSystem earlier;
  earlier.TryUpdateTopPP("week1_dawn", 200);
  earlier.TryUpdateTopPP("tutorial", 100);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(WaitFor([&] { return Rows().size() == 3; })) << Rows().size();
  EXPECT_EQ(Rows(), (std::map<std::string, int64_t>{
                        {"TotalPP_", 300}, {"MaxPPOfSong_week1_dawn", 200}, {"FavoriteSong_week1_dawn", 1}}));
  EXPECT_EQ(InfoPosts(), 3u);

  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  Step(30);
  EXPECT_EQ(InfoPosts(), 3u) << "a second visit in the run";

  // The player's song PP and total on the ranking boards: alone there, the player tops the podium.
  ASSERT_TRUE((Ask<PostPlayerPPResponse>([](LeaderboardClient& client, auto done, auto fail) {
    client.PostPlayerPP(PostPlayerPPRequest("week1_dawn", 80, 87, 0, 1.0f), done, fail);
  })));
  ASSERT_TRUE((Ask<PostTotalPPResponse>([](LeaderboardClient& client, auto done, auto fail) {
    client.PostTotalPP(PostTotalPPRequest(50), done, fail);
  })));
  ASSERT_TRUE(Tap("BtnPPRanking"));
  auto* ranking = engine::FindObjectOfType<PlayerPPRankingController>();
  ASSERT_NE(ranking, nullptr);
  PlayerPPRankingItemUI* own = ranking->playerPPRankingItemTop1.Get();
  ASSERT_TRUE(WaitFor([&] { return own->playerNameTxt->Text() == "Mira"; }));
  ASSERT_TRUE(WaitFor([&] { return bool(Reachable(own->GetGameObject())); }));
  ASSERT_TRUE(Tap(own->GetGameObject()));
  SongPPRankingController* songs = ranking->songPPRankingController.Get();
  ASSERT_TRUE(WaitFor([&] { return bool(Reachable(songs->playerStatisticsBtn.Get())); }));
  ASSERT_TRUE(Tap(songs->playerStatisticsBtn.Get()));
  PlayerStatisticsUI* statistics = songs->playerStatisticsUI.Get();
  ASSERT_TRUE(WaitFor([&] { return statistics->totalPPTxt->Text() != PlayerStatisticsUI::kUnknownText; }));
  EXPECT_EQ(statistics->playerNameTxt->Text(), "Mira");
  EXPECT_EQ(statistics->totalPPTxt->Text(), "300");
  EXPECT_EQ(statistics->maxPPOfSongTxt->Text(), "Dawn Run - 200");
  EXPECT_EQ(statistics->favoriteSongTxt->Text(), "Dawn Run");
  Step();
  engine::testing::CaptureFrame(*world_, "profile_screens", "statistics_popup");
  for (const std::string& problem : engine::testing::LabelProblems(*statistics->GetGameObject()))
    ADD_FAILURE() << problem;
}

TEST_F(ProfileCloudRoadTest, OfflineTheProfileWorksOnTheDeviceAndTheNextRunWithTheServerPostsTheRows) {
  ASSERT_TRUE(Connect(server_));
  PlayerPPSystem earlier;
  earlier.TryUpdateTopPP("week1_dawn", 200);
  world_->Service<engine::NetworkSystem>().SetReachable(false);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  Step(30);
  EXPECT_EQ(InfoPosts(), 0u);
  EXPECT_EQ(PlayerDataStore::GetTotalPPAllTimeCloud(), 0) << "nothing was accepted";
  engine::GameObject* name =
      engine::GameObject::Find("Canvas/SafeArea/PlayerInfo/PlayerNameButton/BtnPlayerName/Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<engine::UiText>()->Text(), "Mira");
  EXPECT_EQ(PlayerInfoController::GetNumTimePlaySongData().listPlayerPP.size(), 1u)
      << "rebuilt on the device";

  // The next run, with the network: its start reads the server's remote values, its first mode select
  // posts the rows.
  world_.reset();
  world_ = std::make_unique<engine::World>();
  ASSERT_TRUE(Connect(server_));
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  // The server holds a row before its answer reaches the game, and the three posts run side by side: the
  // game's mark of the accepted total is waited for with the rows.
  ASSERT_TRUE(WaitFor([&] { return Rows().size() == 3 && PlayerDataStore::GetTotalPPAllTimeCloud() == 200; }))
      << Rows().size() << " rows, total accepted " << PlayerDataStore::GetTotalPPAllTimeCloud();
  EXPECT_EQ(Rows(), (std::map<std::string, int64_t>{
                        {"TotalPP_", 200}, {"MaxPPOfSong_week1_dawn", 200}, {"FavoriteSong_week1_dawn", 1}}));
}

}  // namespace
}  // namespace tapline::testing

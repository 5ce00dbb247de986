// The profile's statistics as a player with PP from earlier plays reaches them against the reference
// server: the first mode select of a run posts the three rows once, a second visit nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/application.h"
#include "game/core/game_config.h"
#include "game/ranking/player_pp_system.h"
#include "tests/game/scenes/ranking_server_fixture.h"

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

TEST_F(ProfileCloudRoadTest, TheRunsFirstModeSelectPostsTheRowsOnceAndASecondVisitNothing) {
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
}

}  // namespace
}  // namespace tapline::testing

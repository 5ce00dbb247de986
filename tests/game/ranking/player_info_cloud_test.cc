// The profile's statistics posts and custom avatars through the real clients, against the reference
// server.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "game/net/application_client.h"
#include "game/net/player_info_client.h"
#include "game/ranking/player_info_controller.h"
#include "game/ranking/player_pp_system.h"
#include "game/scenes/player_info_hooks.h"
#include "game/storage/player_data_store.h"
#include "tests/game/net/reference_server_fixture.h"

namespace tapline {
namespace {

// Runs the profile's statistics posts and avatar transfers over real requests to the reference
// server. ConnectPlayerInfoController wires the controller's static services to the clients, and
// the answers arrive later, so the tests wait with WaitFor before comparing the local marks with
// the server's rows and request log. Because the services are static, the fixture keeps a copy and
// puts it back at the end. Destroying the controller stands for the end of a run, while what
// PlayerDataStore holds carries over.
class PlayerInfoCloudTest : public testing::ReferenceServerClients {
 protected:
  PlayerInfoCloudTest() {
    engine::DataFolder::SetRoot(folder_.Path() / "data");
    // Connecting comes before the isBuiltInSong override, so that the override is the one left in
    // place.
    ConnectPlayerInfoController();
    // The songs the game ships are those of the server's seeded limits; no catalogue is loaded here.
    PlayerInfoController::services.isBuiltInSong = [](std::string_view id) {
      return id == "tutorial" || id == "week1_dawn";
    };
  }
  ~PlayerInfoCloudTest() override {
    PlayerInfoController::services = saved_;
    engine::DataFolder::SetRoot({});
  }
  // The server's rows for this device by user key, which joins the row type and the song: two
  // plays of week1_dawn read as "FavoriteSong_week1_dawn" with 2.
  std::map<std::string, int64_t> Rows() {
    std::map<std::string, int64_t> rows;
    const std::string key = engine::Application::Identifier() + "_PlayerInfo1_device-ref";
    for (const server::PlayerInfoRow& row : server_.Data().PlayerInfoRows(key)) rows[row.userKey] = row.value;
    return rows;
  }
  size_t Posts() { return SeenAt("/songLeaderboard/leaderboard").size(); }
  size_t AvatarRequests() {
    size_t seen = 0;
    for (const server::SeenRequest& request : server_.Data().SeenRequests())
      seen += request.path == "/avatars";
    return seen;
  }

  // Initialised before the constructor's body runs, so it holds the services as they were before
  // this fixture connected its own.
  PlayerInfoServices saved_ = PlayerInfoController::services;
};

TEST_F(PlayerInfoCloudTest, TheFirstVisitOfARunPostsTheChangedRowsOnceAndTheServerKeepsThem) {
  // Marks the rebuild from PP data as already done, so the play counts made below are the ones
  // that get posted.
  PlayerDataStore::SetStatisticsFromPPInfo(1);
  // The total is 250 + 90 + 300 = 640 and includes the mod. The best song is that mod, which
  // isBuiltInSong refuses, so only the total and the favourite go out.
  PlayerPPSystem::SaveAllSongPP({{{"tutorial", 250}, {"week1_dawn", 90}, {"mod-echo", 300}}});
  for (const char* song : {"week1_dawn", "tutorial", "week1_dawn"})
    PlayerInfoController::CountTimePlaySong(song);

  PlayerInfoController* controller = PlayerInfoController::Instance();
  controller->CheckAndUpdatePlayerInfoCloud();
  // Each row is answered on its own and its local mark is set on success, so both marks are
  // awaited before the posts are counted.
  ASSERT_TRUE(WaitFor([&] { return PlayerDataStore::GetFavoriteSongsCloud() == "week1_dawn"; }));
  ASSERT_TRUE(WaitFor([&] { return PlayerDataStore::GetTotalPPAllTimeCloud() == 640; }));
  EXPECT_EQ(Posts(), 2u) << "the best song is a mod the server does not know: not sent";
  EXPECT_EQ(PlayerDataStore::GetMaxPPOfSongCloud(), 0);
  EXPECT_EQ(Rows(), (std::map<std::string, int64_t>{{"TotalPP_", 640}, {"FavoriteSong_week1_dawn", 2}}));

  // The total drops to 390, below its mark of 640, while the best song is now tutorial with 300
  // against a mark still at 0. Only the best song is therefore due.
  PlayerPPSystem::SaveAllSongPP({{{"tutorial", 300}, {"week1_dawn", 90}}});
  controller->CheckAndUpdatePlayerInfoCloud();
  // There is no event to wait for when nothing should be sent; the ten steps give an unwanted
  // request time to show up.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(Posts(), 2u) << "a second visit in the run sends nothing";

  // The once-per-run state goes with the controller, and Instance() makes a fresh one that checks
  // the stored marks again.
  engine::DestroyImmediate(controller->GetGameObject());
  PlayerInfoController::Instance()->CheckAndUpdatePlayerInfoCloud();
  ASSERT_TRUE(WaitFor([&] { return PlayerDataStore::GetMaxPPOfSongCloud() == 300; }));
  EXPECT_EQ(Rows()["MaxPPOfSong_tutorial"], 300);
  EXPECT_EQ(Posts(), 3u) << "the next run sends the best song; the total fell and is not sent";
}

TEST_F(PlayerInfoCloudTest, AnUploadedAvatarIsDownloadedOnceAndThenReadFromItsCopy) {
  // The uneven size of 8 by 5 lets the width check below recognise this picture.
  const std::vector<uint8_t> jpeg = engine::EncodeJpeg(engine::Image(8, 5)).Value();
  std::optional<std::string> avatarId;
  ApplicationClient::Instance()->PlayerInfoClient().UploadAvatar(
      jpeg, [&](const UploadAvatarResponse& answer) { avatarId = answer.avatarId; });
  ASSERT_TRUE(WaitFor([&] { return avatarId.has_value(); }));

  std::vector<engine::Sprite*> delivered;
  // The first round downloads the picture and the second reads the stored copy. Both deliver after
  // the call has returned, so a caller cannot count on having the sprite straight away.
  for (int request = 1; request <= 2; ++request) {
    SCOPED_TRACE(request);
    PlayerInfoController::Instance()->GetAvatarIcon(
        *avatarId, [&](engine::Sprite* sprite) { delivered.push_back(sprite); }, [] { FAIL(); });
    EXPECT_EQ(delivered.size(), static_cast<size_t>(request - 1)) << "a custom avatar comes later";
    ASSERT_TRUE(WaitFor([&] { return delivered.size() == static_cast<size_t>(request); }));
    ASSERT_TRUE(delivered.back());
    EXPECT_EQ(delivered.back()->GetTexture()->Width(), 8);
    EXPECT_EQ(AvatarRequests(), 1u);
  }
  const std::optional<std::string> copy = PlayerInfoController::MakeCustomAvatarPath(*avatarId);
  ASSERT_TRUE(copy);
  // The copy is byte for byte the uploaded JPEG, so the picture is stored as received and not
  // encoded again.
  EXPECT_EQ(engine::Files::ReadAllBytes(*copy).Value(), jpeg);

  bool failed = false;
  PlayerInfoController::Instance()->GetAvatarIcon(
      "customNeverUploaded", [](engine::Sprite*) { FAIL(); }, [&] { failed = true; });
  ASSERT_TRUE(WaitFor([&] { return failed; }));
  EXPECT_FALSE(engine::Files::Exists(*PlayerInfoController::MakeCustomAvatarPath("customNeverUploaded")))
      << "a missing picture keeps nothing";
}

}  // namespace
}  // namespace tapline

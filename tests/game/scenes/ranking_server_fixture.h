#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/net/leaderboards/leaderboard_client.h"
#include "game/storage/storage_registry.h"
#include "game/ui/ranking/song_leaderboard_controller.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/net/server_client_fixture.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {

// The menus driven by taps against the reference server (a child process on a fresh database), the player
// named "Mira" on a device of a fixed id.
class RankingServerTest : public MenuTapTest {
 protected:
  static constexpr const char* kDevice = "device-mira";

  RankingServerTest() : server_(server_folder_.Path()) {
    device_->uniqueId = kDevice;
    engine::Services::SetDevice(device_);
  }
  void SetUp() override { ASSERT_TRUE(server_.Started()) << server_.Error(); }

  static IPlayerSelectionStorage& Players() { return StorageRegistry::Instance().PlayerSelections(); }
  // The game started on `server` as a start does: preferences read back, its settings, its remote values.
  ::testing::AssertionResult Connect(const ReferenceServer& server) {
    deployment_.reset();
    ::testing::AssertionResult started = StartWithDeployment(server.SettingsFile(), deployment_);
    Players().SetPlayerName("Mira");
    // The seed turns the prize wheel on; this player has met it, so a won song's tickets do not open it
    // over the mode select (its own road test does that).
    PlayerDataStore::SetGachaShown("prize-wheel", 1);
    return started;
  }
  bool WaitFor(const std::function<bool()>& done) { return engine::testing::StepUntil(*world_, done); }
  // Runs one client call to its answer on a host of the current scene.
  template <class Response, class Call>
  std::optional<Response> Ask(Call call) {
    auto* host = engine::GameObject::Create("AskHost")->AddComponent<RoutineHost>();
    LeaderboardClient client(engine::Ref<engine::Component>(host), DeploymentSettings::Current());
    std::optional<Response> got;
    bool failed = false;
    call(
        client, [&](const Response& r) { got = r; }, [&] { failed = true; });
    EXPECT_TRUE(WaitFor([&] { return got.has_value() || failed; }));
    engine::Destroy(host->GetGameObject());
    return got;
  }
  // A score of another player on a song's free-play board, posted as that player's game would.
  void SeedScore(const std::string& songId, const std::string& device, const std::string& name, int score) {
    device_->uniqueId = device;
    Players().SetPlayerName(name);
    EXPECT_TRUE((Ask<PostSongScoreResponse>([&](LeaderboardClient& client, auto done, auto fail) {
      client.PostSongScore(PostSongScoreRequest(songId, GameMode::FreePlay, static_cast<float>(score)), done,
                           fail);
    }))) << device;
    device_->uniqueId = kDevice;
    Players().SetPlayerName("Mira");
  }
  // Free play tapped open and, on the row of its first song of a week (`songId`), the board button: the
  // song leaderboard panel.
  SongLeaderboardController* OpenSongBoard(const std::string& songId) {
    const FreePlayController* freePlay = TapIntoFreePlay();
    SongUI* cell = freePlay ? FirstWeekSongRow(*freePlay) : nullptr;
    if (!cell) return nullptr;
    EXPECT_EQ(cell->songID, songId);
    // The row may stand half under the list's foot, over the bottom banner.
    EXPECT_TRUE(engine::testing::ScrollIntoView(*world_, *cell->GetGameObject(),
                                                *freePlay->listSongController->scroller->GetGameObject()));
    EXPECT_TRUE(engine::testing::Tap(*world_, *cell->GetGameObject(), "UnlockGroup/BtnSongLeaderboard"));
    return engine::FindObjectOfType<SongLeaderboardController>();
  }

  // Free play's first song of a week, tapped and played from the keyboard to its result; its id. `atFreePlay`
  // runs with the song's id before the tap.
  std::string PlayFirstSongToItsResult(const std::function<void(const std::string&)>& atFreePlay = {}) {
    const FreePlayController* freePlay = TapIntoFreePlay();
    if (!freePlay) return {};
    const SongUI* cell = FirstWeekSongRow(*freePlay);
    if (!cell) return {};
    const std::string songId = cell->songID;
    if (atFreePlay) atFreePlay(songId);
    EXPECT_TRUE(engine::testing::Tap(*world_, *cell->GetGameObject(), "UnlockGroup/BtnPlay"));
    EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
    GameController* game = GameController::THIS.Get();
    if (!game) return {};
    EXPECT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
    if (beforePlay_) beforePlay_();
    PlayByKeysToTheResult(*game);
    if (::testing::Test::HasFatalFailure()) return {};
    StepUntilOverlayGone();
    Step(80, 0.1);
    return songId;
  }

  engine::testing::TempFolder server_folder_;
  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  // Runs once the song plays, before its first key.
  std::function<void()> beforePlay_;
  // The seeded house banners' fullscreen and update overlays would cover Home; their own tests show them.
  ConfigOverride<int> houseBanners_{GameConfig::IS_SHOW_MY_ADS_POPUP, 0};
};

}  // namespace tapline::testing

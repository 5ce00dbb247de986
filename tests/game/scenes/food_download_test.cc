// A disk dealt a song outside the build: its stage comes from the game server (the reference server on a
// local port). The download shows its progress on the loading overlay and the excerpt then plays from the
// bundle's own music; a stage that cannot be had says so and leaves the table to pick again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/net/network_system.h"
#include "engine/render/renderer.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/downloads/song_bundle_fixture.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/food_table_fixture.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {
namespace {

constexpr const char* kSongId = "amber_kettle";
constexpr const char* kSongName = "Amber Kettle";

class FoodDownloadTest : public FoodTableTest {
 protected:
  FoodDownloadTest() : server_(data_.Path() / "server") {}
  ~FoodDownloadTest() override { engine::AssetBundle::UnloadAll(false); }

  // A song of the server, its bundle at `file` of the server's files for every difficulty.
  Song Remote(const std::string& id, const std::string& name, const std::string& file) const {
    Song song;
    song.id = id;
    song.songName = name;
    song.weekId = "free";
    song.isIncludeInBuild = false;
    song.bundleFileSize = 1.4f;
    for (SongUrl& url : song.songUrlCollection().SongUrls()) url.assetUrl = server_.Url("/files/" + file);
    return song;
  }

  // Steps until `done`, keeping each new text the loading overlay shows. The transfer and the bundle's
  // opening run on workers in real time, so the wait is bounded in real time, frames paced a little.
  template <class F>
  bool StepRecordingOverlay(F done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      Step();
      if (SceneLoading* loading = SceneLoading::Existing(); loading && loading->loadingText) {
        const std::string text = loading->loadingText->Text();
        if (!text.empty() && (overlay_.empty() || overlay_.back() != text)) overlay_.push_back(text);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  ReferenceServer server_;
  std::vector<std::string> overlay_;
};

TEST_F(FoodDownloadTest, TheStageIsFetchedWithItsProgressShownAndTheExcerptPlaysFromTheBundle) {
  ASSERT_TRUE(server_.Started()) << server_.Error();
  server_.PutFile("amber_kettle.bundle", FreeStageSongBundle(kSongId));
  FoodGameController* table = TapIntoFoodTable();
  ASSERT_NE(table, nullptr);
  world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_.CertificateFile());
  world_->Service<engine::Renderer>().SetEnabled(false);
  Disk& disk = *table->disks[2];
  // The deal handed this disk the server's song.
  disk.song = Remote(kSongId, kSongName, "amber_kettle.bundle");
  ASSERT_FALSE(disk.song.HasCachedAsset());

  TapDisk(*table, disk);
  EXPECT_TRUE(disk.isOpen());
  ASSERT_TRUE(StepRecordingOverlay([&] { return table->isPlaying(); })) << "the excerpt starts";
  const auto downloading = std::find_if(overlay_.begin(), overlay_.end(), [](const std::string& text) {
    return text.rfind(std::string("Downloading map ") + kSongName + "...", 0) == 0;
  });
  EXPECT_NE(downloading, overlay_.end()) << "the download's progress is shown";
  EXPECT_TRUE(disk.song.HasCachedAsset()) << "kept for the next time";
  ASSERT_TRUE(table->mapData && table->mapData->musicInst);
  EXPECT_NEAR(table->mapData->musicInst->Length(), 8.0f, 0.01f) << "the bundle's music";
  ASSERT_NE(table->mapData->opPlayer.Get(), nullptr) << "the bundle's opponent at the disk";

  KeyboardPlayer player(
      *table, [this] { Step(); }, 1.0 / 60.0);
  player.Play(60 * 20);
  player.Forget();
  ASSERT_TRUE(StepUntil([&] { return disk.hasFood(); }, 60 * 5)) << "the excerpt ends on the disk's food";
  EXPECT_EQ(table->missCount, 0);
  EXPECT_EQ(table->currentDisk.Get(), nullptr);
}

TEST_F(FoodDownloadTest, AStageThatCannotBeHadSaysSoAndLeavesTheTableToPickAgain) {
  ASSERT_TRUE(server_.Started()) << server_.Error();
  FoodGameController* table = TapIntoFoodTable();
  ASSERT_NE(table, nullptr);
  world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_.CertificateFile());
  world_->Service<engine::Renderer>().SetEnabled(false);
  Disk& missing = *table->disks[0];
  missing.song = Remote("ghost_reel", "Ghost Reel", "ghost_reel.bundle");  // the server has no such file

  TapDisk(*table, missing);
  CommonPopup* popup = CommonPopup::ins();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(StepRecordingOverlay([&] { return popup->container->ActiveInHierarchy(); }))
      << "the failure is told";
  const std::string told = popup->messageText->Text();
  EXPECT_NE(told.find("Download song fail"), std::string::npos) << told;
  EXPECT_NE(told.find("ghost_reel"), std::string::npos) << "the song named to support";
  EXPECT_FALSE(missing.isOpen()) << "its lid back on";
  EXPECT_TRUE(missing.canOpen());
  EXPECT_EQ(table->currentDisk.Get(), nullptr);
  EXPECT_TRUE(
      StepUntil([] { return !SceneLoading::Existing() || !SceneLoading::Existing()->IsShowing(); }, 60 * 2))
      << "no overlay left";

  // OK closes the popup and keeps the table (the popup laid out as it is drawn).
  world_->Service<engine::Renderer>().SetEnabled(true);
  Step(3);
  ASSERT_TRUE(Tap(popup->button1->GetGameObject()));
  Step(30);
  EXPECT_FALSE(popup->container->ActiveInHierarchy());
  EXPECT_TRUE(missing.canOpen()) << "the tap on OK is the popup's, not the disk's under it";
  EXPECT_EQ(table->currentDisk.Get(), nullptr);
  EXPECT_EQ(GameController::THIS.Get(), table) << "still at the table";
  Disk& next = *table->disks[1];
  TapDisk(*table, next);
  EXPECT_EQ(table->currentDisk.Get(), &next);
  ASSERT_TRUE(StepUntil([&] { return table->isPlaying(); }, 60 * 10)) << "another disk plays";
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::easy);
}

}  // namespace
}  // namespace tapline::testing

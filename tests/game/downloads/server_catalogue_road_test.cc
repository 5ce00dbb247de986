// A song that is not in the build, as the player meets it on a fresh install: the reference server serves
// the catalogue naming it and its stage bundle (stage, music, chart); free play lists it, starting it shows
// the download's progress, and the bot plays it to the results.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/staged_download.h"
#include "engine/platform/screen.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tapline_assets_dir.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/downloads/song_bundle_fixture.h"
#include "tests/game/gameplay/gameplay_scene.h"
#include "tests/game/net/remote/remote_config_fixture.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/support/reference_server.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr const char* kSongId = "copper_lantern";
constexpr const char* kSongName = "Copper Lantern";
constexpr const char* kBundleFile = "copper_lantern.bundle";
constexpr int kPlayerNotes = 10;  // DenseChart(15, …) gives every third note to the opponent

nlohmann::json ReadJson(const std::filesystem::path& file) {
  return nlohmann::json::parse(engine::Files::ReadAllText(file).ValueOr("{}"));
}

// The built-in catalogue with the song outside the build at its head, its NORMAL bundle at `bundleUrl`.
std::string Catalogue(const std::string& bundleUrl) {
  nlohmann::json catalogue = ReadJson(std::filesystem::path(TAPLINE_ASSETS_DIR) / "SongData.json");
  const nlohmann::json song = {
      {"id", kSongId},
      {"songName", kSongName},
      {"singer", "Vell Oakes"},
      {"weekId", "free"},
      {"isFreePlayOnly", true},
      {"isIncludeInBuild", false},
      {"hasVocal", false},
      {"gameType", "VANTOR"},
      {"unlockType", "ALL"},
      {"bpm", 120},
      {"bundleFileSize", 1.4},
      {"createdDate", "2026-12-01"},
      {"opCharacterIcon", {{"asset", "Sprites/Icons/Lumi"}}},
      {"songUrlCollection", {{"songUrls", {{{"difficultMode", "normal"}, {"assetUrl", bundleUrl}}}}}}};
  catalogue["listSong"].insert(catalogue["listSong"].begin(), song);
  const std::vector<uint8_t> bundle = CatalogueBundle(catalogue.dump());
  return {bundle.begin(), bundle.end()};
}

class ServerCatalogueRoadTest : public SceneSwitchTest {
 protected:
  ServerCatalogueRoadTest() : server_(engine::DataFolder::Path() / "server") {
    engine::Screen::SetResolution(180, 320);
    engine::AudioClip::RegisterResourceLoader();  // as the app does
    FreePlayController::listSelections().clear();
  }

  // The texts the loading overlay shows, each once, while stepping until `done` or the frames run out.
  template <class F>
  bool StepRecordingOverlay(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
      if (SceneLoading* loading = SceneLoading::Existing(); loading && loading->loadingText) {
        const std::string text = loading->loadingText->Text();
        if (!text.empty() && (overlay_.empty() || overlay_.back() != text)) overlay_.push_back(text);
      }
    }
    return done();
  }

  static std::filesystem::path Cached() { return engine::DataFolder::Path() / "bundles" / kSongId; }

  GameConfigSnapshot config_;
  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
  std::vector<std::string> overlay_;
};

TEST_F(ServerCatalogueRoadTest, AFreshInstallListsTheServedSongDownloadsItAndTheBotPlaysItToTheResults) {
  ASSERT_TRUE(server_.Started()) << server_.Error();
  server_.PutFile(kBundleFile, FreeStageSongBundle(kSongId));
  server_.PutFile("songdata.bundle", Catalogue(server_.Url(std::string("/files/") + kBundleFile)));
  server_.SetRemoteValue("SONGDTURL", server_.Url("/files/songdata.bundle"));
  ASSERT_TRUE(StartWithDeployment(server_.SettingsFile(), deployment_));
  Open(SceneController::SCENE_HOME);

  // Home takes the served catalogue once the remote configuration is in.
  ASSERT_TRUE(StepUntil(
      [] {
        const SongDataLoaderController* loader = SongDataLoaderController::ins.Get();
        return loader && loader->isDownloadedSongData && LevelController::ins &&
               !LevelController::ins->listSong.empty() &&
               LevelController::ins->listSong.front()->id == kSongId;
      },
      20))
      << "the served catalogue is in use";
  ASSERT_NO_FATAL_FAILURE(LeaveHomeForModeSelect());
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnFreePlay"));
  Step(3);

  // Free play's first row is the served song, not yet on the device.
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  auto* row = static_cast<SongUI*>(freePlay->listSongController->scroller->CellAtDataIndex(0));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->songID, kSongId);
  EXPECT_FALSE(std::filesystem::exists(Cached()));

  // Its options: bot play, then play.
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "BtnSongOption"));
  SongOptionPopup* popup = SongOptionPopup::ins.Get();
  ASSERT_NE(popup, nullptr);
  engine::Transform* box = popup->container->GetTransform()->Find("Box");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, *box->GetGameObject(), "BtnBotPlay"));
  ASSERT_TRUE(engine::testing::Tap(*world_, *box->GetGameObject(), "BtnPlay"));

  // The game scene fetches the stage with its progress on the overlay, and the stage brings its music.
  ASSERT_TRUE(StepRecordingOverlay(
      [] {
        const GameController* game = GameController::THIS.Get();
        return game && game->isPlaying();
      },
      60 * 30))
      << "the song starts";
  const auto downloading = std::find_if(overlay_.begin(), overlay_.end(), [](const std::string& text) {
    return text.rfind(std::string("Downloading map ") + kSongName + "...", 0) == 0;
  });
  EXPECT_NE(downloading, overlay_.end()) << "the download's progress is shown";
  EXPECT_TRUE(std::filesystem::exists(Cached()));
  EXPECT_FALSE(std::filesystem::exists(engine::DownloadHandlerStagedFile::StagingPath(Cached())));
  const Song song = *LevelController::ins->GetCurrentSong();
  EXPECT_EQ(song.id, kSongId);
  EXPECT_FALSE(StorageRegistry::Instance().DownloadTimes().IsExpired(song.AssetUrl(), 1)) << "stamped";
  GameController* game = GameController::THIS.Get();
  ASSERT_TRUE(game->mapData && game->mapData->musicInst);
  EXPECT_NEAR(game->mapData->musicInst->Length(), 8.0f, 0.01f) << "the bundle's music";

  // The bot hits every note of the player's and the song ends in the results.
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 30), 0);
  const DataTransaction& result = *DataTransaction::Instance();
  EXPECT_EQ(result.TotalNote(), kPlayerNotes);
  EXPECT_EQ(result.missCount, 0);
}

}  // namespace
}  // namespace tapline::testing

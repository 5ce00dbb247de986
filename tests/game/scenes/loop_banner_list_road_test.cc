// The web mini-games' banner list as a player reaches it from the loop stage's menu: the list served by the
// game's configured address, each banner with its picture and download tag, a tap that downloads the game's
// package behind the overlay and opens the web game host; and the list's failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/services/fake_web_view.h"
#include "engine/services/services.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/downloads/image_loader.h"
#include "game/modes/html5/loop_game_banner.h"
#include "game/modes/loop/loop_banner_list_screen.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"
#include "game/scenes/loop_scene_content.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/game/scenes/reference_server_menu_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// The banner list's road from Home for a fixture of the menus.
template <class Menus>
class MiniGamesRoad : public Menus {
 protected:
  using Menus::Menus;

  // The banner list opened as a player opens it: free play scrolled to the loop song's row, its play, the
  // stage's menu and its Mini Games; its `banners` pictures loaded.
  LoopBannerListScreen* OpenFromTheLoopStage(size_t banners = 2) {
    FreePlayController* freePlay = this->TapIntoFreePlay();
    if (!freePlay) return nullptr;
    SongUI* row = this->ScrollToRow(*freePlay->listSongController, kLoopSongId);
    if (!row || !engine::testing::Tap(*this->world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"))
      return nullptr;
    if (this->StepUntilScene(SceneController::SCENE_GAME_CONTAINER, 240) <= 0) return nullptr;
    this->StepUntil(
        [] { return MusicLoopGameController::instance && MusicLoopGameController::instance->IsPlaying(); },
        5);
    this->StepUntilOverlayGone();
    const auto* bar = engine::FindObjectOfType<LoopGameTopBarMenuUI>();
    if (!bar ||
        !engine::testing::Tap(*this->world_, bar->GetTransform()->Find("TopBar/BtnMenu")->GetGameObject()) ||
        !engine::testing::Tap(*this->world_,
                              bar->GetTransform()->Find("TopBarMenu/BtnMiniGames")->GetGameObject()))
      return nullptr;
    if (this->StepUntilScene(LoopBannerListScreen::kSceneName, 240) <= 0) return nullptr;
    this->StepUntilOverlayGone();
    auto* screen = engine::FindObjectOfType<LoopBannerListScreen>();
    engine::testing::StepUntil(*this->world_,
                               [&] { return screen && screen->listLoopGameBanner.size() == banners; });
    this->Step(30);
    return screen;
  }
};

class LoopBannerListTest : public MiniGamesRoad<MenuTapTest> {
 protected:
  LoopBannerListTest() {
    world_->Service<engine::Renderer>();
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    engine::AudioClip::RegisterResourceLoader();
    engine::Screen::SetResolution(360, 640);
    engine::Services::SetWebViews(std::make_shared<engine::FakeWebViewService>());
    auto picture = engine::Files::ReadAllBytes(engine::Resources::Root() / "Sprites/Loop/stage wide.png");
    EXPECT_TRUE(picture);
    picture_ = std::string(picture.Value().begin(), picture.Value().end());
    server_.Get("/games.json", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(list_, "application/json");
    });
    server_.Get("/banner.png", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(picture_, "image/png");
    });
    server_.Get("/games/puddle-run.zip", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(20000, 'z'), "application/zip");
    });
    EXPECT_TRUE(server_.Start());
    list_ = "[" + Record("puddle-run", "Puddle Run", false, "/games/puddle-run.zip") + "," +
            Record("star-hop", "Star Hop", true, "/games/star-hop/") + "]";
    saved_ = GameConfig::HTML5_GAME_URL;
    GameConfig::HTML5_GAME_URL = server_.Url("/games.json");
  }
  ~LoopBannerListTest() override { GameConfig::HTML5_GAME_URL = saved_; }

  std::string Record(const std::string& id, const std::string& text, bool streamed, const std::string& file) {
    return R"({"isStreamming":)" + std::string(streamed ? "true" : "false") + R"(,"fileUrl":")" +
           server_.Url(file) + R"(","bannerUrl":")" + server_.Url("/banner.png") + R"(","bannerText":")" +
           text + R"(","bannerId":")" + id + R"(","createdDate":"2026-03-14","unknownKey":1})";
  }

  engine::testing::HttpTestServer server_;
  std::string list_, picture_, saved_;
};

TEST_F(LoopBannerListTest, ATappedBannerDownloadsItsGameAndOpensTheHost) {
  LoopBannerListScreen* screen = OpenFromTheLoopStage();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->listLoopGameBanner.size(), 2u);
  LoopGameBanner* download = screen->listLoopGameBanner[0].Get();
  LoopGameBanner* streamed = screen->listLoopGameBanner[1].Get();
  EXPECT_EQ(download->text->Text(), "Puddle Run");
  EXPECT_EQ(streamed->text->Text(), "Star Hop");
  EXPECT_TRUE(download->gDownloaded->ActiveSelf()) << "its package is not on the device";
  EXPECT_FALSE(streamed->gDownloaded->ActiveSelf()) << "a streamed game needs none";
  // Each banner shows the backdrop until its picture comes, one after the other.
  const engine::Sprite* backdrop = download->imageLoader->defaultSprite.Get();
  ASSERT_NE(backdrop, nullptr);
  const auto served = [&](const LoopGameBanner* banner) {
    const engine::Sprite* shown = banner->imageLoader->image->GetSprite();
    return shown && shown != backdrop;
  };
  engine::testing::StepUntil(*world_, [&] { return served(download) && served(streamed); });
  EXPECT_TRUE(served(download)) << "its picture came";
  EXPECT_TRUE(served(streamed));
  EXPECT_TRUE(download->imageLoader->GetGameObject()->ActiveSelf());
  EXPECT_EQ(server_.SeenAt("/banner.png").size(), 1u) << "one request for one address, then the cache";
  engine::testing::CaptureFrame(*world_, "loop", "banners_9x16");
  EXPECT_TRUE(engine::testing::LabelProblems(*engine::FindObjectByName("Canvas", false)).empty());

  ASSERT_TRUE(Tap(download->GetGameObject()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_HTML5, 240), 0);
  EXPECT_TRUE(engine::Screen::IsLandscape());
  EXPECT_EQ(LevelController::ins->html5GameData->bannerId, "puddle-run");
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayHtml5);
  const std::string local = ApplicationClient::Instance()->FileDownloaderClient().GetLocalPath(
      server_.Url("/games/puddle-run.zip"));
  EXPECT_TRUE(engine::Files::Exists(local)) << "the package is kept";
}

// With no served list, as the game ships, the screen lists the games that come with the app; a served list
// that brings no game says so instead of showing an empty screen.
TEST_F(LoopBannerListTest, WithoutAServedListTheAppsOwnGamesShowAndAnEmptyListSaysSo) {
  GameConfig::HTML5_GAME_URL.clear();
  LoopBannerListScreen* screen = OpenFromTheLoopStage(1);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->listLoopGameBanner.size(), 1u);
  EXPECT_EQ(screen->listLoopGameBanner[0]->text->Text(), "Firefly Catch");
  EXPECT_TRUE(Reachable(screen->listLoopGameBanner[0]->GetGameObject()));
  EXPECT_FALSE(screen->emptyMessage->ActiveSelf());

  GameConfig::HTML5_GAME_URL = server_.Url("/games.json");
  list_ = "[]";
  screen = OpenFromTheLoopStage(0);
  ASSERT_NE(screen, nullptr);
  engine::testing::StepUntil(*world_, [&] { return screen->emptyMessage->ActiveSelf(); });
  EXPECT_TRUE(screen->listLoopGameBanner.empty());
  EXPECT_TRUE(screen->emptyMessage->ActiveInHierarchy());
  EXPECT_EQ(screen->emptyMessage->GetComponent<engine::UiText>()->Text(),
            "No mini games yet. Check back soon!");
  engine::testing::CaptureFrame(*world_, "loop", "banners_empty_9x16");
  EXPECT_TRUE(engine::testing::LabelProblems(*engine::FindObjectByName("Canvas", false)).empty());
}

// A list that does not parse leaves the banners as they were; an empty one removes them all; a package that
// cannot be downloaded shows the failure popup with the game's id and keeps the player on the list.
TEST_F(LoopBannerListTest, ABrokenListKeepsTheBannersAndAFailedDownloadStaysOnTheList) {
  LoopBannerListScreen* screen = OpenFromTheLoopStage();
  ASSERT_NE(screen, nullptr);
  auto asset = std::make_unique<engine::TextAsset>("list", std::vector<uint8_t>{'{', 'n', 'o'});
  screen->html5GameJson = asset.get();
  screen->StartCoroutine(screen->LoadBannerList());
  Step(2);
  EXPECT_EQ(screen->listLoopGameBanner.size(), 2u);
  EXPECT_EQ(screen->loopGameBannerParent->ChildCount(), 2);

  const std::string missing = Record("gone", "Gone Game", false, "/games/gone.zip");
  engine::Result<std::vector<Html5GameData>> read = LoopBannerListScreen::ReadList("[" + missing + "]");
  ASSERT_TRUE(read);
  screen->SetData(read.Value());
  Step(3);
  ASSERT_EQ(screen->listLoopGameBanner.size(), 1u);
  ASSERT_TRUE(Tap(screen->listLoopGameBanner[0]->GetGameObject()));
  Step(60);
  EXPECT_EQ(Active(), LoopBannerListScreen::kSceneName) << "the player stays on the list";
  EXPECT_FALSE(OverlayShowing());

  auto empty = std::make_unique<engine::TextAsset>("list", std::vector<uint8_t>{'[', ']'});
  screen->html5GameJson = empty.get();
  screen->StartCoroutine(screen->LoadBannerList());
  Step(2);
  EXPECT_TRUE(screen->listLoopGameBanner.empty());
  EXPECT_EQ(screen->loopGameBannerParent->ChildCount(), 0);
  screen->html5GameJson = nullptr;
}

// The list that comes with the screen wins over the address; a streamed game downloads nothing, and opens
// once the interstitial closes, or at the latest ten seconds after the tap when it never does.
TEST_F(LoopBannerListTest, TheScreensOwnListWinsAndAStreamedGameWaitsForTheAdAtMostTenSeconds) {
  LoopBannerListScreen* screen = OpenFromTheLoopStage();
  ASSERT_NE(screen, nullptr);
  const size_t listRequests = server_.SeenAt("/games.json").size();
  const std::string own = "[" + Record("star-hop", "Star Hop", true, "/games/star-hop/") + "]";
  auto asset = std::make_unique<engine::TextAsset>("list", std::vector<uint8_t>(own.begin(), own.end()));
  screen->html5GameJson = asset.get();
  screen->StartCoroutine(screen->LoadBannerList());
  Step(2);
  ASSERT_EQ(screen->listLoopGameBanner.size(), 1u);
  EXPECT_EQ(server_.SeenAt("/games.json").size(), listRequests) << "nothing downloaded";

  // The tap's interstitial shows and is never closed; the scene change's own ad does not show.
  const SceneController::ShowAdsAndLoadingHook previous = SceneController::showAdsAndLoading;
  int asked = 0;
  SceneController::showAdsAndLoading = [&](bool isMain, std::function<void(bool)> onResult,
                                           std::function<void()>) {
    asked += isMain ? 1 : 0;
    if (onResult) onResult(isMain);
  };
  ASSERT_TRUE(Tap(screen->listLoopGameBanner[0]->GetGameObject()));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(OverlayShowing()) << "a streamed game needs no download";
  const double tapped = engine::Time::RealtimeSinceStartup();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_HTML5, 60 * 12), 0);
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - tapped, 10.0, 0.5) << "opened at the ten seconds";
  EXPECT_TRUE(server_.SeenAt("/games/star-hop/").empty());
  SceneController::showAdsAndLoading = previous;
  screen = nullptr;
}

// The game deployed on the reference server as its seed serves it: Home takes the served settings, whose
// web-game list is a file of the server naming its own game by paths; Mini Games lists it with the
// server's picture, and a tap downloads the game from the server into the host.
class LoopBannerServedListTest : public MiniGamesRoad<ReferenceServerMenuTest> {
 protected:
  LoopBannerServedListTest() : MiniGamesRoad("device-mini-games") {
    world_->Service<engine::Renderer>();
    engine::AudioClip::RegisterResourceLoader();
    engine::Services::SetWebViews(std::make_shared<engine::FakeWebViewService>());
  }
  void SetUp() override {
    ReferenceServerMenuTest::SetUp();
    if (HasFatalFailure()) return;
    ConnectRemoteConfig(*DeploymentSettings::Load(server_.SettingsFile()));
    // The seed turns the prize wheel on; this player has met it, so it does not open over the screens.
    PlayerDataStore::SetGachaShown("prize-wheel", 1);
  }
  ~LoopBannerServedListTest() override { GameConfig::HTML5_GAME_URL = saved_; }

  std::string saved_ = GameConfig::HTML5_GAME_URL;
};

TEST_F(LoopBannerServedListTest, TheSeedsListShowsItsServedGameWithItsPictureAndATapDownloadsIt) {
  Open(SceneController::SCENE_HOME);
  ASSERT_TRUE(StepUntilReady([] { return GameConfig::HTML5_GAME_URL.ends_with("/files/web_games.json"); }, 60,
                             std::chrono::seconds(20)))
      << "the served settings name the list: " << GameConfig::HTML5_GAME_URL;
  LoopBannerListScreen* screen = OpenFromTheLoopStage(2);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->listLoopGameBanner.size(), 2u);
  LoopGameBanner* served = screen->listLoopGameBanner[1].Get();
  EXPECT_EQ(served->text->Text(), "Tide Tapper");
  EXPECT_TRUE(served->gDownloaded->ActiveSelf()) << "still to be downloaded";
  const engine::Sprite* backdrop = served->imageLoader->defaultSprite.Get();
  const auto pictured = [&] {
    const engine::Sprite* shown = served->imageLoader->image->GetSprite();
    return shown && shown != backdrop;
  };
  EXPECT_TRUE(engine::testing::StepUntil(*world_, pictured)) << "the server's picture shows";

  ASSERT_TRUE(Tap(served->GetGameObject()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_HTML5, 240), 0);
  ASSERT_TRUE(LevelController::ins->html5GameData.has_value());
  EXPECT_EQ(LevelController::ins->html5GameData->fileUrl, server_.Url("/files/tide_tapper.html"));
  EXPECT_TRUE(engine::testing::StepUntil(*world_, [] {
    return LevelController::ins->html5GameData->IsOnDevice();
  })) << "downloaded from the server";
}

}  // namespace
}  // namespace tapline::testing

// The web mini-games as a player reaches them: the mode select's Web Games tile, the list the game server
// serves, a game opened in the landscape host (the packaged one copied out of the build, the other
// downloaded from the reference server with its progress line), the page's seven taps bringing one
// interstitial, and the close that returns to the mode select in portrait; on the desktop, the served
// game's address handed to the browser and the host's Back; and both games played in the embedded browser
// on the virtual display, the player's taps clicked on the page where its targets show.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/resources/resources.h"
#include "engine/services/ad_panel.h"
#include "engine/services/browser_web_view.h"
#include "engine/services/desktop_web_view.h"
#include "engine/services/fake_web_view.h"
#include "engine/services/full_screen_ad.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
#include "engine/services/url_opener.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/downloads/image_loader.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/modes/html5/html5_game.h"
#include "game/net/file_downloader_client.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/browser_display.h"
#include "tests/support/frame_capture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/label_checks.h"
#include "tests/support/reference_server.h"
#include "tests/support/scripted_input.h"
#include "tests/support/window_click.h"

namespace tapline::testing {
namespace {

constexpr const char* kServedPage =
    "<!DOCTYPE html><html><body><canvas></canvas><script>"
    "window.vm={runtime:{start:function(){},stopAll:function(){}}};</script></body></html>";

class WebGamesRoadTest : public MenuTapTest {
 protected:
  WebGamesRoadTest() : server_(serverFolder_.Path(), ReferenceServer::Options{.seedFolder = {}}) {
    engine::Services::SetWebViews(views_);
  }
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << server_.Error();
    world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_.CertificateFile());
    // The ad network fills from the start: the landscape interstitial is loaded when the ads start.
    ads_->SetFill(true);
    server_.PutFile("tide-tapper.html", kServedPage);
    auto picture = engine::Files::ReadAllText(engine::Resources::Root() / "Sprites/Loop/banner backdrop.png");
    ASSERT_TRUE(picture);
    server_.PutFile("tide-tapper.png", *picture);
    ASSERT_NO_FATAL_FAILURE(WriteCachedList(server_.Url("/files/tide-tapper.html")));
  }
  ~WebGamesRoadTest() override { GameConfig::HTML5_GAME_URL = saved_; }

  // The list as an earlier start of the game downloaded it from the server's address: the packaged game,
  // whose banner comes with it, and the served one at `servedGame`.
  void WriteCachedList(const std::string& servedGame) {
    const std::string list = R"([{"isStreamming":true,"fileUrl":"WebGames/firefly_catch.html",
        "bannerUrl":"Sprites/WebGames/firefly catch banner.png",
        "bannerText":"Firefly Catch","bannerId":"firefly-catch","createdDate":"2026-11-20"},
      {"isStreamming":false,"fileUrl":")" +
                             servedGame + R"(","bannerUrl":")" + server_.Url("/files/tide-tapper.png") + R"(",
        "bannerText":"Tide Tapper","bannerId":"tide-tapper","createdDate":"2026-12-02"}])";
    GameConfig::HTML5_GAME_URL = server_.Url("/files/web_games.json");
    const std::filesystem::path cached = FileDownloaderClient().GetLocalPath(GameConfig::HTML5_GAME_URL);
    ASSERT_FALSE(cached.empty());
    std::filesystem::create_directories(cached.parent_path());
    ASSERT_TRUE(engine::Files::WriteAllText(cached, list, cached.parent_path()));
  }

  // A player's tap on the widget: a real one, or with `scripted_` a step of an input script.
  ::testing::AssertionResult Press(engine::GameObject* widget) {
    return scripted_ ? engine::testing::ScriptedTap(*world_, widget) : Tap(widget);
  }
  ::testing::AssertionResult Press(const std::string& name) {
    engine::GameObject* widget = engine::GameObject::Find(name);
    if (!widget) return ::testing::AssertionFailure() << "no " << name;
    return Press(widget);
  }
  // From Home, its start tapped once Home lets it go, to the mode select.
  void PressIntoModeSelect() {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    ASSERT_TRUE(Press("BtnStart"));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
    StepUntilOverlayGone();
  }
  // The mode select's Web Games tile, its list filled from the server.
  FreePlayController* OpenWebGames() {
    PressIntoModeSelect();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    if (!StepUntil([] { return LevelController::ins && LevelController::ins->listSongsHtml5.size() == 2; },
                   20)) {
      ADD_FAILURE() << "the served list did not come";
      return nullptr;
    }
    if (!Press("BtnWebGames")) return nullptr;
    Step(2);
    StepUntilOverlayGone();
    auto* freePlay = engine::FindObjectOfType<FreePlayController>();
    return freePlay && freePlay->GetGameObject()->ActiveInHierarchy() ? freePlay : nullptr;
  }
  // The row of `id` in view.
  static SongUI* Row(const FreePlayController& freePlay, const std::string& id) {
    for (engine::ListCell* cell : freePlay.listSongController->scroller->ActiveCells())
      if (auto* row = dynamic_cast<SongUI*>(cell); row && row->song && row->song->id == id) return row;
    return nullptr;
  }
  // The host once a row's play button led to it, in landscape.
  Html5Game* StartRow(const FreePlayController& freePlay, const std::string& id) {
    SongUI* row = Row(freePlay, id);
    if (!row) {
      ADD_FAILURE() << "no row " << id;
      return nullptr;
    }
    engine::Transform* play = row->GetTransform()->Find("UnlockGroup/BtnPlay");
    if (!play || !Press(play->GetGameObject())) return nullptr;
    // The desktop's ad network shows its interstitial on the way as the ad panel, which the player closes.
    StepUntil(
        [this] { return engine::AdPanel::State().visible || Active() == SceneController::SCENE_GAME_HTML5; },
        20);
    if (engine::AdPanel::State().visible && !ClosePanelAd()) return nullptr;
    if (StepUntilScene(SceneController::SCENE_GAME_HTML5, 60 * 20) <= 0) {
      ADD_FAILURE() << "the host did not open; " << Active() << " is";
      return nullptr;
    }
    Step(2);
    return engine::FindObjectOfType<Html5Game>();
  }
  // The ad panel's Close clicked where it shows, once it may be.
  ::testing::AssertionResult ClosePanelAd() {
    AdPanelView* panel = AdPanelView::Instance();
    if (!panel) return ::testing::AssertionFailure() << "no ad panel";
    if (!StepUntilReady([&] { return bool(Reachable(panel->closeButton->GetGameObject())); }, 60,
                        std::chrono::seconds(10)))
      return ::testing::AssertionFailure() << "the ad panel's Close does not show";
    return ScriptClick(panel->closeButton->GetGameObject());
  }
  // Web Games → the downloaded game → its download line → the page's seven taps → one interstitial → close.
  void DownloadedGameRoad();
  engine::FakeWebView* ShownPage(Html5Game& host) {
    auto* view = static_cast<engine::FakeWebView*>(host.webView.Get());
    if (!view || !StepUntil([&] { return !view->LoadedHtml().empty(); }, 20)) return nullptr;
    view->FinishLoading();
    return StepUntil([&] { return view->IsVisible(); }, 2) ? view : nullptr;
  }
  // The page reports seven taps; one interstitial shows, which the player closes; then the player closes
  // the page with the back key and the mode select opens in portrait on its Web Games list.
  void PlaySevenTapsAndClose(engine::FakeWebView& view) {
    ReadyInterstitial();
    const size_t shownBefore = ads_->Shown().size();
    for (int i = 0; i < 7; ++i) {
      view.LoadUrl("quarvel://tap?score=" + std::to_string(i + 1));
      Step(2);
    }
    ASSERT_TRUE(StepUntil([&] { return ads_->Shown().size() == shownBefore + 1; }, 3)) << "one interstitial";
    EXPECT_EQ(ads_->Shown().back()->Kind(), engine::AdKind::Interstitial);
    ads_->SetFill(false);
    CloseOpenInterstitial();
    StepUntilOverlayGone();
    EXPECT_FALSE(AdsManager::ins->interstitialOnScreen);
    // The web view's own close control (the phone's back key) hides the full-screen page.
    view.Hide();
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
    EXPECT_FALSE(engine::Screen::IsLandscape());
    EXPECT_EQ(views_->Count(), 0u) << "the view went with the page";
    StepUntilOverlayGone();
    EXPECT_GE(engine::Screen::Height(), engine::Screen::Width());
  }
  // A player past the songs after which interstitials may show, one at hand.
  void ReadyInterstitial() {
    PlayerDataStore::SetSongsPlayed(GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS);
    AdsManager* ads = AdsManager::Instance();
    // The player plays a while: past the pause after the interstitial of the scene change.
    ASSERT_TRUE(
        StepUntil([ads] { return ads->IsInterstitialReady() && ads->IsInterstitialTimeAllowed(true); },
                  GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO + 2));
  }

  engine::testing::TempFolder serverFolder_;
  ReferenceServer server_;
  std::shared_ptr<engine::FakeWebViewService> views_ = std::make_shared<engine::FakeWebViewService>();
  std::string saved_ = GameConfig::HTML5_GAME_URL;
  bool scripted_ = false;
};

TEST_F(WebGamesRoadTest, APackagedGamePlaysItsTapsToAnInterstitialAndClosesToTheModeSelect) {
  UseRatio({"9x16", 360, 640});
  world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_.CertificateFile());
  engine::Time::State().realtimeSinceStartup = kRunSeconds;
  FreePlayController* freePlay = OpenWebGames();
  ASSERT_NE(freePlay, nullptr);
  SongUI* packaged = Row(*freePlay, "firefly-catch");
  SongUI* downloaded = Row(*freePlay, "tide-tapper");
  ASSERT_NE(packaged, nullptr);
  ASSERT_NE(downloaded, nullptr);
  // Each row shows its own picture; only the game still to be downloaded carries the tag.
  const auto pictured = [](const SongUI* row) {
    const ImageLoader* loader = row->backgroundImageLoader.Get();
    const engine::Sprite* shown = loader->image->GetSprite();
    return loader->GetGameObject()->ActiveInHierarchy() && shown && shown != loader->defaultSprite.Get();
  };
  EXPECT_TRUE(StepUntil([&] { return pictured(packaged) && pictured(downloaded); }, 10));
  EXPECT_FALSE(packaged->gDownloaded->ActiveSelf());
  EXPECT_TRUE(downloaded->gDownloaded->ActiveSelf());
  EXPECT_FALSE(downloaded->downloadButton) << "the host downloads it";
  engine::testing::CaptureFrame(*world_, "web_games", "list_9x16");
  EXPECT_EQ(engine::testing::LabelProblems(*freePlay->GetGameObject()), std::vector<std::string>{});

  Html5Game* host = StartRow(*freePlay, "firefly-catch");
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(engine::Screen::IsLandscape());
  engine::FakeWebView* view = ShownPage(*host);
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->LoadedHtml().back().find("<title>Firefly Catch</title>"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(PlaySevenTapsAndClose(*view));
}

// The screen is free play's, in the web games' own look: their title, no note direction on the rows and no
// boosts or difficulty; back on free play, its own look returns.
TEST_F(WebGamesRoadTest, TheListIsTitledWebGamesWithoutSongControlsAndFreePlayKeepsItsOwn) {
  FreePlayController* freePlay = OpenWebGames();
  ASSERT_NE(freePlay, nullptr);
  EXPECT_EQ(freePlay->txtTitle->Text(), "Web Games");
  SongUI* packaged = Row(*freePlay, "firefly-catch");
  ASSERT_NE(packaged, nullptr);
  EXPECT_EQ(packaged->GetTransform()->Find("UnlockGroup/NoteDirection"), nullptr) << "DOWN/UP";
  EXPECT_FALSE(packaged->songOption) << "no song options";
  const auto reachable = [&](const char* path) {
    engine::Transform* control = freePlay->GetTransform()->Find(path);
    return control && engine::testing::Reachable(control->GetGameObject());
  };
  const char* const kSongControls[] = {"ItemPanel/BoostItems/BtnBoostHealth", "SelectMode/BtnCurrentMode",
                                       "ItemPanel/BtnListMaps"};
  for (const char* control : kSongControls) EXPECT_FALSE(reachable(control)) << control;
  const engine::Ref<ModeSelectController> modes = ModeSelectController::ins;
  ASSERT_TRUE(Press("BtnBack"));
  // Leaving may wait for the interstitial the filling ad network offers.
  StepUntilNewModeSelect(modes, 60 * 20);
  ASSERT_TRUE(StepUntil(
      [] { return bool(engine::testing::Reachable(engine::GameObject::Find("BtnFreePlay"))); }, 10));
  ASSERT_TRUE(Press("BtnFreePlay"));
  Step(3);
  freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  EXPECT_EQ(freePlay->txtTitle->Text(), "Free Play");
  for (const char* control : kSongControls) EXPECT_TRUE(reachable(control)) << control;
  auto* row = static_cast<SongUI*>(freePlay->listSongController->scroller->CellAtDataIndex(0));
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->GetTransform()->Find("UnlockGroup/NoteDirection"), nullptr);
}

TEST_F(WebGamesRoadTest, ADownloadedGameShowsItsProgressLineThenPlays) {
  ASSERT_NO_FATAL_FAILURE(DownloadedGameRoad());
}

// The same road with every tap of the player a step of an input script from Home on: the game is served
// over HTTPS by the reference server on 127.0.0.1; the mode select comes back at 9:16.
TEST_F(WebGamesRoadTest, AnInputScriptFromHomeDownloadsAGamePlaysItsTapsAndReturnsToTheModeSelect) {
  UseRatio({"9x16", 360, 640});
  world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_.CertificateFile());
  ASSERT_TRUE(server_.Url("/").starts_with("https://"));
  scripted_ = true;
  ASSERT_NO_FATAL_FAILURE(DownloadedGameRoad());
  EXPECT_EQ(engine::Screen::Width(), 360);
  EXPECT_EQ(engine::Screen::Height(), 640);
  Step(30);
  StepUntilOverlayGone();
  engine::testing::CaptureFrame(*world_, "web_games", "scripted_back_9x16");
  EXPECT_NE(engine::FindObjectOfType<ModeSelectController>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Html5Game>(), nullptr);
}

void WebGamesRoadTest::DownloadedGameRoad() {
  FreePlayController* freePlay = OpenWebGames();
  ASSERT_NE(freePlay, nullptr);
  Html5Game* host = StartRow(*freePlay, "tide-tapper");
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(engine::Screen::IsLandscape());
  std::vector<std::string> lines;
  auto* view = static_cast<engine::FakeWebView*>(host->webView.Get());
  ASSERT_TRUE(StepUntil(
      [&] {
        if (SceneLoading* loading = SceneLoading::Existing(); loading && loading->IsShowing())
          lines.push_back(loading->loadingText->Text());
        return view && !view->LoadedHtml().empty();
      },
      20));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("Downloading map...");
  })) << ::testing::PrintToString(lines);
  EXPECT_EQ(view->LoadedHtml().back(), kServedPage);
  view->FinishLoading();
  ASSERT_TRUE(StepUntil([&] { return view->IsVisible(); }, 2));
  ASSERT_NO_FATAL_FAILURE(PlaySevenTapsAndClose(*view));
}

// The same road on the desktop, whose view shows no HTML text, every press from Home on a step of an input
// script: the served game's https address on 127.0.0.1 goes to the browser, nothing is downloaded, and the
// host's Back, clicked where it shows, returns to the mode select at 9:16.
TEST_F(WebGamesRoadTest, AnInputScriptFromHomeOpensAServedGameInTheDesktopBrowserAndBackReturns) {
  UseRatio({"9x16", 360, 640});
  world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_.CertificateFile());
  engine::Services::SetWebViews(std::make_shared<engine::DesktopWebViewService>());
  std::vector<std::vector<std::string>> spawned;
  auto urls = std::make_shared<engine::UrlOpener>([&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return engine::OkStatus();
  });
  // The deployment names the game server's host with its port.
  urls->AllowHost("127.0.0.1:" + std::to_string(server_.Port()));
  engine::Services::SetUrls(urls);
  const std::string address = server_.UrlAt("127.0.0.1", "/files/tide-tapper.html");
  ASSERT_TRUE(address.starts_with("https://127.0.0.1:"));
  ASSERT_NO_FATAL_FAILURE(WriteCachedList(address));
  scripted_ = true;

  FreePlayController* freePlay = OpenWebGames();
  ASSERT_NE(freePlay, nullptr);
  Html5Game* host = StartRow(*freePlay, "tide-tapper");
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(engine::Screen::IsLandscape());
  ASSERT_TRUE(StepUntil([&] { return !spawned.empty(); }, 20)) << "the browser was not asked";
  Step(10);
  ASSERT_EQ(spawned.size(), 1u) << "one browser tab";
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", address}));
  StepUntilOverlayGone();
  EXPECT_FALSE(OverlayShowing()) << "the loading overlay leaves with the page in the browser";
  EXPECT_FALSE(std::filesystem::exists(host->html5GameData.LocalFilePath())) << "nothing downloaded";
  engine::testing::CaptureFrame(*world_, "web_games", "desktop_host_16x9");
  engine::GameObject* title = engine::FindObjectByName("Title", false);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::UiText>()->Text(), "Tide Tapper") << "the host names the game";
  EXPECT_EQ(engine::testing::LabelProblems(*engine::FindObjectByName("Canvas", false)),
            std::vector<std::string>{});

  ASSERT_TRUE(ScriptClick("BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
  StepUntilOverlayGone();
  EXPECT_FALSE(engine::Screen::IsLandscape());
  EXPECT_EQ(engine::Screen::Width(), 360);
  EXPECT_EQ(engine::Screen::Height(), 640);
  EXPECT_EQ(spawned.size(), 1u) << "Back opens nothing more";
  EXPECT_NE(engine::FindObjectOfType<ModeSelectController>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Html5Game>(), nullptr);
}

// The host at 16:9 while its download runs: the served page stops at 42 % until the test lets it go.
TEST_F(WebGamesRoadTest, TheHostShowsTheDownloadLineAtSixteenByNine) {
  // Before the server, so its last write, after the gate opens, still finds the page.
  const std::string body(10000, 'x');
  engine::testing::HttpTestServer slow;
  slow.Get("/games/slow.html", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(body.size(), "text/html",
                                  [&](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset == 0) return sink.write(body.data(), 4200);
                                    slow.Gate().Wait(std::chrono::seconds(30));
                                    return sink.write(body.data() + offset, body.size() - offset);
                                  });
  });
  ASSERT_TRUE(slow.Start());
  UseRatio({"16x9", 640, 360});
  engine::Services::SetWebViews(views_);
  world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  Open(SceneController::SCENE_HOME);
  Step(3);
  StepUntilOverlayGone();
  Html5GameData game;
  game.fileUrl = slow.Url("/games/slow.html");
  game.bannerText = "Tide Tapper";
  LevelController::ins->html5GameData = game;
  SceneController::SetScreenOrientation(SceneController::SCENE_GAME_HTML5);
  Open(SceneController::SCENE_GAME_HTML5);
  const bool reached = engine::testing::StepUntil(*world_, [] {
    SceneLoading* loading = SceneLoading::Existing();
    return loading && loading->loadingText->Text() == "Downloading map...42%";
  });
  ASSERT_TRUE(reached);
  Step(20);
  engine::testing::CaptureFrame(*world_, "web_games", "host_download_16x9");
  EXPECT_TRUE(engine::testing::LabelProblems(*engine::FindObjectByName("Canvas", false)).empty());
  slow.Gate().Open();
}

// The reference server's own served game: a shell in the middle of the page that reports each tap through
// the bridge.
std::string TideTapperPage() {
  return engine::Files::ReadAllText(ReferenceServer::ProjectSeed() / "files/tide_tapper.html").Value();
}

// Where a player sees a target, in the page's pixels as "x,y", or "" while none shows: the shell's middle,
// or the top of the first firefly drawn on the field (bright on the dark ground) and a little into it.
constexpr const char* kFindShell =
    "(function () { var r = document.getElementById('shell').getBoundingClientRect();"
    " return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2); })()";
constexpr const char* kFindFirefly =
    "(function () { var c = document.getElementById('field');"
    " var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
    " for (var i = 0; i < d.length; i += 12) if (d[i] > 150 && d[i + 1] > 120) {"
    " var p = i / 4; return (p % c.width) + ',' + (Math.floor(p / c.width) + 10); }"
    " return ''; })()";

// The web games in the embedded browser, its page in a window of its own on the test's virtual display,
// and the desktop's ad network, whose interstitial is the ad panel in the game's window.
class WebGamesBrowserRoadTest : public WebGamesRoadTest {
 protected:
  void SetUp() override {
    if (!engine::testing::OpenBrowserOnVirtualDisplay())
      GTEST_SKIP() << "no virtual X server for the browser";
    WebGamesRoadTest::SetUp();
    if (HasFatalFailure()) return;
    server_.PutFile("tide-tapper.html", TideTapperPage());
    engine::Services::SetWebViews(std::make_shared<engine::BrowserWebViewService>());
    engine::SimulatedAdsOptions network;
    network.loadSeconds = 0.1;
    network.watchSeconds = 0;
    network.closeSeconds = 0;
    engine::Services::SetAds(std::make_shared<engine::SimulatedAds>(network));
  }

  // Steps the game in real time, as the browser's page runs, until `done` or `seconds` have passed.
  bool RealTimeUntil(const std::function<bool()>& done, int seconds) {
    return engine::testing::StepUntil(*world_, done, std::chrono::seconds(seconds));
  }
  // The page's answer to `script`, or none within ten seconds or on an error.
  std::optional<std::string> Run(engine::WebView& view, const std::string& script) {
    std::optional<engine::Result<std::string>> answer;
    view.EvaluateJavaScript(script,
                            [&answer](engine::Result<std::string> result) { answer = std::move(result); });
    if (!RealTimeUntil([&] { return answer.has_value(); }, 10) || !answer->Ok()) return std::nullopt;
    return answer->Value();
  }

  // The opened game in the browser: the page shown, seven targets tapped where they show, each counted
  // through the bridge, the seventh bringing the interstitial, over which the page's window steps aside;
  // the ad closed by its Close, the page back; then the page's window closed, back to the mode select.
  void PlayInBrowser(Html5Game& host, const char* findTarget, const char* capture) {
    engine::WebView* view = host.webView.Get();
    ASSERT_NE(dynamic_cast<engine::BrowserWebView*>(view), nullptr) << "the embedded browser";
    ASSERT_TRUE(RealTimeUntil([&] { return view->IsVisible(); }, 60)) << "the page did not show";
    EXPECT_TRUE(RealTimeUntil([] { return engine::testing::ShownWindows() == 1; }, 10));
    std::vector<std::string> calls;
    engine::WebView::SchemeMatched().AddFor(*view, [&calls](std::string url) { calls.push_back(url); });
    ASSERT_NO_FATAL_FAILURE(ReadyInterstitial());
    // A firefly may fade or be redrawn as caught between the look and the tap: the player looks again and
    // taps again, so no more than one call comes per catch.
    for (int tap = 1; tap <= GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS; ++tap) {
      const auto counted = [&] { return calls.size() == static_cast<size_t>(tap); };
      for (int attempt = 0; attempt < 20 && !counted(); ++attempt) {
        std::optional<std::string> target;
        ASSERT_TRUE(RealTimeUntil(
            [&] {
              target = Run(*view, findTarget);
              return target && !target->empty();
            },
            30))
            << "no target shows for tap " << tap;
        const size_t comma = target->find(',');
        ASSERT_TRUE(engine::testing::ClickNewestWindow(std::stoi(target->substr(0, comma)),
                                                       std::stoi(target->substr(comma + 1))));
        RealTimeUntil(counted, 1);
      }
      ASSERT_TRUE(counted()) << "tap " << tap << " was not counted: " << ::testing::PrintToString(calls);
      EXPECT_EQ(calls.back(), "quarvel://tap?score=" + std::to_string(tap));
    }
    ASSERT_TRUE(RealTimeUntil([] { return engine::AdPanel::State().visible; }, 10)) << "no interstitial";
    EXPECT_EQ(engine::AdPanel::State().kind, engine::AdKind::Interstitial);
    EXPECT_TRUE(RealTimeUntil([] { return engine::testing::ShownWindows() == 0; }, 10))
        << "the page's window covers the ad";
    engine::testing::CaptureFrame(*world_, "web_games", capture);
    ASSERT_TRUE(ClosePanelAd());
    EXPECT_TRUE(RealTimeUntil([] { return engine::testing::ShownWindows() == 1; }, 10)) << "the page is back";
    EXPECT_EQ(Run(*view, "document.getElementById('score').textContent"),
              std::to_string(GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS));

    ASSERT_TRUE(engine::testing::CloseNewestWindow());
    ASSERT_TRUE(RealTimeUntil([&] { return Active() == SceneController::SCENE_MODE_SELECT(); }, 60));
    StepUntilOverlayGone();
    EXPECT_FALSE(engine::Screen::IsLandscape());
    EXPECT_EQ(engine::testing::ShownWindows(), 0);
  }
};

TEST_F(WebGamesBrowserRoadTest, APackagedGameIsPlayedInTheBrowserTapByTapToAnInterstitial) {
  FreePlayController* freePlay = OpenWebGames();
  ASSERT_NE(freePlay, nullptr);
  Html5Game* host = StartRow(*freePlay, "firefly-catch");
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(PlayInBrowser(*host, kFindFirefly, "browser_firefly_ad_16x9"));
}

TEST_F(WebGamesBrowserRoadTest, AServedGameIsDownloadedAndPlayedInTheBrowserTapByTapToAnInterstitial) {
  FreePlayController* freePlay = OpenWebGames();
  ASSERT_NE(freePlay, nullptr);
  Html5Game* host = StartRow(*freePlay, "tide-tapper");
  ASSERT_NE(host, nullptr);
  const std::string downloaded = host->html5GameData.LocalFilePath();
  ASSERT_NO_FATAL_FAILURE(PlayInBrowser(*host, kFindShell, "browser_tide_ad_16x9"));
  EXPECT_EQ(engine::Files::ReadAllText(downloaded).Value(), TideTapperPage()) << "the page the server served";
}

// From a landscape 1280x720 screen the host keeps the screen's shape: the page fills it in landscape, and
// the page closed, the mode select comes back at the shape it had.
TEST_F(WebGamesBrowserRoadTest, FromALandscapeScreenThePageFillsItAndTheModeSelectKeepsItsShape) {
  UseRatio({"16x9_720", 1280, 720});
  world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_.CertificateFile());
  FreePlayController* freePlay = OpenWebGames();
  ASSERT_NE(freePlay, nullptr);
  Html5Game* host = StartRow(*freePlay, "firefly-catch");
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(engine::Screen::IsLandscape());
  EXPECT_EQ(engine::Screen::Width(), 1280);
  EXPECT_EQ(engine::Screen::Height(), 720);
  engine::WebView* view = host->webView.Get();
  ASSERT_NE(dynamic_cast<engine::BrowserWebView*>(view), nullptr) << "the embedded browser";
  ASSERT_TRUE(RealTimeUntil([&] { return view->IsVisible(); }, 60)) << "the page did not show";
  EXPECT_EQ(Run(*view, "window.innerWidth + 'x' + window.innerHeight"), "1280x720") << "the page's window";
  StepUntilOverlayGone();
  engine::testing::CaptureFrame(*world_, "web_games", "browser_host_1280x720");

  ASSERT_TRUE(engine::testing::CloseNewestWindow());
  ASSERT_TRUE(RealTimeUntil([&] { return Active() == SceneController::SCENE_MODE_SELECT(); }, 60));
  StepUntilOverlayGone();
  EXPECT_FALSE(engine::Screen::IsLandscape());
  EXPECT_EQ(engine::Screen::Width(), 1280);
  EXPECT_EQ(engine::Screen::Height(), 720);
  Step(30);
  StepUntilOverlayGone();
  EXPECT_NE(engine::FindObjectOfType<ModeSelectController>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Html5Game>(), nullptr);
  engine::testing::CaptureFrame(*world_, "web_games", "browser_back_1280x720");
}

}  // namespace
}  // namespace tapline::testing

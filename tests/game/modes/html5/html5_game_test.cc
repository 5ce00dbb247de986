// The web mini-game host on a scene of its own: the page brought onto the device (a package copy made
// once, a download with its progress line), shown in the sandboxed web view, the page's taps counted
// toward an interstitial, and the close that leads back to the mode select in portrait; on the desktop,
// the browser through the allow-list.
#include "game/modes/html5/html5_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/resources/resources.h"
#include "engine/services/desktop_web_view.h"
#include "engine/services/fake_web_view.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {
namespace {

// What the server sends until a test changes `page_`. A test that changes it can tell a cached
// page from a newly fetched one by its text.
constexpr const char* kPage = "<html><body>catch</body></html>";

// Everything outside the host is in the test's hands: the web view is a fake that finishes loading
// only when told, the pages come from a local server that keeps a list of requests, and the ad
// hook answers from `adShows_`. Ads and page loads therefore happen at a known step.
class Html5GameTest : public MenuTapTest {
 protected:
  Html5GameTest() {
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    engine::Services::SetWebViews(views_);
    // The handler reads `page_` when a request arrives, so a change made later in a test shows in
    // the next download and not in a copy already on the device.
    server_.Get("/games/catch.html", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(page_, "text/html");
    });
    EXPECT_TRUE(server_.Start());
    previousAds_ = SceneController::showAdsAndLoading;
    // With `adShows_` the hook reports a shown ad and keeps its close for the test to call, as an
    // ad stays up until the player closes it. Without it the hook reports false and drops
    // `onClosed`, so the host has to go on from the result alone. The request is noted in `asked_`
    // either way.
    SceneController::showAdsAndLoading = [this](bool isMain, std::function<void(bool)> onResult,
                                                std::function<void()> onClosed) {
      asked_.push_back(isMain);
      if (!onResult) return;
      if (adShows_) {
        onResult(true);
        pendingClose_ = std::move(onClosed);
      } else {
        onResult(false);
      }
    };
    Open(SceneController::SCENE_HOME);
    Step(3);
    StepUntilOverlayGone();
  }
  // The hook is static and captures this fixture, so it must be put back before the fixture is
  // gone.
  ~Html5GameTest() override { SceneController::showAdsAndLoading = previousAds_; }

  // `isStreaming` marks a game shipped in the package, and `fileUrl` is then a path below the
  // resources root, not an address.
  static Html5GameData Packaged() {
    Html5GameData game;
    game.isStreamming = true;
    game.fileUrl = "WebGames/firefly_catch.html";
    game.bannerText = "Firefly Catch";
    game.bannerId = "firefly-catch";
    return game;
  }
  Html5GameData Downloaded(const std::string& path = "/games/catch.html") const {
    Html5GameData game;
    game.fileUrl = server_.Url(path);
    game.bannerText = "Catch";
    game.bannerId = "catch";
    return game;
  }
  // The host of `game` opened as the game's scene, in landscape.
  Html5Game* OpenHost(const Html5GameData& game) {
    // The game has to be in place before the scene opens, since nothing else here tells the host
    // what to show.
    LevelController::ins->html5GameData = game;
    SceneController::SetScreenOrientation(SceneController::SCENE_GAME_HTML5);
    Open(SceneController::SCENE_GAME_HTML5);
    Step(2);
    return engine::FindObjectOfType<Html5Game>();
  }
  // An unchecked cast, valid only while the fake service is installed; the desktop fixture below
  // replaces that service and must not call this.
  static engine::FakeWebView* View(const Html5Game& host) {
    return static_cast<engine::FakeWebView*>(host.webView.Get());
  }
  // Steps until the page has been handed to the view, and lets the view finish it.
  engine::FakeWebView* LoadedView(Html5Game& host, bool finish = true) {
    // Null means there was no view or the page did not reach it in time. Whether the view became
    // visible is not reported, so a test that depends on it checks for itself.
    engine::FakeWebView* view = View(host);
    if (!view || !StepUntil([&] { return !view->LoadedHtml().empty(); }, 15)) return nullptr;
    if (finish) view->FinishLoading();
    StepUntil([&] { return view->IsVisible(); }, 1);
    Step(2);
    return view;
  }
  // The overlay's lines, each once as it changes, until the page reaches the view.
  std::vector<std::string> OverlayLinesUntilThePage(const engine::FakeWebView& view) {
    // A line is kept when it differs from the one before it, so one that stays up for many frames
    // counts once and one that returns after another counts again. The overlay is read before the
    // page is looked for, so the line of the very step that hands over the page is caught too.
    std::vector<std::string> lines;
    EXPECT_TRUE(StepUntil(
        [&] {
          if (SceneLoading* loading = SceneLoading::Existing())
            if (lines.empty() || lines.back() != loading->loadingText->Text())
              lines.push_back(loading->loadingText->Text());
          return !view.LoadedHtml().empty();
        },
        15));
    return lines;
  }
  // The page's own navigation to the bridge, as its script would make it.
  static void PageCalls(engine::FakeWebView& view, const std::string& url) { view.LoadUrl(url); }
  std::string LocalFile(const Html5GameData& game) const { return game.LocalFilePath(); }

  std::shared_ptr<engine::FakeWebViewService> views_ = std::make_shared<engine::FakeWebViewService>();
  engine::testing::HttpTestServer server_;
  std::string page_ = kPage;
  SceneController::ShowAdsAndLoadingHook previousAds_;
  std::vector<bool> asked_;
  bool adShows_ = false;
  std::function<void()> pendingClose_;
};

TEST_F(Html5GameTest, APackageGameIsCopiedOnceAndAnExistingCopyStays) {
  Html5Game* host = OpenHost(Packaged());
  ASSERT_NE(host, nullptr);
  engine::FakeWebView* view = LoadedView(*host);
  ASSERT_NE(view, nullptr);
  // The expected text is read from the package itself, so the test holds when the shipped page is
  // edited.
  auto shipped = engine::Files::ReadAllText(engine::Resources::Root() / "WebGames/firefly_catch.html");
  ASSERT_TRUE(shipped);
  EXPECT_EQ(view->LoadedHtml().back(), shipped.Value()) << "the package's page, as one string";
  EXPECT_TRUE(view->IsVisible());
  EXPECT_TRUE(view->JavaScriptEnabled());
  EXPECT_EQ(engine::Files::ReadAllText(LocalFile(Packaged())).Value(), shipped.Value());

  // A copy already on the device is used as it is, even when the package holds another page.
  ASSERT_TRUE(engine::Files::WriteAllText(LocalFile(Packaged()), "<p>kept</p>", engine::DataFolder::Path()));
  host = OpenHost(Packaged());
  view = LoadedView(*host);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LoadedHtml().back(), "<p>kept</p>");
}

TEST_F(Html5GameTest, ADownloadShowsItsProgressAndAFreshCopyShowsOneHundredPercentOnce) {
  Html5Game* host = OpenHost(Downloaded());
  ASSERT_NE(host, nullptr);
  // The view is taken without LoadedView, which would step past the overlay lines this test wants
  // to collect.
  engine::FakeWebView* view = View(*host);
  std::vector<std::string> texts = OverlayLinesUntilThePage(*view);
  ASSERT_FALSE(view->LoadedHtml().empty());
  EXPECT_EQ(view->LoadedHtml().back(), kPage);
  ASSERT_FALSE(texts.empty());
  EXPECT_TRUE(texts.front().starts_with("Downloading map...")) << texts.front();
  EXPECT_EQ(server_.SeenAt("/games/catch.html").size(), 1u);
  EXPECT_TRUE(engine::Files::Exists(LocalFile(Downloaded())));
  // While the view loads, the overlay tells its progress.
  view->DriveProgress(0.42f);
  Step(3);
  EXPECT_EQ(SceneLoading::Existing()->loadingText->Text(), "Loading webview 42%");
  view->FinishLoading();
  ASSERT_TRUE(StepUntil([&] { return view->IsVisible(); }, 1));
  StepUntilOverlayGone();

  // A fresh copy is served from the device, and the line still shows once at 100 %.
  page_ = "<p>newer</p>";
  // `page_` now differs from the copy on the device, so receiving kPage again, with the request
  // count still at 1, shows that the server was not asked.
  host = OpenHost(Downloaded());
  view = View(*host);
  texts = OverlayLinesUntilThePage(*view);
  ASSERT_FALSE(view->LoadedHtml().empty());
  EXPECT_EQ(view->LoadedHtml().back(), kPage) << "the cached page";
  EXPECT_EQ(server_.SeenAt("/games/catch.html").size(), 1u) << "no second request";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Downloading map...100%"), 1)
      << ::testing::PrintToString(texts);
}

TEST_F(Html5GameTest, TheSeventhTapOffersAnInterstitialAndOnlyTheOwnViewsExactTapCounts) {
  Html5Game* host = OpenHost(Packaged());
  ASSERT_NE(host, nullptr);
  engine::FakeWebView* view = LoadedView(*host);
  ASSERT_NE(view, nullptr);
  // Another page's bridge is heard by nobody here.
  auto other = std::make_shared<engine::FakeWebViewService>();
  // The stranger comes from a service that is never installed, yet it uses the same scheme. Its
  // ten taps are more than the seven an ad takes, so a host that listened to any view would both
  // count and ask.
  auto* stranger = static_cast<engine::FakeWebView*>(other->Create().Get());
  stranger->AddUrlScheme("quarvel");
  stranger->Show();
  for (int i = 0; i < 10; ++i) PageCalls(*stranger, "quarvel://tap");
  // The action must match to the letter: these differ in case, in length or altogether, and `Tap`
  // also carries a query.
  for (const char* notATap : {"quarvel://TAP", "quarvel://Tap?x=1", "quarvel://tapx", "quarvel://score"})
    PageCalls(*view, notATap);
  Step(3);
  EXPECT_EQ(host->tapCount, 0);
  stranger->Hide();
  Step(2);
  EXPECT_EQ(engine::FindObjectOfType<Html5Game>(), host) << "another view's close changes nothing";
  EXPECT_NE(host->webView.Get(), nullptr);

  // The query is not part of the action, so these six count like a bare tap and stop one short of
  // the ad.
  for (int i = 0; i < 6; ++i) PageCalls(*view, "quarvel://tap?score=" + std::to_string(i));
  Step(3);
  EXPECT_EQ(host->tapCount, 6);
  EXPECT_TRUE(asked_.empty());
  PageCalls(*view, "quarvel://tap");
  Step(3);
  EXPECT_EQ(host->tapCount, 0) << "the count starts again, ad or not";
  EXPECT_EQ(asked_, std::vector<bool>{true}) << "one interstitial on the main clock";
  // `adShows_` is false here, so the first ad was refused and the count still went back to 0. It
  // takes seven full taps more, fourteen in all, for the second request.
  for (int i = 0; i < 7; ++i) PageCalls(*view, "quarvel://tap");
  Step(3);
  EXPECT_EQ(asked_.size(), 2u);
  EXPECT_TRUE(view->LoadedUrls().empty()) << "bridge calls are no navigations";
}

TEST_F(Html5GameTest, ThePageMayNavigateNowhere) {
  Html5Game* host = OpenHost(Packaged());
  engine::FakeWebView* view = LoadedView(*host);
  ASSERT_NE(view, nullptr);
  // Six schemes, one address each. The fake lists the navigations it lets through, so an empty
  // list means that each of these was turned away.
  for (const char* away : {"file:///etc/passwd", "https://elsewhere.example/", "content://contacts",
                           "javascript:alert(1)", "intent://scan#Intent;end", "data:text/html,<p>x</p>"})
    PageCalls(*view, away);
  EXPECT_TRUE(view->LoadedUrls().empty());
}

TEST_F(Html5GameTest, TheStartScriptRunsASecondAfterEachSuccessfulLoadAndNotAfterAFailure) {
  Html5Game* host = OpenHost(Packaged());
  engine::FakeWebView* view = LoadedView(*host);
  ASSERT_NE(view, nullptr);
  // A second is about 60 steps. LoadedView has already taken a few after the load finished, so 30
  // more stay short of it and the next 40 go past it.
  Step(30);
  EXPECT_TRUE(view->Scripts().empty()) << "not before the second";
  Step(40);
  ASSERT_EQ(view->Scripts().size(), 1u);
  EXPECT_EQ(view->Scripts()[0], "vm.runtime.start()\n");
  // The page loads again (as a reload of its own would): the script runs again; a failed load runs none.
  view->LoadHtml("<p>again</p>");
  view->FinishLoading();
  Step(70);
  EXPECT_EQ(view->Scripts().size(), 2u);
  view->LoadHtml("<p>broken</p>");
  // The error makes this a failed load: the same 70 steps that brought the second script now bring
  // none, and the count stays at 2.
  view->FinishLoading(std::string("net::ERR_FAILED"));
  Step(70);
  EXPECT_EQ(view->Scripts().size(), 2u);
}

TEST_F(Html5GameTest, ClosingStopsThePageDestroysTheViewAndReturnsInPortrait) {
  for (const bool adShows : {false, true}) {
    SCOPED_TRACE(adShows ? "an interstitial shows" : "no interstitial");
    adShows_ = adShows;
    // Both rounds share the fixture, so the requests of the first must not count in the second.
    asked_.clear();
    Html5Game* host = OpenHost(Packaged());
    engine::FakeWebView* view = LoadedView(*host);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(engine::Screen::IsLandscape());
    // The handle turns false once the view is destroyed, which the raw `view` cannot show; `view`
    // is not to be touched after the close.
    const engine::Ref<engine::WebView> handle = host->webView;
    // The answer is set before Hide, so that it is ready for a script run during the close.
    view->SetScriptAnswer(std::string("stopped"));
    view->Hide();
    Step(2);
    EXPECT_FALSE(handle) << "the view is destroyed";
    EXPECT_EQ(views_->Count(), 0u);
    EXPECT_EQ(asked_, std::vector<bool>{true});
    if (adShows) {
      Step(30);
      EXPECT_EQ(Active(), SceneController::SCENE_GAME_HTML5) << "the return waits for the ad";
      ASSERT_TRUE(pendingClose_);
      // Up to here the 30 steps left the game's scene active; running the ad's close callback is
      // what releases the return. In the round without an ad there is no such callback and the
      // return starts by itself.
      pendingClose_();
    }
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 70), 0);
    EXPECT_FALSE(engine::Screen::IsLandscape());
    EXPECT_GE(engine::Screen::Height(), engine::Screen::Width());
  }
}

// A screen that stays wide after the turn to portrait (a device slow to rotate) holds the return at most
// about a second; the mode select loads all the same.
TEST_F(Html5GameTest, AScreenThatDoesNotTurnHoldsTheReturnAboutASecond) {
  Html5Game* host = OpenHost(Packaged());
  engine::FakeWebView* view = LoadedView(*host);
  ASSERT_NE(view, nullptr);
  // Each turn to portrait is undone by swapping the sides. The swapped size is wide, so the
  // handler does nothing when its own change calls it again, and the turning ends there.
  const int stuck = engine::Screen::AddOrientationChanged([] {
    if (engine::Screen::Height() > engine::Screen::Width())
      engine::Screen::SetResolution(engine::Screen::Height(), engine::Screen::Width());
  });
  view->Hide();
  // The limit of 180 is far above the frames expected, so a wait that is too long shows up as a
  // number in the checks below.
  const int frames = StepUntilScene(SceneController::SCENE_MODE_SELECT(), 180);
  // Removed before the first check, because a failing ASSERT leaves the test at once and would
  // leave the handler in place for the tests that follow.
  engine::Screen::RemoveHandler(stuck);
  ASSERT_GT(frames, 0);
  // One second is about 60 frames; the range of 55 to 75 leaves room for the frames around the
  // scene change.
  EXPECT_GE(frames, 55) << "it waited for the turn";
  EXPECT_LE(frames, 75) << "at most about a second";
}

TEST_F(Html5GameTest, AMissingFileKeepsTheOverlayAndAnEmptyPageShowsAnEmptyView) {
  // The server has no handler for this path, so the download fails and there is no page to show.
  Html5Game* host = OpenHost(Downloaded("/games/gone.html"));
  ASSERT_NE(host, nullptr);
  engine::FakeWebView* view = View(*host);
  Step(120);
  EXPECT_TRUE(view->LoadedHtml().empty());
  EXPECT_FALSE(view->IsVisible());
  EXPECT_TRUE(OverlayShowing()) << "its cancel button lets the player leave";

  page_.clear();
  const Html5GameData empty = Downloaded();
  // create_directories returns false when the folder is already there, which is no failure; the
  // second half accepts that case.
  ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(LocalFile(empty)).parent_path()) ||
              std::filesystem::exists(std::filesystem::path(LocalFile(empty)).parent_path()));
  // The empty file is laid down as the device's copy, so the host finds it there and reads an
  // empty page without a download.
  ASSERT_TRUE(engine::Files::WriteAllText(LocalFile(empty), "", engine::DataFolder::Path()));
  host = OpenHost(empty);
  view = View(*host);
  // LoadedView would not do here: it waits for a page to be handed over, and an empty one never
  // is.
  ASSERT_TRUE(StepUntil([&] { return view->IsVisible(); }, 15));
  EXPECT_TRUE(view->LoadedHtml().empty()) << "nothing loaded";
  StepUntilOverlayGone();
  view->Hide();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 70), 0);
}

// A page of a few bytes is a page like any other: handed to the view whole.
TEST_F(Html5GameTest, AShortPageIsLoadedWhole) {
  for (const char* page : {"x", "<b>"}) {
    SCOPED_TRACE(page);
    page_ = page;
    // Both rounds use one address and so one local file. Without deleting it, the second round
    // would be given the "x" cached by the first.
    const Html5GameData game = Downloaded();
    (void)engine::Files::Delete(LocalFile(game), engine::DataFolder::Path());
    Html5Game* host = OpenHost(game);
    ASSERT_NE(host, nullptr);
    engine::FakeWebView* view = LoadedView(*host);
    ASSERT_NE(view, nullptr);
    // Comparing the whole list also shows that the page was handed over exactly once.
    EXPECT_EQ(view->LoadedHtml(), std::vector<std::string>{page});
    EXPECT_TRUE(view->IsVisible());
  }
}

TEST_F(Html5GameTest, ARefusedAddressIsNeverFetched) {
  // The path climbs out of its folder, so it gets no local file name at all. An empty name must
  // also stop the request, which is why the server's whole list is checked and not just one path.
  Html5GameData escaping = Downloaded("/games/../../outside.html");
  EXPECT_EQ(escaping.LocalFilePath(), "");
  Html5Game* host = OpenHost(escaping);
  ASSERT_NE(host, nullptr);
  Step(60);
  EXPECT_TRUE(server_.Seen().empty());
  EXPECT_TRUE(View(*host)->LoadedHtml().empty());
}

TEST_F(Html5GameTest, BridgeAddressesComeApartWithTheirActionAsWritten) {
  const struct {
    const char* url;
    bool bridge;
    const char* action;
    const char* query;
  } cases[] = {
      {"quarvel://tap", true, "tap", ""},
      {"quarvel://tap?score=3&combo=2", true, "tap", "?score=3&combo=2"},
      {"QUARVEL://TAP", true, "TAP", ""},
      {"quarvel://tap/extra?x=1#frag", true, "tap", "?x=1"},
      {"quarvel:tap", true, "tap", ""},
      {"quarvel://", true, "", ""},
      {"https://tap", false, "", ""},
      {"tap", false, "", ""},
      {"", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::optional<Html5Game::BridgeCall> call = Html5Game::ParseBridgeUrl(c.url);
    ASSERT_EQ(call.has_value(), c.bridge);
    if (!call) continue;
    EXPECT_EQ(call->action, c.action);
    EXPECT_EQ(call->query, c.query);
  }
}

TEST_F(Html5GameTest, ThePageFileIsReadWholeOrNotAtAll) {
  const std::filesystem::path folder = data_.Path();
  // A missing file must be an error and an empty one a success with empty text, because the host
  // treats them differently: the first keeps the overlay up, the second shows an empty view.
  EXPECT_FALSE(Html5Game::ReadPageFile((folder / "none.html").string()));
  // The escapes are two-byte UTF-8 letters, which have to come back byte for byte.
  ASSERT_TRUE(engine::Files::WriteAllText(folder / "page.html", "<p>\xC3\xA9t\xC3\xA9</p>", folder));
  EXPECT_EQ(Html5Game::ReadPageFile((folder / "page.html").string()).Value(), "<p>\xC3\xA9t\xC3\xA9</p>");
  ASSERT_TRUE(engine::Files::WriteAllText(folder / "empty.html", "", folder));
  EXPECT_EQ(Html5Game::ReadPageFile((folder / "empty.html").string()).Value(), "");
}

// The desktop's view cannot show HTML text: a downloaded game's https address goes to the browser through
// the allow-list when the view shows, and Back takes the close path; what the list does not allow, and a
// package game, end in a toast and the mode select.
class Html5GameDesktopTest : public Html5GameTest {
 protected:
  // The base constructor has already run with the fake views, but it opened only the home scene;
  // the services are exchanged here before any host exists.
  Html5GameDesktopTest() {
    engine::Services::SetWebViews(std::make_shared<engine::DesktopWebViewService>());
    // The opener is given a launcher that only notes the command, so no browser starts during the
    // tests.
    auto urls = std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) {
      spawned_.push_back(argv);
      return engine::OkStatus();
    });
    urls->AllowHost("games.tapline.example");
    engine::Services::SetUrls(urls);
  }
  std::vector<std::vector<std::string>> spawned_;
};

TEST_F(Html5GameDesktopTest, AnAllowedHttpsGameOpensInTheBrowserAndBackReturns) {
  Html5GameData game;
  game.fileUrl = "https://games.tapline.example/catch/index.html";
  game.bannerText = "Catch";
  Html5Game* host = OpenHost(game);
  ASSERT_NE(host, nullptr);
  Step(3);
  ASSERT_EQ(spawned_.size(), 1u);
  // The address is one argument of its own, passed on exactly as the game gave it.
  EXPECT_EQ(spawned_[0], (std::vector<std::string>{"xdg-open", game.fileUrl}));
  EXPECT_FALSE(OverlayShowing());
  EXPECT_TRUE(server_.Seen().empty()) << "nothing is downloaded for the browser";
  ASSERT_TRUE(Tap("BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 70), 0);
  // Still 1 after the return: neither Back nor the close opens the address a second time.
  EXPECT_EQ(spawned_.size(), 1u);
  EXPECT_FALSE(engine::Screen::IsLandscape());
}

TEST_F(Html5GameDesktopTest, AHostOffTheListAndAPackageGameAreRefusedWithAToast) {
  Html5GameData offList;
  offList.fileUrl = "https://elsewhere.example/catch.html";
  const struct {
    Html5GameData game;
    // The first game has an https address whose host is not on the list; the second has only a
    // package path, which no browser could open. Each gets its own toast, so the player learns
    // which of the two it was.
    const char* toast;
  } cases[] = {{offList, "This web game cannot be opened here"},
               {Packaged(), "Built-in web games play on phones only"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    ASSERT_NE(OpenHost(c.game), nullptr);
    Step(3);
    // The toasts are read before the wait for the mode select, while the message is still up, and
    // searched as a list because others may be showing too.
    const std::vector<std::string> toasts = ShownToasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), c.toast), toasts.end());
    EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 70), 0);
    EXPECT_TRUE(spawned_.empty());
  }
}

}  // namespace
}  // namespace tapline::testing

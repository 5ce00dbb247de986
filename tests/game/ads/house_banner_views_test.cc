// The house-banner views and their controller on a bare world: what a view shows, how the arrows browse
// and count, what each click does, the force-update view's rules, and the controller's runs that need no
// server (switched off, a fresh cache, what it counts as viewed).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/ui/raw_image.h"
#include "game/ads/cloud_ads_banner_controller.h"
#include "game/ads/cloud_ads_banner_item_controller.h"
#include "game/ads/local_ads_banner_controller.h"
#include "game/core/game_config.h"
#include "game/net/remote/remote_config.h"
#include "game/storage/ads_banner_storage.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Looks the storage up in the registry at each call, so the tests read the same store the views
// and the controller write their clicks and views to.
IAdsBannerStorage& Banners() {
  return StorageRegistry::Instance().AdsBanners();
}

// Builds the smallest record a view can show. The text is made from the id (id "a" gives "Banner
// a"), so a test can tell from a view's text which banner is up. Whatever else a test needs, such
// as screenId or gameVersion, it sets on the returned copy.
RawCloudAdsBanner Raw(const std::string& id, const std::string& adsId, const std::string& url = {}) {
  RawCloudAdsBanner raw;
  raw.id = id;
  raw.adsId = adsId;
  raw.text = "Banner " + id;
  raw.url = url;
  return raw;
}

// Converts a record and moves the result into shared ownership. The pointer has to be released
// from the temporary result, which would otherwise delete the banner at the end of the statement.
// The record must be one that converts, because Value() is taken without a look at the outcome.
std::shared_ptr<CloudAdsBanner> Banner(const RawCloudAdsBanner& raw) {
  return std::shared_ptr<CloudAdsBanner>(raw.ToBanner().Value().release());
}

// Scans the stored counters for the first one with this id. A banner that has no counter yet reads
// as 0, so callers need not tell "never counted" from "no clicks".
int Clicks(const std::string& id) {
  for (const BannerCounter& counter : Banners().GetBannerCounters().bannerCounters)
    if (counter.bannerId == id) return counter.clicked;
  return 0;
}

// Base for the tests here: a bare world whose data folder, device, analytics and link opener are
// replaced before a test makes its first view. Tests then read what the views did from device_,
// analytics_, opened_ and the banner storage.
class HouseBannerViewsTest : public engine::testing::WorldTest {
 protected:
  HouseBannerViewsTest() {
    engine::DataFolder::SetRoot(data_.Path());
    engine::Services::SetDevice(device_);
    engine::Services::SetAnalytics(analytics_);
    // The one host this fixture lets links go to; the test of a disallowed link relies on no other
    // being added.
    engine::Services::Urls().AllowHost("store.tapline.example");
    // Stands in for starting a program: it keeps the last argument, which is the address to open,
    // and reports success, so nothing leaves the test process.
    engine::Services::Urls().SetSpawner([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return engine::OkStatus();
    });
  }
  ~HouseBannerViewsTest() override {
    // The world goes first, so that whatever its objects do while they are destroyed still meets
    // the fakes and the temporary folder. Resetting the services before this would take those away
    // from live components.
    world_.reset();
    engine::Services::Reset();
    // The root is changed while data_ still exists, as members are destroyed only after this body
    // has run.
    engine::DataFolder::SetRoot({});
  }

  // A view of kind View with a text, both picture loaders and the two arrows.
  template <class View>
  View* MakeView() {
    engine::GameObject* root = engine::GameObject::Create("View");
    auto* view = root->AddComponent<View>();
    view->content = engine::GameObject::Create("Content")->AddComponent<engine::UiText>();
    // Walks over the addresses of the two loader fields, so both are built alike and assigned
    // through the pointer. Each loader gets an object of its own under the view, which lets a test
    // check one picture's visibility without the other's.
    for (auto* loader : {&view->iconLoader, &view->backgroundLoader}) {
      engine::GameObject* holder = engine::GameObject::Create("Loader");
      holder->GetTransform()->SetParent(root->GetTransform());
      auto* picture = holder->AddComponent<ImageLoader>();
      picture->rawImage = holder->AddComponent<engine::RawImage>();
      *loader = picture;
    }
    view->btnNext = engine::GameObject::Create("Next")->AddComponent<engine::Button>();
    view->btnPrev = engine::GameObject::Create("Prev")->AddComponent<engine::Button>();
    // Switched off last, so a view found active later was activated by Show and not by its
    // creation.
    root->SetActive(false);
    return view;
  }
  // Names of the design events in the order they were recorded. Nothing clears the list during a
  // test, so a later expectation has to repeat the earlier events or look only at the last one. An
  // event without a type or name yields an empty default here instead of an exception.
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> names;
    for (const nlohmann::json& event : analytics_->Events())
      if (event.value("type", "") == "design") names.push_back(event.value("name", ""));
    return names;
  }

  engine::testing::TempFolder data_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  std::shared_ptr<engine::LocalAnalytics> analytics_ = std::make_shared<engine::LocalAnalytics>();
  // Addresses handed to the spawner, oldest first; a refused link never gets here.
  std::vector<std::string> opened_;
};

TEST_F(HouseBannerViewsTest, AShownBannerFillsTheTextActivatesTheViewAndHidesAMissingBackground) {
  auto* view = MakeView<CloudAdsBannerItemController>();
  // Off beforehand, so the check below shows that Show does not turn the icon on when the banner
  // brings no address for it. The background loader stays on, so its being off afterwards is
  // Show's doing.
  view->iconLoader->GetGameObject()->SetActive(false);
  RawCloudAdsBanner raw = Raw("b1", "home-banner");
  // A backslash followed by the letter n, two characters in the record; the view has to show a
  // real line break in their place.
  raw.text = "Two\\nlines";
  view->Show(std::vector{Banner(raw)});
  EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
  EXPECT_EQ(view->content->Text(), "Two\nlines");
  EXPECT_FALSE(view->iconLoader->GetGameObject()->ActiveSelf()) << "no icon address: left as it was";
  EXPECT_FALSE(view->backgroundLoader->GetGameObject()->ActiveSelf()) << "no background address: hidden";
  EXPECT_EQ(view->BrowseIndex(), 0);
}

TEST_F(HouseBannerViewsTest, PicturesAreKeptPerBannerAndAnIdThatLeavesTheFolderKeepsNone) {
  const std::string url = "https://cdn.tapline.example/art/icon.png";
  auto plain = Banner(Raw("home-1", "home-banner"));
  const std::string path = CloudAdsBannerItemController::PicturePath(*plain, "icon", url);
  // The path is built from the banner's id, the kind of picture, the address's host and its
  // folders. The dot of the file name is dropped, so icon.png is kept as iconpng.
  EXPECT_EQ(std::filesystem::path(path), data_.Path() / "CloudBannerImage" / "home-1" / "icon" /
                                             "cdn.tapline.example" / "art" / "iconpng");
  // Ids that would climb out of the banner's folder or add a level to it get no path at all,
  // rather than a corrected one.
  for (const char* id : {"../outside", "..", "a/b", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CloudAdsBannerItemController::PicturePath(*Banner(Raw(id, "home-banner")), "icon", url), "");
  }
  EXPECT_FALSE(std::filesystem::exists(data_.Path().parent_path() / "outside"));
}

TEST_F(HouseBannerViewsTest, ArrowsWrapAroundAndEachBrowsedBannerIsMarkedClicked) {
  struct Case {
    std::vector<std::string> ids;
    std::vector<std::string> presses;  // "next" or "prev"
    std::vector<int> indices;
    std::vector<std::string> shown;
  };
  // The index is not kept within the list: the banner shown is the index modulo the list's size.
  // Going back from 0 lands on 1000 times the size less one. With three banners that is 2999, and
  // 2999 % 3 = 2 shows "c"; next gives 3000, which is "a", then 3001, which is "b". With one
  // banner it is 999.
  const Case cases[] = {
      {{"solo"}, {"next", "prev", "prev"}, {1, 0, 999}, {"solo", "solo", "solo"}},
      {{"a", "b", "c"}, {"prev", "next", "next"}, {2999, 3000, 3001}, {"c", "a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.size());
    // Both cases run in one test and one data folder, so what the first stored is dropped before
    // the second counts.
    engine::PlayerPrefs::DeleteAll();
    auto* view = MakeView<CloudAdsBannerItemController>();
    std::vector<std::shared_ptr<CloudAdsBanner>> list;
    for (const std::string& id : c.ids) list.push_back(Banner(Raw(id, "home-banner")));
    view->Show(list);
    Step();  // the view starts and takes its arrows
    // Presses go through the buttons' own events instead of ShowNext, so the view's hookup of its
    // arrows is covered too.
    for (size_t i = 0; i < c.presses.size(); ++i) {
      (c.presses[i] == "next" ? view->btnNext : view->btnPrev)->onClick.Invoke();
      EXPECT_EQ(view->BrowseIndex(), c.indices[i]) << i;
      EXPECT_EQ(view->CurrentBanner()->Id, c.shown[i]) << i;
      EXPECT_EQ(view->content->Text(), "Banner " + c.shown[i]);
    }
    // A press counts as a click on the banner it lands on, not on the one it leaves: "solo"
    // collects three, while "c", "a" and "b" get one each. The clicked mark must agree with the
    // counter for each id.
    int clicks = 0;
    for (const std::string& id : c.ids) {
      clicks += Clicks(id);
      EXPECT_EQ(Banners().IsClicked(id), Clicks(id) > 0) << id;
    }
    EXPECT_EQ(clicks, static_cast<int>(c.presses.size())) << "a click per press, no view";
    // Browsing leaves the viewed counts alone; those come from the controller when it fills the
    // placements.
    for (const BannerCounter& counter : Banners().GetBannerCounters().bannerCounters)
      EXPECT_EQ(counter.viewed, 0);
    engine::Destroy(view->GetGameObject());
  }
}

TEST_F(HouseBannerViewsTest, ThisGamesBannerRaisesTheMatchedEventInAPlacementViewAndOpensItsLinkElsewhere) {
  // A link whose id is the running app's own identifier is what makes a banner this game's.
  const std::string ownLink = "https://store.tapline.example/details?id=" + engine::Application::Identifier();
  RawCloudAdsBanner own = Raw("own", "home-banner", ownLink);
  own.screenId = "week2";

  auto* home = MakeView<HomeAdsBannerItemController>();
  std::vector<MatchedGameEventModel> raised;
  home->onMatchedGameClicked.AddListener([&](MatchedGameEventModel event) { raised.push_back(event); });
  home->Show(std::vector{Banner(own)});
  home->OnClick();
  ASSERT_EQ(raised.size(), 1u);
  // The record sets only screenId, yet the event arrives with a screen type as well, so a listener
  // can go straight to the song list of that week.
  EXPECT_EQ(raised[0].screenType, "FreePlay");
  EXPECT_EQ(raised[0].screenId, "week2");
  // The event takes the place of the link, while the click mark and the analytics event are still
  // written.
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(Banners().IsClicked("own"));
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"BannerAds:Click-home-banner"});

  // The base view, and a placement view nobody listens to, open the link.
  auto* base = MakeView<CloudAdsBannerItemController>();
  // The same banner as above, so only the kind of view makes the difference: the base view has no
  // matched event and follows the link even to this game.
  base->Show(std::vector{Banner(own)});
  base->OnClick();
  auto* support = MakeView<SupportAdsBannerItemController>();
  support->Show(std::vector{
      Banner(Raw("other", "support", "https://store.tapline.example/details?id=com.other.game"))});
  support->OnClick();
  EXPECT_EQ(opened_,
            (std::vector<std::string>{ownLink, "https://store.tapline.example/details?id=com.other.game"}));
  EXPECT_EQ(raised.size(), 1u);
  // All three clicks are told, whether they raised the event or opened a link, and each name ends
  // in the banner's adsId.
  EXPECT_EQ(DesignEvents(),
            (std::vector<std::string>{"BannerAds:Click-home-banner", "BannerAds:Click-home-banner",
                                      "BannerAds:Click-support"}));
  EXPECT_TRUE(Banners().IsClicked("other"));
}

TEST_F(HouseBannerViewsTest, ADisallowedLinkIsRefusedAndTheClickStillCounts) {
  auto* view = MakeView<HomeAdsBannerItemController>();
  // The host is not the one the fixture allows, so the opener turns the link down before the
  // spawner is reached. Marking the click does not depend on the link having opened.
  view->Show(std::vector{Banner(Raw("bad", "home-banner", "http://elsewhere.example/x"))});
  view->OnClick();
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(Banners().IsClicked("bad"));
}

// A force-update record for one package: the same package goes into the target list and into the
// store link, so a shown update also opens the right page.
RawCloudAdsBanner Update(const std::string& id, const std::string& package, const std::string& version) {
  RawCloudAdsBanner raw = Raw(id, "force-update", "https://store.tapline.example/details?id=" + package);
  raw.gamePackageIds = {package};
  raw.gameVersion = version;
  return raw;
}

TEST_F(HouseBannerViewsTest, TheUpdateViewShowsOnlyAnUpdateOfThisAppWithTheBackupIdToCopy) {
  const std::string app = engine::Application::Identifier();
  // One more part on the running version makes it later whatever that version is; 1.2.3, for
  // instance, becomes 1.2.3.1.
  const std::string newer = engine::Application::Version() + ".1";
  struct Case {
    const char* name;
    std::vector<RawCloudAdsBanner> list;
    bool shown;
  };
  // An update shows only if its package is this app and its version differs from the running one
  // by being later. In "another app first" the second record would qualify, but the view tries the
  // first update only and stays hidden.
  const Case cases[] = {
      {"the running version", {Update("u1", app, engine::Application::Version())}, false},
      {"another app", {Update("u2", "com.other.game", newer)}, false},
      {"another app first", {Update("u3", "com.other.game", newer), Update("u4", app, newer)}, false},
      {"no update banner", {Raw("h1", "home-banner")}, false},
      {"this app, newer", {Update("u5", app, newer)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* view = MakeView<ForceUpdateCloudBannerItemController>();
    view->backupDataId = engine::GameObject::Create("Id")->AddComponent<engine::UiText>();
    std::vector<std::shared_ptr<CloudAdsBanner>> list;
    for (const RawCloudAdsBanner& raw : c.list) list.push_back(Banner(raw));
    view->Show(list);
    EXPECT_EQ(view->GetGameObject()->ActiveSelf(), c.shown);
    if (!c.shown) continue;
    // Read from the player's storage after Show, so the text, the clipboard and the stored id are
    // all held against one value.
    const std::string id = StorageRegistry::Instance().PlayerSelections().BackupDataId();
    EXPECT_EQ(view->backupDataId->Text(), id);
    EXPECT_FALSE(id.empty());
    view->OnCopyBackupDataButtonClicked();
    EXPECT_EQ(device_->clipboard, id);
    // The update banner's click is told to the service, never stored.
    std::vector<std::string> posted;
    // The hook is static and captures a local vector by reference, so it has to be cleared before
    // posted goes out of scope at the end of this pass.
    ForceUpdateCloudAdsBanner::postClick = [&](const std::string& bannerId) { posted.push_back(bannerId); };
    view->OnClick();
    ForceUpdateCloudAdsBanner::postClick = nullptr;
    EXPECT_EQ(posted, std::vector<std::string>{"u5"});
    EXPECT_FALSE(Banners().IsClicked("u5"));
    EXPECT_EQ(DesignEvents().back(), "BannerAds:Click-force-update");
    EXPECT_EQ(opened_.back(), "https://store.tapline.example/details?id=" + app);
  }
}

// A mode select that only notes the sub-screens it is asked for.
class NotedScreen : public SceneController {
 public:
  // Does not call the base, so a click on a local banner is noted and no sub-screen is loaded.
  void OpenSubScreen(const std::string& name) override { opened.push_back(name); }
  std::vector<std::string> opened;
};

TEST_F(HouseBannerViewsTest, LocalBannersAreTheEditorsRecordsInOrderAndTheirClicksMoveInsideTheGame) {
  engine::GameObject* root = engine::GameObject::Create("Local");
  auto* controller = root->AddComponent<LocalAdsBannerController>();
  auto* view = MakeView<LocalAdsBannerItemController>();
  view->descriptionTxt = engine::GameObject::Create("Description")->AddComponent<engine::UiText>();
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<NotedScreen>();
  view->screen = screen;
  controller->adsBanner = view;
  // Two ways a local banner can lead on: this record has a screenName and no link, the next one a
  // link and no screen.
  RawCloudAdsBanner week = Raw("w", "local");
  week.screenId = "week2";
  week.screenName = "FreePlay";
  week.description = "Three songs";
  RawCloudAdsBanner link = Raw("l", "local", "https://store.tapline.example/details?id=com.other.game");
  controller->localAdsBanners = {week, link, Raw("h", "home-banner")};
  // The controller reads its records and fills the view as it starts, so records, view and screen
  // must be set before this step.
  Step();
  screen->opened.clear();  // what the screen opens by itself as it starts
  ASSERT_EQ(controller->Banners().size(), 3u) << "no song data: the editor's records, other kinds kept";
  EXPECT_EQ(view->CurrentBanner()->Id, "w");
  EXPECT_EQ(view->descriptionTxt->Text(), "Three songs");
  EXPECT_FALSE(view->iconLoader->GetGameObject()->ActiveSelf()) << "no song of that week: no icon";

  // With a screenName the click becomes a request to the screen, and neither analytics nor the
  // click storage hears of it.
  view->OnClickLocal();
  EXPECT_EQ(screen->opened, std::vector<std::string>{"FreePlay"});
  EXPECT_TRUE(DesignEvents().empty()) << "a move inside the game tells nobody";
  EXPECT_FALSE(Banners().IsClicked("w"));

  // Browsing counts a click on "l" by itself, which is why the one real click after it brings the
  // count to 2.
  view->ShowNext();
  view->OnClickLocal();
  EXPECT_EQ(opened_, std::vector<std::string>{"https://store.tapline.example/details?id=com.other.game"});
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"BannerAds:Click-local"});
  EXPECT_EQ(Clicks("l"), 2) << "browsed onto, then clicked";
}

TEST_F(HouseBannerViewsTest, WithLocalBannersOffAndNoEventTheTileGoes) {
  testing::ConfigOverride<int> off(GameConfig::LOCAL_ADS_BANNER_ENABLE, 0);
  engine::GameObject* root = engine::GameObject::Create("Local");
  auto* controller = root->AddComponent<LocalAdsBannerController>();
  controller->adsBanner = MakeView<LocalAdsBannerItemController>();
  controller->localAdsBanners = {Raw("w", "local")};
  Step();
  EXPECT_TRUE(controller->Banners().empty());
  // The controller switches off its own object, not just the view, so the whole tile disappears.
  EXPECT_FALSE(root->ActiveSelf());
}

// The controller with its four views, the remote configuration loaded and no song-data loader.
class HouseBannerControllerTest : public HouseBannerViewsTest {
 protected:
  HouseBannerControllerTest() {
    engine::GameObject* remote = engine::GameObject::Create("RemoteConfig");
    // Off before the component is added, so the configuration does no work of its own; ins and
    // isLoad are set by hand and a test can take isLoad back.
    remote->SetActive(false);
    config_ = remote->AddComponent<RemoteConfig>();
    RemoteConfig::ins = config_;
    config_->isLoad = true;
    // The controller does its work in its first steps, not when it is added, so the views can
    // still be assigned afterwards and a test can fill the cache before stepping.
    controller_ = engine::GameObject::Create("Banners")->AddComponent<CloudAdsBannerController>();
    controller_->fullScreenAdsBanner = fullscreen_ = MakeView<FullscreenAdsBannerItemController>();
    controller_->homeAdsBanner = home_ = MakeView<HomeAdsBannerItemController>();
    controller_->supportAdsBanner = support_ = MakeView<SupportAdsBannerItemController>();
    controller_->forceUpdateBanner = update_ = MakeView<ForceUpdateCloudBannerItemController>();
  }
  // Runs before the base destroys the world, so the static pointer does not outlive the component
  // it points to.
  ~HouseBannerControllerTest() override { RemoteConfig::ins = nullptr; }

  // A list received just now, cached as the service's answer would be.
  static void CacheFresh(const std::vector<RawCloudAdsBanner>& banners) {
    // Call it before the first Step, as the controller takes its list when it starts. The order of
    // the records matters: it decides which banner of a placement comes first.
    CloudAdsBannerCollection list;
    list.banners = banners;
    Banners().SaveCachedBanners(list);
  }
  // In stored order, which the tests compare as well, since it shows the order in which the
  // placements were counted.
  static std::vector<BannerCounter> Counters() { return Banners().GetBannerCounters().bannerCounters; }

  RemoteConfig* config_ = nullptr;
  CloudAdsBannerController* controller_ = nullptr;
  FullscreenAdsBannerItemController* fullscreen_ = nullptr;
  HomeAdsBannerItemController* home_ = nullptr;
  SupportAdsBannerItemController* support_ = nullptr;
  ForceUpdateCloudBannerItemController* update_ = nullptr;
  // Requests are on for the whole test, since with this switch at 0 the controller would not even
  // use the cache.
  testing::ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
};

TEST_F(HouseBannerControllerTest, ItWaitsForTheRemoteConfigurationAndDoesNothingWhileSwitchedOff) {
  CacheFresh({Raw("h1", "home-banner")});
  config_->isLoad = false;
  Step(3);
  EXPECT_FALSE(controller_->Started());
  // The waiting controller is removed before the configuration counts as loaded; otherwise it
  // would start too and fill the home view.
  engine::Destroy(controller_->GetGameObject());
  Step();
  config_->isLoad = true;
  struct Switch {
    const char* name;
    int* field;
    int off;
  };
  // Each row holds the value that turns the controller off. The third works the other way round: 1
  // hands the placements to the other banner.
  for (const Switch& s : {Switch{"requests", &GameConfig::IS_CALL_API_REQUEST, 0},
                          Switch{"my ads", &GameConfig::IS_SHOW_MY_ADS_POPUP, 0},
                          Switch{"the other banner", &GameConfig::USE_KESH_ADS_BANNER, 1}}) {
    SCOPED_TRACE(s.name);
    testing::ConfigOverride<int> off(*s.field, s.off);
    // Made anew for each row, after the override, because the switches are read as a controller
    // starts.
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<CloudAdsBannerController>();
    idle->homeAdsBanner = home_;
    Step(2);
    // Started here means the wait for the configuration is over, so the empty result comes from
    // the switch and not from a controller still waiting.
    EXPECT_TRUE(idle->Started());
    EXPECT_FALSE(home_->GetGameObject()->ActiveSelf()) << "not even the cached list";
    EXPECT_TRUE(Counters().empty());
    engine::Destroy(idle->GetGameObject());
    Step();
  }
}

TEST_F(HouseBannerControllerTest, AFreshCacheFillsThePlacementsUnclickedFirstAndCountsTheFirstOfEach) {
  const std::string app = engine::Application::Identifier();
  CacheFresh({Raw("h1", "home-banner"), Raw("h2", "home-banner"), Raw("h3", "home-banner"),
              Raw("h4", "home-banner"), Raw("h5", "home-banner"), Raw("f1", "home-fullscreen"),
              Update("u-other", "com.other.game", engine::Application::Version() + ".1"),
              Update("u-own", app, engine::Application::Version() + ".1"), Raw("odd", "somewhere")});
  // Marking moves h1 and h2 behind the unclicked ones, so home opens on h3. It also writes their
  // counters, which is why they lead the expected list with a click and no view.
  Banners().MarkClicked("h1");
  Banners().MarkClicked("h2");
  // Without today's date the stored counts would be due for sending when the controller starts,
  // and this test compares them.
  Banners().SaveEventSubmissionDate();  // the counts were sent today
  Step(2);
  ASSERT_TRUE(controller_->Started());
  ASSERT_TRUE(home_->CurrentBanner());
  EXPECT_EQ(home_->CurrentBanner()->Id, "h3");
  EXPECT_EQ(fullscreen_->CurrentBanner()->Id, "f1");
  EXPECT_FALSE(support_->GetGameObject()->ActiveSelf()) << "no support banner";
  EXPECT_FALSE(update_->GetGameObject()->ActiveSelf()) << "only the first update is tried: another app";
  // The fields are id, clicks and views. Placements are counted in the order full screen, home,
  // support, one view for the first banner of each. Support has no banner and still gets an entry,
  // the last one; the update view gets none.
  const std::vector<BannerCounter> expected{
      {"h1", 1, 0}, {"h2", 1, 0}, {"f1", 0, 1}, {"h3", 0, 1}, {"", 0, 1}};
  EXPECT_EQ(Counters(), expected);
}

TEST_F(HouseBannerControllerTest, TheFullscreenSwitchKeepsItsPlacementEmptyButItsViewIsCounted) {
  testing::ConfigOverride<int> full(GameConfig::CLOUD_ADS_BANNER_FULL_ENABLE, 0);
  CacheFresh({Raw("f1", "home-fullscreen"), Raw("s1", "support")});
  Banners().SaveEventSubmissionDate();
  Step(2);
  EXPECT_FALSE(fullscreen_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(support_->CurrentBanner()->Id, "s1");
  // Same order as in the test above: f1 is counted although its view stayed hidden, then the home
  // placement that has no banner, then s1.
  const std::vector<BannerCounter> expected{{"f1", 0, 1}, {"", 0, 1}, {"s1", 0, 1}};
  EXPECT_EQ(Counters(), expected);
}

TEST_F(HouseBannerControllerTest, DueWithNoCountersNothingIsSentAndNoDateIsStored) {
  // No submission date is saved here, unlike in the two tests above, so sending is due at the
  // start. With no counters there is nothing to send, and the date must stay unset or the next
  // counts would wait for another day.
  CacheFresh({});
  Step(2);
  ASSERT_TRUE(controller_->Started());
  EXPECT_TRUE(Banners().IsEventSubmissionDue()) << "still due at the next start";
}

}  // namespace
}  // namespace tapline

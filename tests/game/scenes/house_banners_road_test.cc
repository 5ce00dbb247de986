// Home's house banners as a player meets them against the reference server (a child process on a fresh
// database in the test's data folder): the served banners with their downloaded pictures, a tap that opens
// the store link, the next start from the cache with the day's counts sent once, this game's banner leading
// into free play at its week, and a start with the server gone that shows the cached list. Captures of Home
// with its banners, the fullscreen banner and the update notice go to "<test temp folder>/house_banners/".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "game/ads/cloud_ads_banner_controller.h"
#include "game/ads/cloud_ads_banner_item_controller.h"
#include "game/catalogue/level_controller.h"
#include "game/core/mode_sub_screen.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/storage/ads_banner_storage.h"
#include "game/storage/storage_registry.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/label_checks.h"
#include "tests/support/reference_server.h"
#include "tests/support/screen_shape.h"

namespace tapline::testing {
namespace {

class HouseBannersRoadTest : public MenuTapTest {
 protected:
  HouseBannersRoadTest() : server_(data_.Path() / "server") {
    engine::Services::SetDevice(device_);
    // The desktop's analytics, which writes each event to analytics.jsonl in the data folder.
    engine::Services::SetAnalytics(std::make_shared<engine::LocalAnalytics>());
    engine::Services::Urls().SetSpawner([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return engine::OkStatus();
    });
  }
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << server_.Error();
    ASSERT_TRUE(StartWithDeployment(server_.SettingsFile(), deployment_));
  }

  static IAdsBannerStorage& Banners() { return StorageRegistry::Instance().AdsBanners(); }
  bool WaitFor(const std::function<bool()>& done) { return engine::testing::StepUntil(*world_, done); }

  // The seeded list with this app's update due (a version other than the app's), whose notice covers
  // Home; the list as it was, to serve again.
  std::string ServeOwnUpdate() {
    const std::string seeded = *server_.Data().BannerList();
    nlohmann::json list = nlohmann::json::parse(seeded);
    for (nlohmann::json& banner : list["banners"])
      if (banner["id"] == "update-tapline") banner["gameVersion"] = "99.0.0";
    server_.Data().SetBannerList(list.dump());
    return seeded;
  }
  // The cached list made a day old, so the next start asks again.
  static void CacheOld() {
    std::unique_ptr<CloudAdsBannerCollection> cached = Banners().LoadCachedBanners();
    cached->savedDate = "01/01/2020 00:00:00";
    Banners().SaveCachedBanners(*cached);
  }
  size_t Seen(const std::string& method, const std::string& path) {
    size_t count = 0;
    for (const server::SeenRequest& request : server_.Data().SeenRequests())
      count += request.method == method && request.path == path;
    return count;
  }
  // Home opened as a start opens it; the controller past its waits.
  CloudAdsBannerController* OpenHome() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    StepUntilOverlayGone();
    auto* controller = engine::FindObjectOfType<CloudAdsBannerController>();
    if (!controller || !WaitFor([&] { return controller->Started(); })) return nullptr;
    return controller;
  }
  // The placement's view once it shows a banner with its pictures in.
  template <class View>
  View* Shown(const engine::Ref<CloudAdsBannerItemController>& placement, bool withPictures = true) {
    auto* view = dynamic_cast<View*>(placement.Get());
    if (!view) return nullptr;
    const auto loaded = [](const engine::Ref<ImageLoader>& loader) {
      return loader && loader->GetGameObject()->ActiveSelf() && loader->rawImage->GetTexture();
    };
    const bool ready = WaitFor([&] {
      return view->CurrentBanner() && view->GetGameObject()->ActiveInHierarchy() &&
             (!withPictures || (loaded(view->iconLoader) &&
                                (!view->CurrentBanner()->HasBackground() || loaded(view->backgroundLoader))));
    });
    return ready ? view : nullptr;
  }
  // The design events the analytics service wrote, by name.
  std::vector<std::string> AnalyticsEvents() {
    std::vector<std::string> names;
    auto lines = engine::Files::ReadAllLines(data_.Path() / "analytics.jsonl");
    if (!lines) return names;
    for (const std::string& line : lines.Value()) {
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_object() && event.value("type", "") == "design") names.push_back(event.value("name", ""));
    }
    return names;
  }
  static std::optional<BannerCounter> Counter(const std::string& id) {
    for (const BannerCounter& counter : Banners().GetBannerCounters().bannerCounters)
      if (counter.bannerId == id) return counter;
    return std::nullopt;
  }

  // A tap on the widget at `path` under a view's object.
  ::testing::AssertionResult TapIn(const engine::Component& view, const std::string& path) {
    return engine::testing::Tap(*world_, *view.GetGameObject(), path);
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
  std::vector<std::string> opened_;
};

TEST_F(HouseBannersRoadTest, TheSeededListLeavesHomeUncoveredByAnUpdateNotice) {
  CloudAdsBannerController* controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  auto* fullscreen = Shown<FullscreenAdsBannerItemController>(controller->fullScreenAdsBanner);
  ASSERT_NE(fullscreen, nullptr);
  ASSERT_TRUE(TapIn(*fullscreen, "Box/BtnClose"));
  Step(2);
  const CloudAdsBannerItemController* update = controller->forceUpdateBanner.Get();
  EXPECT_TRUE(!update || !update->GetGameObject()->ActiveInHierarchy()) << "an update notice covers Home";
  EXPECT_NE(Shown<HomeAdsBannerItemController>(controller->homeAdsBanner), nullptr);
}

TEST_F(HouseBannersRoadTest, ATapOpensTheLinkTheNextStartsComeFromTheCacheAndThisGamesBannerOpensItsWeek) {
  CloudAdsBannerController* controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  auto* home = Shown<HomeAdsBannerItemController>(controller->homeAdsBanner);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->CurrentBanner()->Id, "home-lantern-run");
  EXPECT_EQ(home->content->Text(), "Lantern Run\nTap through the night market");
  EXPECT_GE(Seen("GET", "/files"), 2u) << "its icon and background came from the server";
  EXPECT_TRUE(std::filesystem::exists(data_.Path() / "CloudBannerImage" / "home-lantern-run" / "icon" /
                                      "localhost" / "files" / "banner_lantern_iconpng"))
      << "and are kept under the banner's id";
  EXPECT_EQ(Seen("POST", "/adsBanners/events"), 0u) << "nothing counted yet, nothing sent";
  // The fullscreen banner covers Home first; its close gives Home back.
  auto* fullscreen = Shown<FullscreenAdsBannerItemController>(controller->fullScreenAdsBanner);
  ASSERT_NE(fullscreen, nullptr);
  EXPECT_EQ(fullscreen->CurrentBanner()->Id, "fullscreen-moss-garden");
  ASSERT_TRUE(TapIn(*fullscreen, "Box/BtnClose"));
  Step();
  ASSERT_TRUE(Reachable(home->GetTransform()->Find("BtnBanner")->GetGameObject()));

  ASSERT_TRUE(TapIn(*home, "BtnBanner"));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], "https://store.tapline.example/details?id=com.tapline.lanternrun");
  EXPECT_TRUE(Banners().IsClicked("home-lantern-run"));
  EXPECT_TRUE(std::ranges::count(AnalyticsEvents(), "BannerAds:Click-home-banner") == 1);
  ASSERT_TRUE(Counter("home-lantern-run"));
  EXPECT_EQ(Counter("home-lantern-run")->clicked, 1);

  // The next start: the list from the cache, the unclicked banner first, yesterday's counts sent.
  const size_t listRequests = Seen("GET", "/adsBanners");
  controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  home = Shown<HomeAdsBannerItemController>(controller->homeAdsBanner);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->CurrentBanner()->Id, "home-week-two");
  EXPECT_EQ(Seen("GET", "/adsBanners"), listRequests) << "a fresh cache asks nothing";
  ASSERT_TRUE(WaitFor([&] { return server_.Data().BannerCounts().contains("home-lantern-run"); }));
  EXPECT_EQ(server_.Data().BannerCounts().at("home-lantern-run").clicked, 1);
  EXPECT_EQ(server_.Data().BannerCounts().at("home-lantern-run").viewed, 1);
  ASSERT_TRUE(WaitFor([&] { return !Counter("home-lantern-run"); })) << "sent counts leave the device";
  ASSERT_TRUE(Counter("home-week-two")) << "this start's views stay for tomorrow";
  EXPECT_EQ(Counter("home-week-two")->viewed, 1);
  EXPECT_EQ(Seen("POST", "/adsBanners/events"), 1u);

  // A later start that day sends nothing; this game's banner opens free play at its week, no link.
  controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  home = Shown<HomeAdsBannerItemController>(controller->homeAdsBanner);
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(home->CurrentBanner()->Id, "home-week-two");
  Step(10);
  EXPECT_EQ(Seen("POST", "/adsBanners/events"), 1u);
  auto* fullscreenAgain = Shown<FullscreenAdsBannerItemController>(controller->fullScreenAdsBanner);
  ASSERT_NE(fullscreenAgain, nullptr);
  ASSERT_TRUE(TapIn(*fullscreenAgain, "Box/BtnClose"));
  Step();
  ASSERT_TRUE(TapIn(*home, "BtnBanner"));
  EXPECT_EQ(opened_.size(), 1u) << "this game's banner opens no link";
  EXPECT_TRUE(Banners().IsClicked("home-week-two"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
  StepUntilOverlayGone();
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  int week = -1;
  for (const SongPtr& song : level->listSong)
    if (song->weekId == "week2") {
      week = song->week;
      break;
    }
  ASSERT_GE(week, 0);
  EXPECT_EQ(level->currentWeek, week);
  ASSERT_TRUE(WaitFor([] { return engine::FindObjectOfType<FreePlayController>() != nullptr; }));
}

TEST_F(HouseBannersRoadTest, WithTheServerGoneTheCachedListShowsAndAnExpiredOneLeavesHomeAsItIs) {
  CloudAdsBannerController* controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(Shown<HomeAdsBannerItemController>(controller->homeAdsBanner), nullptr);
  ASSERT_FALSE(Banners().LoadCachedBanners()->Expired());
  server_.Stop();

  engine::LogCapture log;
  controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  auto* home = Shown<HomeAdsBannerItemController>(controller->homeAdsBanner);
  ASSERT_NE(home, nullptr) << "the cached list and the kept pictures, without a server";
  EXPECT_EQ(home->CurrentBanner()->Id, "home-lantern-run");

  // A list a day old is asked for again; with no answer Home keeps its banners hidden, and nothing waits.
  std::unique_ptr<CloudAdsBannerCollection> cached = Banners().LoadCachedBanners();
  cached->savedDate = "01/01/2020 00:00:00";
  Banners().SaveCachedBanners(*cached);
  controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(WaitFor([&] { return log.Contains("Could not get banner", engine::LogLevel::kError); }));
  EXPECT_FALSE(controller->homeAdsBanner->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(controller->fullScreenAdsBanner->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Banners().LoadCachedBanners()->savedDate, "01/01/2020 00:00:00") << "nothing cached";
  ASSERT_TRUE(Tap("BtnStart")) << "Home works on";
}

TEST_F(HouseBannersRoadTest, LeavingHomeBeforeTheListArrivesShowsAndCountsNothingButTheListIsKept) {
  server::RouteBehaviour slow;
  slow.delayMs = 2000;
  server_.SetRouteBehaviour("/adsBanners", slow);
  CloudAdsBannerController* controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  const engine::Ref<CloudAdsBannerController> gone(controller);
  const engine::Ref<CloudAdsBannerItemController> home = controller->homeAdsBanner;
  EXPECT_FALSE(home->GetGameObject()->ActiveSelf()) << "Home does not wait for the list";
  ASSERT_TRUE(Tap("BtnStart"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 60), 0);
  ASSERT_FALSE(gone) << "Home left before the answer";
  ASSERT_FALSE(home);
  ASSERT_TRUE(Banners().LoadCachedBanners()->Expired()) << "the answer is still on its way";

  ASSERT_TRUE(WaitFor([&] { return !Banners().LoadCachedBanners()->Expired(); }));
  const std::unique_ptr<CloudAdsBannerCollection> cached = Banners().LoadCachedBanners();
  EXPECT_FALSE(cached->All().empty()) << "the late answer is cached for the next start";
  EXPECT_TRUE(Banners().GetBannerCounters().bannerCounters.empty()) << "no view for a screen that went";
  EXPECT_EQ(engine::FindObjectOfType<HomeAdsBannerItemController>(), nullptr) << "none shown elsewhere";
  Step(5);
  EXPECT_EQ(Seen("GET", "/adsBanners"), 1u);
}

class HouseBannersCaptureTest : public HouseBannersRoadTest,
                                public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(HouseBannersCaptureTest, HomeWithItsBannersTheFullscreenBannerAndTheUpdateNotice) {
  const ScreenShape shape = GetParam();
  const std::string name = shape.name;
  UseRatio({shape.name, shape.width, shape.height});
  // This app's update due: its notice covers Home.
  const std::string seeded = ServeOwnUpdate();
  const std::string due = *server_.Data().BannerList();
  CloudAdsBannerController* controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  auto* update = Shown<ForceUpdateCloudBannerItemController>(controller->forceUpdateBanner);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->CurrentBanner()->Id, "update-tapline");
  EXPECT_EQ(update->backupDataId->Text(), StorageRegistry::Instance().PlayerSelections().BackupDataId());
  Step();
  engine::testing::CaptureFrame(*world_, "house_banners", "update_notice_" + name);
  for (const std::string& problem : engine::testing::LabelProblems(*update->GetGameObject()))
    ADD_FAILURE() << problem;

  // The seeded list, whose update is this app's own version: the fullscreen banner, then Home under it.
  server_.Data().SetBannerList(seeded);
  CacheOld();
  controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  auto* fullscreen = Shown<FullscreenAdsBannerItemController>(controller->fullScreenAdsBanner);
  ASSERT_NE(fullscreen, nullptr);
  auto* home = Shown<HomeAdsBannerItemController>(controller->homeAdsBanner);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(Shown<SupportAdsBannerItemController>(controller->supportAdsBanner), nullptr);
  Step();
  engine::testing::CaptureFrame(*world_, "house_banners", "fullscreen_" + name);
  for (const std::string& problem : engine::testing::LabelProblems(*fullscreen->GetGameObject()))
    ADD_FAILURE() << problem;
  ASSERT_TRUE(TapIn(*fullscreen, "Box/BtnClose"));
  Step(2);
  engine::testing::CaptureFrame(*world_, "house_banners", "home_" + name);
  for (const std::string& problem : engine::testing::LabelProblems(*home->GetGameObject()))
    ADD_FAILURE() << problem;

  // The notice's copy button, on the list that asks for the update.
  CacheOld();
  server_.Data().SetBannerList(due);
  controller = OpenHome();
  ASSERT_NE(controller, nullptr);
  update = Shown<ForceUpdateCloudBannerItemController>(controller->forceUpdateBanner);
  ASSERT_NE(update, nullptr);
  ASSERT_TRUE(TapIn(*update, "Box/BtnCopy"));
  EXPECT_EQ(device_->clipboard, update->backupDataId->Text());
  EXPECT_EQ(ShownToasts(), std::vector<std::string>{"Copied to clipboard!"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, HouseBannersCaptureTest,
                         ::testing::Values(ScreenShape{"portrait", 540, 960},
                                           ScreenShape{"landscape", 960, 540}),
                         ShapeName);

}  // namespace
}  // namespace tapline::testing

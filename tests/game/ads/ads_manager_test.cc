#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "engine/text/date_time.h"
#include "game/ads/ads_data.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/banner_area.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/scenes/ads_hooks.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using testing::ConfigOverride;

class AdsManagerTest : public engine::testing::WorldTest {
 protected:
  AdsManagerTest() {
    engine::Services::Reset();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    ConnectAds();
  }
  ~AdsManagerTest() override {
    ConnectAds();  // the hooks a test replaced
    AdsHooks::accumulatedAdsStep = nullptr;
    AdsHooks::countWatchedAd = nullptr;
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    world_.reset();
    engine::Services::Reset();
  }
  // Started, every kind loaded, and past the pauses that hold interstitials back after start-up (the second
  // clock's 30 s).
  AdsManager& Ready() {
    AdsManager& manager = *AdsManager::Instance();
    Step(31, 1.0);
    EXPECT_TRUE(manager.isInitAdmob);
    EXPECT_TRUE(manager.IsInterstitialReady());
    return manager;
  }
  // Shows on the clock and reports what the callbacks said.
  std::vector<bool> Show(AdsManager& manager, bool isMain) {
    std::vector<bool> results;
    manager.ShowAdsAndLoading(
        isMain, [&](bool shown) { results.push_back(shown); }, [&] { ++closes_; });
    return results;
  }

  std::shared_ptr<engine::FakeAds> ads_;
  int closes_ = 0;
};

TEST_F(AdsManagerTest, ShownAdReportsTrueThenItsCloseAndStartsTheClock) {
  AdsManager& manager = Ready();
  // The loading overlay covers the screen from the show until the close path ends it.
  std::vector<std::string> overlay;
  AdsHooks::startLoading = [&](float fade) { overlay.push_back("start " + std::to_string(fade)); };
  AdsHooks::endLoading = [&](float fade) { overlay.push_back("end " + std::to_string(fade)); };
  EXPECT_EQ(AdsManager::ins.Get(), &manager);
  EXPECT_EQ(Show(manager, false), std::vector<bool>{true});
  EXPECT_EQ(overlay, std::vector<std::string>{"start 0.500000"});
  ASSERT_EQ(ads_->Shown().size(), 1u);
  EXPECT_EQ(closes_, 0);
  ads_->Shown()[0]->closed.Raise();
  Step(2);
  EXPECT_EQ(overlay, (std::vector<std::string>{"start 0.500000", "end 0.500000"}));
  EXPECT_EQ(closes_, 0) << "the close reaches the caller through two posts";
  Step();
  EXPECT_EQ(closes_, 1);
  EXPECT_TRUE(manager.IsInterstitialReady()) << "the next one is loaded after a showing";

  EXPECT_EQ(Show(manager, false), std::vector<bool>{false}) << "the second clock waits its 30 s";
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false}) << "the close stamped both clocks";
  Step(597);  // the clocks were stamped two frames after the close was raised
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false}) << "9.98 s after the close";
  Step(2);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{true}) << "10 s after the close";
  ASSERT_FALSE(ads_->Shown().empty());
  ads_->Shown().back()->failedToShow.Raise({engine::AdErrorCode::Internal, "gone"});
  Step(3);
  EXPECT_EQ(closes_, 2) << "a failed showing still reports the close";
}

TEST_F(AdsManagerTest, RulesThatRefuseNeverCallTheClose) {
  struct Case {
    const char* name;
    bool removeAds;
    int songsPlayed;
    bool afterRewarded;
  };
  ConfigOverride minimum(GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS, 2);
  for (const Case& c :
       {Case{"too few songs", false, 1, false}, Case{"just after a rewarded ad", false, 5, true}}) {
    SCOPED_TRACE(c.name);
    PlayerDataStore::SetSongsPlayed(c.songsPlayed);
    AdsManager& manager = Ready();
    if (c.afterRewarded)
      manager.lastTimeShowAdsReward = static_cast<float>(engine::Time::RealtimeSinceStartup());
    EXPECT_FALSE(manager.CanShowInterstitial(true));
    EXPECT_EQ(Show(manager, true), std::vector<bool>{false});
    Step(2);
    EXPECT_EQ(closes_, 0);
    EXPECT_TRUE(ads_->Shown().empty());
  }
  PlayerDataStore::SetSongsPlayed(2);
  Step(301);  // past the pause after the rewarded ad
  EXPECT_TRUE(AdsManager::Instance()->CanShowInterstitial(true));
}

// Start-up: every kind is asked for once, in order; with ads removed only the rewarded video, and the
// gate refuses every interstitial while rewarded ads still show.
TEST_F(AdsManagerTest, StartUpLoadsWhatTheRemoveAdsStateAllows) {
  using engine::AdKind;
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "ads removed" : "ads on");
    world_.reset();  // one world, and one manager, at a time
    world_ = std::make_unique<engine::World>();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    engine::PlayerPrefs::SetInt("remove_ads", removed ? 1 : 0);
    ConfigOverride volume(GameConfig::ADMOB_ADS_VOLUME, 0.5f);
    SettingsStore::CurrentVolume = 0.3f;
    AdsManager& manager = *AdsManager::Instance();
    // The SDK's answer comes a frame later, and what its start-up completes is posted once more.
    Step();
    EXPECT_EQ(ads_->InitializeCount(), 1);
    EXPECT_FALSE(manager.isInitAdmob);
    EXPECT_TRUE(ads_->Loads().empty());
    Step();
    EXPECT_TRUE(manager.isInitAdmob);
    Step(31, 1.0);
    std::vector<AdKind> kinds;
    for (const auto& load : ads_->Loads()) kinds.push_back(load.kind);
    // The banner, the portrait and the landscape interstitial, the video, the rewarded interstitial.
    const std::vector<AdKind> expected =
        removed ? std::vector<AdKind>{AdKind::Rewarded}
                : std::vector<AdKind>{AdKind::Banner, AdKind::Interstitial, AdKind::Interstitial,
                                      AdKind::Rewarded, AdKind::RewardedInterstitial};
    EXPECT_EQ(kinds, expected);
    EXPECT_TRUE(manager.isInitAdmob);
    EXPECT_EQ(manager.isAdsRemoved, removed);
    EXPECT_FLOAT_EQ(ads_->AppVolume(), 0.15f);
    EXPECT_EQ(Show(manager, true), std::vector<bool>{!removed});
    manager.ShowRewardedAd(nullptr, nullptr, nullptr, true, std::nullopt);
    ASSERT_FALSE(ads_->Shown().empty());
    EXPECT_EQ(ads_->Shown().back()->Kind(), AdKind::Rewarded) << "the rewarded video shows either way";
  }
  engine::PlayerPrefs::SetInt("remove_ads", 0);
  SettingsStore::CurrentVolume = 1;
}

// A resume loads again each kind whose load is at least ADMOB_ADS_EXPIRED_MINUTES old, in order, whether
// or not an ad is held; younger loads stay.
TEST_F(AdsManagerTest, AResumeReloadsTheExpiredKinds) {
  using engine::AdKind;
  using engine::TimeSpan;
  struct Case {
    const char* name;
    double interstitialAge, videoAge, rewardedInterstitialAge;  // minutes
    std::vector<AdKind> reloaded;
  };
  const Case cases[] = {
      {"59 minutes", 59, 59, 59.9, {}},
      {"60 minutes", 60, 60, 60, {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial}},
      {"only the video", 10, 61, 30, {AdKind::Rewarded}},
  };
  AdsManager& manager = Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::DateTime now = engine::DateTime::UtcNow();
    manager.interstitialLoadTime = now - TimeSpan::FromMinutes(c.interstitialAge);
    manager.rewardedVideoLoadTime = now - TimeSpan::FromMinutes(c.videoAge);
    manager.rewardedInterstitialLoadTime = now - TimeSpan::FromMinutes(c.rewardedInterstitialAge);
    const size_t before = ads_->Loads().size();
    manager.OnApplicationPause(true);
    manager.OnApplicationPause(false);
    std::vector<AdKind> kinds;
    for (size_t i = before; i < ads_->Loads().size(); ++i) kinds.push_back(ads_->Loads()[i].kind);
    EXPECT_EQ(kinds, c.reloaded);
    Step(2);
  }
  EXPECT_TRUE(manager.IsInterstitialReady()) << "the reloaded ad is held again";
}

// A load the network never answers fails after 15 s, so the next ask loads again; its late answer is
// dropped. A show that raises nothing fails after 5 s and ends like a failed show.
TEST_F(AdsManagerTest, UnansweredLoadsAndShowsTimeOut) {
  AdsManager& manager = Ready();
  EXPECT_EQ(Show(manager, true), std::vector<bool>{true});
  Step(299);
  EXPECT_EQ(closes_, 0);
  Step(4);
  EXPECT_EQ(closes_, 1) << "no event in 5 s is a failed show, which ends with the close";
  Step(2);  // the next interstitial loads

  ads_->HoldAnswers(true);
  manager.interstitialLoadTime = engine::DateTime::UtcNow() - engine::TimeSpan::FromMinutes(61);
  const size_t before = ads_->Loads().size();
  manager.OnApplicationPause(false);
  ASSERT_EQ(ads_->Loads().size(), before + 1) << "the expired interstitial is asked for again";
  Step(60 * 14);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false});
  EXPECT_EQ(ads_->Loads().size(), before + 1) << "14 s: the load is still waited for";
  Step(61);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false});
  EXPECT_EQ(ads_->Loads().size(), before + 2) << "past 15 s the load has failed and a new one starts";
  ASSERT_TRUE(ads_->AnswerFirstHeld());
  Step(2);
  EXPECT_FALSE(manager.IsInterstitialReady()) << "the timed-out load's late answer is dropped";
  ASSERT_TRUE(ads_->AnswerFirstHeld());
  Step(2);
  EXPECT_TRUE(manager.IsInterstitialReady());
}

// A permitted interstitial first gives the accumulated-ads step its turn (the request counts as on screen
// meanwhile), then shows and counts once; one the rules refuse never reaches the step.
TEST_F(AdsManagerTest, APermittedInterstitialWaitsForTheAccumulatedAdsStepAndCountsOnce) {
  std::function<void()> pending;
  int steps = 0, counted = 0;
  AdsHooks::accumulatedAdsStep = [&](std::function<void()> next) {
    ++steps;
    pending = std::move(next);
  };
  AdsHooks::countWatchedAd = [&] { ++counted; };
  AdsManager& manager = Ready();
  std::vector<bool> results = Show(manager, true);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(results.empty()) << "the step decides when the ad comes";
  EXPECT_TRUE(ads_->Shown().empty());
  EXPECT_TRUE(manager.interstitialOnScreen);
  ASSERT_TRUE(pending);
  std::exchange(pending, nullptr)();
  ASSERT_EQ(ads_->Shown().size(), 1u);
  EXPECT_EQ(counted, 1);
  ads_->Shown()[0]->closed.Raise();
  Step(3);
  EXPECT_EQ(closes_, 1);
  EXPECT_FALSE(manager.interstitialOnScreen);

  EXPECT_EQ(Show(manager, true), std::vector<bool>{false}) << "just after the last one";
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(counted, 1);
  EXPECT_FALSE(manager.interstitialOnScreen);
}

// The unit ids: the built-in asset's on the first access, with the configuration's non-empty ids over
// them from the second on; a load asks for the id read at that moment.
TEST_F(AdsManagerTest, TheUnitIdsComeFromTheAssetWithTheConfiguredOnesOverThemAfterTheFirstAccess) {
  AdsData::Reset();
  ConfigOverride full(GameConfig::ADMOB_FULL_ID, std::string("configured/interstitial"));
  ConfigOverride banner(GameConfig::ADMOB_BANNER_ID, std::string());
  EXPECT_EQ(AdsData::Current().admob_full_video_id, "tapline-test/interstitial") << "the first access";
  EXPECT_EQ(AdsData::Current().admob_full_video_id, "configured/interstitial");
  EXPECT_EQ(AdsData::Current().admob_banner_id, "tapline-test/banner") << "an empty id overrides nothing";
  ads_->SetFill(false);
  AdsManager& manager = *AdsManager::Instance();
  Step(31, 1.0);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false});
  ASSERT_FALSE(ads_->Loads().empty());
  EXPECT_EQ(ads_->Loads().back().unitId, "configured/interstitial");
  AdsData::Reset();
}

// What the gate sends to analytics: a screen-change interstitial is marked, a main one is not, and an
// allowed request with nothing loaded is a failed show; a refusal by the rules sends nothing.
TEST_F(AdsManagerTest, TheGateSendsItsShowAndFailureEvents) {
  auto analytics = std::make_shared<engine::LocalAnalytics>();
  analytics->SetLogPath(::testing::TempDir() + "ads_gate_analytics.jsonl");
  engine::Services::SetAnalytics(analytics);
  AdsManager& manager = Ready();
  const auto names = [&] {
    std::vector<std::string> out;
    for (const auto& event : analytics->Events())
      if (event.value("type", "") == "design")
        out.push_back(event.value("name", "") + (event.contains("value") ? "=" + event["value"].dump() : ""));
      else if (event.value("type", "") == "ad")
        out.push_back("ad:" + event.value("placement", ""));
    return out;
  };
  EXPECT_EQ(Show(manager, false), std::vector<bool>{true});
  ads_->Shown().back()->closed.Raise();
  Step(2);
  ads_->SetFill(false);
  Step(60 * 10 + 1);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{true});
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false}) << "refused: just shown";
  ads_->Shown().back()->closed.Raise();
  Step(60 * 10 + 2);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false}) << "allowed, but the reload did not fill";
  // The shown adapter marks the screen change before the show event; each close asks for the next ad,
  // and the second one does not fill.
  EXPECT_EQ(names(),
            (std::vector<std::string>{"Ads:ShowAds:NotMain=1.0", "ad:tapline-test/interstitial",
                                      "ad:tapline-test/interstitial", "Ads:OnAdFailedToLoad:Interstitial",
                                      "Ads:FailedShow:Interstitial"}));
}

TEST_F(AdsManagerTest, NoFillReportsFalseAndAsksAgain) {
  ads_->SetFill(false);
  AdsManager& manager = *AdsManager::Instance();
  Step(31, 1.0);
  const size_t started = ads_->Loads().size();
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false});
  EXPECT_EQ(ads_->Loads().size(), started + 1) << "one more when asked without an ad";
}

// The banner rules, each on a started manager whose first banner is up: the game-scene rule of the show,
// the rule that keeps a banner through a hide without force, the banner used in the game scenes and the
// refusal once ads are removed; the published ratio follows what shows.
TEST_F(AdsManagerTest, TheBannerRulesDecideWhatShowsAndTheRatioFollows) {
  enum Op { Show, ShowInGame, Hide, ForceHide };
  struct Case {
    const char* name;
    const char* scene;
    int noRefresh, showInGame, levels, songsPlayed;
    bool removed;
    Op op;
    const char* shownUnit;  // null: no banner shows
  };
  constexpr const char* kNormal = "tapline-test/banner";
  constexpr const char* kNoRefresh = "tapline-test/banner-no-refresh";
  const Case cases[] = {
      {"game-scene rule with the defaults", "Game", 0, 0, 0, 5, false, ShowInGame, nullptr},
      {"show without the rule", "Game", 0, 0, 0, 0, false, Show, kNormal},
      {"the rule outside the game scene", "Home", 0, 0, 0, 0, false, ShowInGame, kNormal},
      {"banners in game on, too few songs", "Game", 0, 1, 3, 2, false, ShowInGame, nullptr},
      {"banners in game on, enough songs", "Game", 0, 1, 3, 3, false, ShowInGame, kNormal},
      {"hide without force, defaults keep it", "Game", 0, 0, 0, 0, false, Hide, kNormal},
      {"hide without force, below the songs", "Game", 0, 0, 3, 2, false, Hide, nullptr},
      {"hide without force, enough songs", "Game", 0, 0, 3, 3, false, Hide, kNormal},
      {"hide without force, banners in game on", "Game", 0, 1, 3, 2, false, Hide, kNormal},
      {"hide with force", "Game", 0, 1, 3, 3, false, ForceHide, nullptr},
      {"the game scene's own banner", "Game", 1, 0, 0, 0, false, Show, kNoRefresh},
      {"a container scene keeps the normal one", "GameContainer", 1, 0, 0, 0, false, Show, kNormal},
      {"ads removed: a loaded banner stays hidden", "Home", 0, 0, 0, 0, true, Show, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.reset();  // one world, and one manager, at a time
    world_ = std::make_unique<engine::World>();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    engine::SceneManager::Register(c.scene, [] {});
    engine::SceneManager::LoadScene(c.scene);
    GameObject::Create("Level")->AddComponent<LevelController>();
    ASSERT_EQ(LevelController::GetSceneGameName(), "Game");
    ConfigOverride noRefresh(GameConfig::USE_BANNER_ADS_NO_REFRESH_IN_GAME, c.noRefresh);
    ConfigOverride inGame(GameConfig::IS_SHOW_BANNER_IN_GAME, c.showInGame);
    ConfigOverride levels(GameConfig::NUM_LEVEL_SHOW_BANNER_IN_GAME, c.levels);
    PlayerDataStore::SetSongsPlayed(c.songsPlayed);
    AdsManager& manager = *AdsManager::Instance();
    Step(3);
    ASSERT_TRUE(manager.IsBannerDisplayed()) << "the first banner outcome puts a banner up";
    manager.isAdsRemoved = c.removed;
    if (c.op == Show || c.op == ShowInGame) {
      manager.hideBannerView(true);
      manager.showBannerView(c.op == ShowInGame);
    } else {
      manager.hideBannerView(c.op == ForceHide);
    }
    std::vector<std::string> shown;
    float ratio = 0;
    for (const auto& banner : ads_->Banners())
      if (banner->IsVisible()) {
        shown.push_back(banner->UnitId());
        ratio = static_cast<float>(banner->HeightInPixels()) / static_cast<float>(banner->WidthInPixels());
      }
    EXPECT_EQ(shown, c.shownUnit ? std::vector<std::string>{c.shownUnit} : std::vector<std::string>{});
    EXPECT_EQ(manager.IsBannerDisplayed(), c.shownUnit != nullptr);
    EXPECT_EQ(BannerArea::heightDevideWidth, ratio);
  }
}

// In a game scene with the no-refresh banner on but not loaded, the show asks for it and the normal banner
// stands in; once it has loaded it takes the normal one's place. Only the normal banner is collapsible.
TEST_F(AdsManagerTest, AMissingNoRefreshBannerIsAskedForWhileTheNormalOneStandsIn) {
  auto analytics = std::make_shared<engine::LocalAnalytics>();
  analytics->SetLogPath(::testing::TempDir() + "ads_banner_analytics.jsonl");
  engine::Services::SetAnalytics(analytics);
  ConfigOverride collapsible(GameConfig::IS_ENABLE_COLLAPSIBLE_BANNER, 1);
  engine::SceneManager::Register("Game", [] {});
  engine::SceneManager::LoadScene("Game");
  AdsManager& manager = *AdsManager::Instance();
  Step(3);
  ConfigOverride noRefresh(GameConfig::USE_BANNER_ADS_NO_REFRESH_IN_GAME, 1);
  manager.showBannerView(false);
  bool failedShowSent = false;
  for (const auto& event : analytics->Events())
    failedShowSent = failedShowSent || event.value("name", "") == "Ads:FailedShow:bannerViewNoRefresh";
  EXPECT_TRUE(failedShowSent);
  const auto visible = [&] {
    std::vector<std::string> out;
    for (const auto& banner : ads_->Banners())
      if (banner->IsVisible()) out.push_back(banner->UnitId());
    return out;
  };
  EXPECT_EQ(visible(), std::vector<std::string>{"tapline-test/banner"});
  Step(2);
  manager.showBannerView(false);
  EXPECT_EQ(visible(), std::vector<std::string>{"tapline-test/banner-no-refresh"});
  std::map<std::string, std::map<std::string, std::string>> extras;
  for (const auto& load : ads_->Loads())
    if (load.kind == engine::AdKind::Banner) extras[load.unitId] = load.request.extras;
  EXPECT_EQ(extras["tapline-test/banner"], (std::map<std::string, std::string>{{"collapsible", "bottom"}}));
  EXPECT_TRUE(extras["tapline-test/banner-no-refresh"].empty());
}

// Landscape-left shows the landscape interstitial. A failed landscape load is asked for again only by a
// resume that finds its request expired; requests in between take the not-ready path, which reloads only
// the portrait ad.
TEST_F(AdsManagerTest, TheLandscapeInterstitialIsRetriedOnlyOnResume) {
  ads_->SetFill(false);
  AdsManager& manager = *AdsManager::Instance();
  Step(31, 1.0);
  ads_->SetFill(true);
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  const auto interstitialLoads = [&] {
    return std::count_if(ads_->Loads().begin(), ads_->Loads().end(),
                         [](const auto& load) { return load.kind == engine::AdKind::Interstitial; });
  };
  const auto started = interstitialLoads();
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false});
  EXPECT_EQ(interstitialLoads(), started + 1) << "the portrait ad, missing";
  Step(2);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false}) << "only the portrait ad is held";
  EXPECT_EQ(interstitialLoads(), started + 1) << "the landscape one is not asked for";

  manager.interstitialLandscapeLoadTime = engine::DateTime::UtcNow() - engine::TimeSpan::FromMinutes(60);
  manager.OnApplicationPause(true);
  manager.OnApplicationPause(false);
  ASSERT_EQ(interstitialLoads(), started + 2) << "the resume asks for the expired landscape ad";
  Step(2);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{true});
  ASSERT_EQ(ads_->Shown().size(), 1u);
  const std::shared_ptr<engine::FullScreenAd> landscape = ads_->Shown()[0];
  landscape->closed.Raise();
  Step(3);
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(interstitialLoads(), started + 3) << "its close asks for the next landscape ad";

  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  Step(60 * 10 + 1);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{true});
  ASSERT_EQ(ads_->Shown().size(), 2u);
  EXPECT_NE(ads_->Shown()[1], landscape) << "the portrait ad shows in portrait";
}

// ShowRewardedAd's chain: a rewarded video, else a rewarded interstitial, else an interstitial that pays
// on its close, else the failure at once; the one ending that runs brings the banner back.
TEST_F(AdsManagerTest, TheRewardedAdTakesTheBestAdAtHandAndRunsOneEnding) {
  struct Case {
    const char* name;
    bool video, rewardedInterstitial, interstitial;
    enum { Reward, Close, Fail } network;
    engine::AdKind shownKind;
    const char* ending;
  };
  using engine::AdKind;
  const Case cases[] = {
      {"video paid", true, true, true, Case::Reward, AdKind::Rewarded, "success"},
      {"video closed early", true, true, true, Case::Close, AdKind::Rewarded, "skip"},
      {"video failed to show", true, false, false, Case::Fail, AdKind::Rewarded, "skip"},
      {"rewarded interstitial paid", false, true, true, Case::Reward, AdKind::RewardedInterstitial,
       "success"},
      {"rewarded interstitial failed", false, true, false, Case::Fail, AdKind::RewardedInterstitial, "fail"},
      {"interstitial closed pays", false, false, true, Case::Close, AdKind::Interstitial, "success"},
      {"interstitial failed still pays", false, false, true, Case::Fail, AdKind::Interstitial, "success"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.reset();  // one world at a time
    world_ = std::make_unique<engine::World>();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    // Load what the case has at hand: a video, a rewarded interstitial, an interstitial.
    ads_->SetFill(false);
    AdsManager& manager = *AdsManager::Instance();
    Step(31, 1.0);
    ads_->SetFill(true);
    manager.showBannerView(false);
    Step(2);
    ads_->SetFill(c.video);
    manager.ShowRewardedAd(nullptr, nullptr, nullptr, false,
                           std::nullopt);  // nothing at hand: it asks for a video
    Step(2);
    ads_->SetFill(c.rewardedInterstitial);
    (void)manager.IsRewardedInterstitialAdReady();
    Step(2);
    ads_->SetFill(c.interstitial);
    manager.ShowAdsAndLoading(true, nullptr, nullptr);  // none loaded: it asks for one
    Step(2);
    ads_->SetFill(false);
    ASSERT_TRUE(manager.IsBannerDisplayed());
    const size_t before = ads_->Shown().size();
    std::vector<std::string> endings;
    manager.ShowRewardedAd([&] { endings.push_back("success"); }, [&] { endings.push_back("fail"); },
                           [&] { endings.push_back("skip"); }, true, std::nullopt);
    ASSERT_EQ(ads_->Shown().size(), before + 1);
    const std::shared_ptr<engine::FullScreenAd> shown = ads_->Shown().back();
    EXPECT_EQ(shown->Kind(), c.shownKind);
    Step(2);
    EXPECT_FALSE(manager.IsBannerDisplayed()) << "out of the ad's way";
    EXPECT_TRUE(endings.empty());
    if (c.network == Case::Reward) shown->RaiseReward({"coin", 1});
    if (c.network == Case::Fail)
      shown->failedToShow.Raise({engine::AdErrorCode::Internal, "gone"});
    else
      shown->closed.Raise();
    Step(3);
    EXPECT_EQ(endings, std::vector<std::string>{c.ending});
    EXPECT_TRUE(manager.IsBannerDisplayed()) << "back after the ad";
  }
}

TEST_F(AdsManagerTest, ARewardedAdWithNothingAtHandFailsAtOnceAndAsksForAVideo) {
  ads_->SetFill(false);
  AdsManager& manager = *AdsManager::Instance();
  Step(31, 1.0);
  std::vector<std::string> endings;
  manager.ShowRewardedAd([&] { endings.push_back("success"); }, [&] { endings.push_back("fail"); },
                         [&] { endings.push_back("skip"); }, true, std::nullopt);
  EXPECT_EQ(endings, std::vector<std::string>{"fail"});
  EXPECT_TRUE(ads_->Shown().empty());
  ASSERT_FALSE(ads_->Loads().empty());
  EXPECT_EQ(ads_->Loads().back().kind, engine::AdKind::Rewarded);
}

}  // namespace
}  // namespace tapline

/*
 * Runs the ads manager in its mediation variant against two fake SDKs: one that should do the work
 * and one that should hear nothing. A test makes the manager through AdsManager::Instance(), steps
 * it past its start-up, then raises load and close events on the fake and steps again so that the
 * manager handles them. Results are read from the fakes' request and show records, from the
 * callbacks' order in a log and, for the banner, from the drawn strip. The config switch and the
 * fakes have to be in place before the manager is made, because it picks its variant and its SDK
 * from them.
 */
#include "game/ads/mediation_ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/image/image.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/services/analytics.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_mediation.h"
#include "engine/services/services.h"
#include "engine/text/date_time.h"
#include "game/ads/ads_data.h"
#include "game/ads/banner_area.h"
#include "game/core/game_config.h"
#include "game/scenes/ads_hooks.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

// The mediation switch on, the fake mediation SDK and the fake mobile ads SDK, which must stay unused.
class MediationAdsManagerTest : public engine::testing::WorldTest {
 protected:
  // The switch, a member, is already on when this body runs, but no manager is made here. A test
  // can therefore set more overrides before it calls Instance().
  MediationAdsManagerTest() {
    engine::Services::Reset();
    engine::Services::SetAds(ads_);
    engine::Services::SetMediation(mediation_);
    ConnectAds();
  }
  ~MediationAdsManagerTest() override {
    // Destroys the manager while the fakes are still installed, so its teardown does not meet
    // reset services.
    world_.reset();
    engine::Services::Reset();
  }
  // Made, started and past the second clock's pause after start-up.
  AdsManager& Started() {
    // The first Instance() call in a world makes the manager; the 31 steps of one second each then
    // carry it past the pause. The flag checked afterwards is the base's own, which the variant
    // has to set too.
    AdsManager& manager = *AdsManager::Instance();
    Step(31, 1.0);
    EXPECT_TRUE(manager.isInitAdmob);
    return manager;
  }

  ConfigOverride<int> mediationOn_{GameConfig::IS_FORCE_SHOW_VELMAR_ADS, 1};
  // Shared with the services, so a test can raise events and read counts on the same objects the
  // manager uses.
  std::shared_ptr<engine::FakeAds> ads_ = std::make_shared<engine::FakeAds>();
  std::shared_ptr<engine::FakeMediation> mediation_ = std::make_shared<engine::FakeMediation>();
};

// The switch puts the variant in the base's place on the same object from the start; it starts only the
// mediation SDK, with the key and the units in order, and leaves the mobile ads SDK alone: the landscape
// interstitial, the no-refresh banner and the ads' volume are not sent to it.
TEST_F(MediationAdsManagerTest, TheSwitchMakesTheVariantTheManagerAndStartsOnlyTheMediationSdk) {
  ConfigOverride noRefresh(GameConfig::USE_BANNER_ADS_NO_REFRESH_IN_GAME, 1);
  AdsManager* manager = AdsManager::Instance();
  // Checked before any step: the variant must be there from the first call, or code that kept the
  // returned pointer would hold the base that is about to go.
  ASSERT_NE(dynamic_cast<MediationAdsManager*>(manager), nullptr);
  EXPECT_EQ(AdsManager::ins.Get(), manager);
  Step(31, 1.0);
  EXPECT_EQ(manager->GetGameObject()->GetComponents<AdsManager>().size(), 1u) << "the base has gone";
  EXPECT_TRUE(mediation_->IsInitialized());
  EXPECT_EQ(mediation_->Units(), (std::vector<engine::MediationUnit>{engine::MediationUnit::Rewarded,
                                                                     engine::MediationUnit::Interstitial,
                                                                     engine::MediationUnit::Banner}));
  EXPECT_EQ(mediation_->BannerRequests(), 1);
  EXPECT_EQ(mediation_->InterstitialRequests(), 1);
  EXPECT_EQ(mediation_->RewardedRequests(), 2)
      << "the video, and the video again for the rewarded interstitial";
  // Called by hand, as a volume change would otherwise simply not occur in this test; the plain
  // SDK's volume must stay as it was.
  manager->UpdateVolume();
  EXPECT_EQ(ads_->InitializeCount(), 0);
  EXPECT_TRUE(ads_->Loads().empty());
  EXPECT_FLOAT_EQ(ads_->AppVolume(), 1);

  // A key in the configuration wins; without one, the key comes from the current ads data.
  for (const auto& [configured, expected] :
       {std::pair<std::string, std::string>{"", AdsData::Current().MEDIATION_ADS_ID}, {"key-7", "key-7"}}) {
    ConfigOverride key(GameConfig::MEDIATION_APP_KEY, configured);
    EXPECT_EQ(MediationAdsManager::AppKey(), expected);
  }
}

// The overrides at work through the base's own steps, each on a started variant.
TEST_F(MediationAdsManagerTest, TheBaseStepsRunOnTheMediationOverrides) {
  // Each case gets a started manager and an empty log to which its callbacks add, so one
  // comparison covers both which callbacks ran and in what order.
  struct Case {
    const char* name;
    std::function<void(AdsManager&, std::vector<std::string>&)> run;
  };
  const auto record = [](std::vector<std::string>& log, const char* what) {
    return [&log, what] { log.push_back(what); };
  };
  const Case cases[] = {
      {"an interstitial shows through the SDK and the next one is asked for by a later request",
       [&](AdsManager& m, std::vector<std::string>& log) {
         // nullopt means the load ended without an error. The step after it lets the manager take
         // the event, before which it has no interstitial to show.
         mediation_->CompleteInterstitialLoad(std::nullopt);
         Step();
         m.ShowAdsAndLoading(
             true, [&log](bool shown) { log.push_back(shown ? "shown" : "refused"); }, record(log, "closed"));
         EXPECT_EQ(mediation_->InterstitialShows(), std::vector<std::string>{"video"});
         mediation_->interstitialClosed.Raise();
         Step(3);
         // Still the single request from start-up. After 601 more frames the second show finds
         // nothing loaded and is refused, but it asks for the next ad, which makes two. A refused
         // show does not call its close callback, so the log ends with "refused".
         EXPECT_EQ(mediation_->InterstitialRequests(), 1) << "the close asked while the ad was still up";
         Step(60 * 10 + 1);
         m.ShowAdsAndLoading(
             true, [&log](bool shown) { log.push_back(shown ? "shown" : "refused"); }, record(log, "closed"));
         EXPECT_EQ(mediation_->InterstitialRequests(), 2);
         EXPECT_EQ(log, (std::vector<std::string>{"shown", "closed", "refused"}));
       }},
      {"the rewarded interstitial pays at the end of the show's frame and a close skips nothing",
       [&](AdsManager& m, std::vector<std::string>& log) {
         mediation_->SetRewardedAvailable(true);
         Step();
         m.ShowRewardedInterstitialAd(record(log, "reward"), record(log, "fail"), record(log, "skip"),
                                      std::nullopt);
         EXPECT_EQ(mediation_->RewardedShows(), std::vector<std::string>{"rewardedVideo"});
         // The reward waits for the coming step instead of arriving inside the show call. The
         // later close must then add neither a second reward nor a skip.
         EXPECT_TRUE(log.empty());
         Step();
         EXPECT_EQ(log, std::vector<std::string>{"reward"}) << "while the video is still up";
         mediation_->rewardedClosed.Raise();
         Step(3);
         EXPECT_EQ(log, std::vector<std::string>{"reward"});
       }},
      {"with ads removed the rewarded chain still falls back to an interstitial",
       [&](AdsManager& m, std::vector<std::string>& log) {
         m.isAdsRemoved = true;
         mediation_->CompleteInterstitialLoad(std::nullopt);
         Step();
         // No rewarded video was made available on this fake, so the chain moves on to the loaded
         // interstitial, and the close of that ad pays the reward.
         m.ShowRewardedAd(record(log, "reward"), record(log, "fail"), record(log, "skip"), true,
                          std::nullopt);
         EXPECT_EQ(mediation_->InterstitialShows(), std::vector<std::string>{"video"});
         mediation_->interstitialClosed.Raise();
         Step(4);
         EXPECT_EQ(log, std::vector<std::string>{"reward"});
       }},
      {"with ads removed a banner is still asked for, and its ratio is the standard banner's",
       [&](AdsManager& m, std::vector<std::string>&) {
         m.isAdsRemoved = true;
         m.showBannerView(false);
         // One request from start-up and one from showBannerView, so isAdsRemoved does not hold
         // the second back.
         EXPECT_EQ(mediation_->BannerRequests(), 2);
         mediation_->CompleteBannerLoad(std::nullopt);
         Step();
         EXPECT_EQ(BannerArea::heightDevideWidth, MediationAdsManager::kBannerRatio);
         EXPECT_TRUE(m.IsBannerDisplayed());
       }},
      {"a resume reloads nothing and only tells the SDK",
       [&](AdsManager& m, std::vector<std::string>&) {
         // Two hours old, so a reload that goes by the age of the ads would be due on resume. The
         // counts below are still those of start-up: one interstitial and two rewarded requests.
         const engine::DateTime old = engine::DateTime::UtcNow() - engine::TimeSpan::FromMinutes(120);
         m.interstitialLoadTime = m.rewardedVideoLoadTime = m.rewardedInterstitialLoadTime = old;
         m.OnApplicationPause(true);
         EXPECT_TRUE(mediation_->IsPaused());
         m.OnApplicationPause(false);
         EXPECT_FALSE(mediation_->IsPaused());
         EXPECT_EQ(mediation_->InterstitialRequests(), 1);
         EXPECT_EQ(mediation_->RewardedRequests(), 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old world goes before the new one exists, and the new fake is installed before Started()
    // makes a manager, so request counts begin at zero in each case. The banner ratio is static
    // and outlives a world, so it is cleared by hand.
    world_.reset();  // one world, and one manager, at a time
    world_ = std::make_unique<engine::World>();
    mediation_ = std::make_shared<engine::FakeMediation>();
    engine::Services::SetMediation(mediation_);
    BannerArea::heightDevideWidth = 0;
    std::vector<std::string> log;
    c.run(Started(), log);
  }
}

// The mediation banner is drawn as the plain SDK's is: the "Test banner" strip across the screen's foot, as
// tall as the banner the manager publishes, taking the taps over it; a tap there is the banner's click, and
// hidden, the strip goes.
TEST_F(MediationAdsManagerTest, TheMediationBannerIsTheDrawnStripAndATapOnItIsItsClick) {
  // Set before the manager starts, so the banner's height and the strip are worked out for this
  // size; 540 by 960 is the 9 to 16 shape.
  engine::Screen::SetResolution(540, 960);
  world_->Service<engine::Renderer>();
  // Registered before anything asks for the ad panel, whose view holds the strip.
  RegisterPopupContent();
  auto analytics = std::make_shared<engine::LocalAnalytics>();
  analytics->SetLogPath(::testing::TempDir() + "mediation_banner_analytics.jsonl");
  engine::Services::SetAnalytics(analytics);
  AdsManager& m = Started();
  mediation_->CompleteBannerLoad(std::nullopt);
  Step(3);  // the load's event, then the first banner outcome puts it up
  ASSERT_TRUE(m.IsBannerDisplayed());
  AdPanelView* overlay = AdPanelView::Instance();
  ASSERT_NE(overlay, nullptr);
  engine::GameObject* strip = overlay->bannerStrip.Get();
  ASSERT_TRUE(strip && strip->ActiveInHierarchy());
  // The strip starts at y 0, the foot of the screen, and spans its 540 pixels. Its height is
  // compared with what the manager publishes, within one pixel, so layout that relies on that
  // height matches what is drawn.
  const engine::Rect drawn = engine::testing::WholeScreenRect(*strip);
  EXPECT_NEAR(drawn.y, 0, 0.5f);
  EXPECT_NEAR(drawn.width, 540, 0.5f);
  EXPECT_NEAR(drawn.height, m.GetBannerHeight(), 1) << "the banner's own pixels";
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "mediation_banner", "portrait_9x16");
  EXPECT_TRUE(engine::testing::LabelProblems(*strip).empty());

  // Counts afresh at each call and only the banner's click event, so other ad events recorded
  // since start-up do not matter.
  const auto clicks = [&] {
    return std::count_if(analytics->Events().begin(), analytics->Events().end(), [](const nlohmann::json& e) {
      return e.value("name", "") == "Ads:OnAdClicked:BannerView";
    });
  };
  ASSERT_TRUE(engine::testing::Tap(*world_, strip));
  Step(3);  // the strip's click, then the SDK's
  EXPECT_EQ(clicks(), 1);

  // Being out of sight is not enough: the strip must also stop taking taps, or it would go on
  // blocking the widgets beneath it.
  m.hideBannerView(true);
  Step();
  EXPECT_FALSE(strip->ActiveInHierarchy());
  EXPECT_FALSE(engine::testing::Reachable(strip));
}

}  // namespace
}  // namespace tapline

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_panel.h"
#include "engine/services/fake_mediation.h"
#include "engine/services/simulated_mediation.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

class ServicesMediationTest : public testing::ServicesTest {
 protected:
  // Records the events of a mediation SDK as words, in delivery order.
  void Watch(MediationSdk& sdk) {
    sdk.initCompleted.Add([this] { events_.push_back("init"); });
    sdk.interstitialReady.Add([this] { events_.push_back("interstitial ready"); });
    sdk.interstitialLoadFailed.Add([this](AdError) { events_.push_back("interstitial load failed"); });
    sdk.interstitialOpened.Add([this] { events_.push_back("interstitial opened"); });
    sdk.interstitialClosed.Add([this] { events_.push_back("interstitial closed"); });
    sdk.interstitialShowFailed.Add([this](AdError) { events_.push_back("interstitial show failed"); });
    sdk.rewardedAvailabilityChanged.Add(
        [this](bool a) { events_.push_back(a ? "available" : "unavailable"); });
    sdk.rewardedOpened.Add([this] { events_.push_back("rewarded opened"); });
    sdk.rewardedClosed.Add([this] { events_.push_back("rewarded closed"); });
    sdk.rewardedRewarded.Add(
        [this](std::string placement, AdReward) { events_.push_back("reward@" + placement); });
    sdk.rewardedShowFailed.Add([this](AdError) { events_.push_back("rewarded show failed"); });
    sdk.bannerLoaded.Add([this] { events_.push_back("banner loaded"); });
  }
  // Empties the record as it returns it, so each check sees only the events since the one before.
  std::vector<std::string> Take() { return std::exchange(events_, {}); }

  std::vector<std::string> events_;
};

TEST_F(ServicesMediationTest, SimulatedRewardedCycleRewardsThenClosesThenReloads) {
  // With every delay at zero a cycle needs only a few frames and no real waiting.
  auto sdk = std::make_shared<SimulatedMediation>(
      SimulatedAdsOptions{.loadSeconds = 0, .watchSeconds = 0, .closeSeconds = 0});
  Watch(*sdk);
  // A show before Init is answered with a failure event, not silently dropped, so a game waiting
  // for an answer still gets one.
  sdk->ShowRewarded("early");
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded show failed"})) << "not initialized";

  sdk->Init("app-key", {MediationUnit::Interstitial, MediationUnit::Rewarded});
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"init", "available"}));
  ASSERT_TRUE(sdk->IsRewardedAvailable());

  sdk->ShowRewarded("revive");
  // The flag falls during the call, a frame before the "unavailable" event arrives, so a second
  // show cannot count on the same ad.
  EXPECT_FALSE(sdk->IsRewardedAvailable());
  EXPECT_TRUE(AdPanel::State().visible);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"unavailable", "rewarded opened"}));
  // No watch time is required, so closing at once still earns the reward. The reward comes before
  // the close, and the next ad loads without a request.
  AdPanel::Close();
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"reward@revive", "rewarded closed", "available"}));
}

TEST_F(ServicesMediationTest, SimulatedInterstitialLoadsShowsAndFailsWhenNotReady) {
  auto sdk = std::make_shared<SimulatedMediation>(SimulatedAdsOptions{.loadSeconds = 0, .closeSeconds = 0});
  Watch(*sdk);
  sdk->Init("app-key", {MediationUnit::Interstitial});
  // Nothing is loaded yet, so this show fails. Unlike the rewarded ad, which loads by itself, the
  // interstitial is ready only after LoadInterstitial.
  sdk->ShowInterstitial("menu");
  sdk->LoadInterstitial();
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"init", "interstitial show failed", "interstitial ready"}));
  EXPECT_TRUE(sdk->IsInterstitialReady());
  sdk->ShowInterstitial("menu");
  EXPECT_FALSE(sdk->IsInterstitialReady());
  // Closed before any step, so both the opened and the closed event are delivered in the one frame
  // that follows.
  AdPanel::Close();
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial opened", "interstitial closed"}));

  sdk->LoadBanner(BannerSize{720, 113}, BannerPosition::Bottom);
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"banner loaded"}));
  EXPECT_TRUE(sdk->IsBannerVisible());
  sdk->HideBanner();
  // Hiding takes effect at once, with no step in between.
  EXPECT_FALSE(sdk->IsBannerVisible());
}

TEST_F(ServicesMediationTest, SimulatedNoFillReportsLoadFailure) {
  // A fill rate of 0 makes every load come back without an ad.
  auto sdk = std::make_shared<SimulatedMediation>(SimulatedAdsOptions{.fillRate = 0, .loadSeconds = 0});
  Watch(*sdk);
  sdk->Init("app-key", {MediationUnit::Interstitial, MediationUnit::Rewarded});
  sdk->LoadInterstitial();
  Step(3);
  // Only the interstitial load that was asked for reports a failure; the rewarded ad shows its
  // missing fill by staying unavailable, without an event.
  EXPECT_EQ(Take(), (std::vector<std::string>{"init", "interstitial load failed"}));
  EXPECT_FALSE(sdk->IsRewardedAvailable());
}

TEST_F(ServicesMediationTest, FakeRecordsShowingsAndLeavesTheEventsToTheTest) {
  auto sdk = std::make_shared<FakeMediation>();
  Watch(*sdk);
  sdk->Init("app-key", {MediationUnit::Rewarded});
  sdk->LoadInterstitial();
  EXPECT_EQ(sdk->InterstitialRequests(), 1);
  // No error means that the load succeeded; the fake does not finish the request by itself.
  sdk->CompleteInterstitialLoad(std::nullopt);
  sdk->SetRewardedAvailable(true);
  sdk->ShowInterstitial("pause");
  sdk->ShowRewarded("double");
  // The test raises the close before the reward, the reverse of the simulated cycle, so code that
  // uses the fake can be tried with either order.
  sdk->rewardedClosed.Raise();
  sdk->rewardedRewarded.Raise("double", AdReward{"coins", 2});
  Step();
  // There is no opened event for either ad, as the fake raises none. The "unavailable" comes from
  // showing the rewarded ad.
  EXPECT_EQ(Take(), (std::vector<std::string>{"init", "interstitial ready", "available", "unavailable",
                                              "rewarded closed", "reward@double"}));
  EXPECT_EQ(sdk->InterstitialShows(), (std::vector<std::string>{"pause"}));
  EXPECT_EQ(sdk->RewardedShows(), (std::vector<std::string>{"double"}));
  EXPECT_EQ(sdk->Units(), (std::vector<MediationUnit>{MediationUnit::Rewarded}));
  sdk->OnApplicationPause(true);
  EXPECT_TRUE(sdk->IsPaused());
}

}  // namespace
}  // namespace engine

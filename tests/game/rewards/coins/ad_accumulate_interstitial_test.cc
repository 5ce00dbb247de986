// A due interstitial through the real ad manager on the stand-in ads, with the hooks the game installs: the
// progress popup holds it back, the completion sequence grants, and the player's taps let the ad play,
// counted towards the next cycle.
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/ads_manager.h"
#include "game/rewards/coins/ad_accumulate_reward_controller.h"
#include "game/scenes/ads_hooks.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/rewards/reward_world.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using P = PlayerDataStore;

// Runs one interstitial request against a fake ad network while a full accumulate cycle is
// pending. The fixture swaps in fresh services and connects the hooks before the body runs. The
// test then seeds the stored count, asks for the ad, and follows it through two popups that must
// be closed in turn. The fake's list of shown ads tells at each stage whether the ad is still
// held.
class AdAccumulateInterstitialTest : public RewardWorldTest {
 protected:
  AdAccumulateInterstitialTest() {
    engine::Services::Reset();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    ConnectAds();
  }
  ~AdAccumulateInterstitialTest() override {
    // The hooks are static and would outlast this fixture, so they are cleared before the world
    // goes.
    AdsHooks::accumulatedAdsStep = nullptr;
    AdsHooks::countWatchedAd = nullptr;
    // The world belongs to the base class, whose members are destroyed after this class's own;
    // resetting it here ends it while the ads and config overrides still exist.
    world_.reset();
    engine::Services::Reset();
  }

  std::shared_ptr<engine::FakeAds> ads_;
  ConfigOverride<int> perReward_{GameConfig::NUM_AD_ACCUMULATE_PER_REWARD, 5};
  ConfigOverride<int> perDay_{GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY, 3};
};

TEST_F(AdAccumulateInterstitialTest, AFullCycleGrantsTheListsFirstRewardAndItsCloseLetsTheAdPlay) {
  P::SetLastLoginAdAccumulate(GameClock::Now().Date());
  // Equals the 5 ads per reward set by the fixture, so the cycle is already full when the ad is
  // requested.
  P::SetAdAccumulateRewardCount(5);
  const int coins = P::GetCoins();
  AdsManager& manager = *AdsManager::Instance();
  Step(31, 1.0);
  ASSERT_TRUE(manager.IsInterstitialReady());

  int results = 0;
  manager.ShowAdsAndLoading(
      true, [&](bool) { ++results; }, nullptr);
  Step();
  AdAccumulateRewardPopup* popup = AdAccumulateRewardController::Instance()->portraitPopup.Get();
  ASSERT_TRUE(popup && popup->IsOpen());
  EXPECT_TRUE(ads_->Shown().empty()) << "the ad waits behind the popup";

  Run(1.9);
  RewardReceivedPopup* reward = Shown();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->numText->Text(), "x100") << "the shipped list's first reward";
  EXPECT_EQ(P::GetCoins(), coins + 100);
  ASSERT_TRUE(engine::testing::Tap(*world_, *reward->GetGameObject(), "Shade/Box/BtnClose"));
  // Closing the reward leaves the progress popup open, and that one still holds the ad.
  EXPECT_TRUE(ads_->Shown().empty());

  ASSERT_TRUE(engine::testing::Tap(*world_, *popup->GetGameObject(), "Container/Box/BtnClose"));
  EXPECT_FALSE(popup->IsOpen());
  ASSERT_EQ(ads_->Shown().size(), 1u);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(P::GetAdAccumulateRewardsReceived(), 1);
  // The 5 seeded ads are used up by the grant, and the ad just shown counts as 1.
  EXPECT_EQ(P::GetAdAccumulateRewardCount(), 1) << "the shown ad opens the next cycle";
}

}  // namespace
}  // namespace tapline::testing

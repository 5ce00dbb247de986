#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

class AdsManagerTest : public engine::testing::WorldTest {
 protected:
  AdsManagerTest() {
    engine::Services::Reset();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
  }
  ~AdsManagerTest() override {
    world_.reset();
    engine::Services::Reset();
  }
  AdsManager& Ready() {
    AdsManager& manager = *AdsManager::Instance();
    Step(2);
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
  EXPECT_EQ(AdsManager::ins.Get(), &manager);
  EXPECT_EQ(Show(manager, false), std::vector<bool>{true});
  ASSERT_EQ(ads_->Shown().size(), 1u);
  EXPECT_EQ(closes_, 0);
  ads_->Shown()[0]->closed.Raise();
  Step(2);
  EXPECT_EQ(closes_, 1);
  EXPECT_TRUE(manager.IsInterstitialReady()) << "the next one is loaded after a showing";

  EXPECT_EQ(Show(manager, false), std::vector<bool>{false}) << "the secondary clock waits its 30 s";
  EXPECT_EQ(Show(manager, true), std::vector<bool>{true}) << "the main clock is separate";
  ASSERT_FALSE(ads_->Shown().empty());
  ads_->Shown().back()->failedToShow.Raise({engine::AdErrorCode::Internal, "gone"});
  Step(2);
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
  for (const Case& c : {Case{"ads removed", true, 5, false}, Case{"too few songs", false, 1, false},
                        Case{"just after a rewarded ad", false, 5, true}}) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::SetInt("remove_ads", c.removeAds ? 1 : 0);
    PlayerDataStore::SetSongsPlayed(c.songsPlayed);
    AdsManager& manager = Ready();
    if (c.afterRewarded) manager.NoteRewardedAdShown();
    EXPECT_FALSE(manager.CanShowInterstitial(true));
    EXPECT_EQ(Show(manager, true), std::vector<bool>{false});
    Step(2);
    EXPECT_EQ(closes_, 0);
    EXPECT_TRUE(ads_->Shown().empty());
  }
  engine::PlayerPrefs::SetInt("remove_ads", 0);
  PlayerDataStore::SetSongsPlayed(2);
  Step(301);  // past the pause after the rewarded ad
  EXPECT_TRUE(AdsManager::Instance()->CanShowInterstitial(true));
}

TEST_F(AdsManagerTest, NoFillReportsFalseAndAsksAgain) {
  ads_->SetFill(false);
  AdsManager& manager = *AdsManager::Instance();
  Step(2);
  EXPECT_EQ(Show(manager, true), std::vector<bool>{false});
  EXPECT_EQ(ads_->Loads().size(), 2u) << "one load at start, one more when asked without an ad";
}

}  // namespace
}  // namespace tapline

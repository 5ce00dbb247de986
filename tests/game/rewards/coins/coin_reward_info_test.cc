// The result screen's coin panel: the sweeping multiplier bar, the rewarded-ad boost credited once, and the
// item slots, tapped as a player does on the song result.
#include "game/rewards/coins/coin_reward_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/results/vantor_game_result.h"
#include "game/storage/player_data_store.h"
#include "tests/game/results/result_scene_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Plays the result screen's coin panel in its real scene, from a filled play record to taps on the
// boost button and ads ended by hand. Open writes the record, loads the scene and returns the
// panel. HoldBarAt fixes the multiplier, TapBoostUntilAdShows starts the ad, and the test then
// raises the ad's reward and close events itself. The record is a shared singleton the scene
// reads, so it must be complete before the scene opens. The arithmetic is checked separately at
// the end, without a scene.
class CoinRewardPanel : public ResultSceneTest {
 protected:
  // The song result of a won play worth `coins`, its reveal done.
  CoinRewardInfo* Open(int coins, std::vector<GachaItemData> items = {}) {
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = GameResultType::WIN;
    record->gameAccuracy = 95;
    record->ratingLevel = RatingLevel::Excellent;
    record->coinBonus = coins;
    record->xCoinTimes = 1;
    record->listGachaItemRewards = std::move(items);
    record->matchRecorder = std::make_shared<MatchRecorder>();
    record->matchRecorder->accuracy = 95;
    // Qualified because this class's own Open hides the base one. The longer steps after it let 7
    // seconds pass for the reveal; a null result means the panel was not found, so callers assert
    // on it first.
    SceneSwitchTest::Open(SceneController::SCENE_GAME_RESULT());
    Step(3);
    Step(70, 0.1);
    auto* panel = engine::FindObjectOfType<VantorGameResult>(true);
    return panel ? panel->coinRewardInfo.Get() : nullptr;
  }
  // A draw item of this test, with a picture of its own unless `pictured` is false.
  engine::Ref<ItemMaster> Item(const std::string& id, bool pictured = true) {
    // The fixture owns the items and sprites, while the returned Ref and the icon merely point at
    // them. Both vectors hold unique_ptrs, so adding more items does not move earlier ones.
    auto item = std::make_unique<ItemMaster>();
    item->id = id;
    if (pictured) {
      sprites_.push_back(engine::Sprite::Owning(std::make_unique<engine::Texture2D>(8, 8)));
      item->icon = sprites_.back().get();
    }
    return engine::Ref<ItemMaster>(items_.emplace_back(std::move(item)).get());
  }
  static std::string Text(const engine::Ref<engine::UiText>& label) {
    return label ? label->Text() : "<none>";
  }
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  std::vector<std::unique_ptr<ItemMaster>> items_;

  // Holds the bar at `v`, as the sweep would leave it.
  void HoldBarAt(CoinRewardInfo& reward, float v) {
    reward.boostCoinSlider->SetValue(v);
    // Called directly so that the label and the multiplier follow the new value at once, without
    // waiting for a frame.
    reward.OnBoostSliderChanged();
    // Without this the running sweep would move the bar on at the next step. The bar then stays
    // put until the panel starts a new sweep.
    engine::Tweens::Kill(engine::Ref<engine::Object>(reward.boostCoinSlider.Get()));
  }
  // An ad of the ad service shown and closed before this test's own, so that a rewarded video has loaded by
  // the next ask.
  void WarmUpAds() {
    ads_->SetFill(true);
    AdsManager::Instance()->IsRewardedInterstitialAdReady();
    Step(3);
    AdsManager::Instance()->ShowRewardedAd([] {}, [] {}, [] {}, true, std::nullopt);
    Step(3);
    // The test's ads stay open until their closed event is raised, so the warm-up ad has to be
    // ended here.
    if (!ads_->Shown().empty()) ads_->Shown().back()->closed.Raise();
    // Waits until the boost button can take a tap again. The limit of 300 steps keeps a button
    // that never returns from hanging the test; the next tap then fails instead.
    for (int i = 0; i < 300 && !engine::testing::Reachable(engine::GameObject::Find("BtnBoostCoin")); ++i)
      Step();
  }
  std::shared_ptr<engine::FullScreenAd> TapBoostUntilAdShows(CoinRewardInfo& reward) {
    // Ads shown earlier, such as the warm-up one, stay in the list, so a new ad is recognised by
    // the list growing. After 120 steps without one the result is null.
    const size_t before = ads_->Shown().size();
    EXPECT_TRUE(engine::testing::Tap(*world_, reward.boostCoinButton.Get()));
    for (int i = 0; i < 120 && ads_->Shown().size() == before; ++i) Step();
    return ads_->Shown().size() > before ? ads_->Shown().back() : nullptr;
  }
};

TEST_F(CoinRewardPanel, TheBarSweepsBackAndForthAndItsPositionPicksTheMultiplier) {
  CoinRewardInfo* reward = Open(12);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(Text(reward->coinText), "12");
  ASSERT_TRUE(reward->boostCoinButton->ActiveInHierarchy());
  // From 0 to 1 in 1.5 s, then back.
  float highest = 0, last = reward->boostCoinSlider->Value();
  bool turned = false;
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    const float v = reward->boostCoinSlider->Value();
    highest = std::max(highest, v);
    // A drop counts only once the bar has been close to 1, so a sweep that restarts early is not
    // taken for the turn.
    turned = turned || (highest > 0.99f && v < last);
    last = v;
  }
  EXPECT_GT(highest, 0.99f);
  EXPECT_TRUE(turned) << "the bar comes back";

  // The default 13 multipliers along the bar: its left end, the middle entry and its right end.
  struct Row {
    float v;
    const char* shown;
  };
  // The entry is the position times 13, cut to a whole number: 6.0 and 6.9 both give entry 6, 7.0
  // gives entry 7, and 0.999 gives 12.987, so entry 12. Position 1 would give 13, one past the
  // end, and is held at 12.
  for (const Row& row : {Row{0, "x2"}, Row{6.0f / 13, "x5"}, Row{6.9f / 13, "x5"}, Row{7.0f / 13, "x4"},
                         Row{0.999f, "x2"}, Row{1, "x2"}}) {
    HoldBarAt(*reward, row.v);
    EXPECT_EQ(Text(reward->boostCoinText), row.shown) << row.v;
  }
}

TEST_F(CoinRewardPanel, TheMultiplierLabelIsWrittenOnlyWhenTheMultiplierChanges) {
  CoinRewardInfo* reward = Open(12);
  ASSERT_NE(reward, nullptr);
  HoldBarAt(*reward, 0);
  // A marker text: it survives while the entry stays 0, and any rewrite of the label would replace
  // it.
  reward->boostCoinText->SetText("kept");
  HoldBarAt(*reward, 0.5f / 13);
  EXPECT_EQ(Text(reward->boostCoinText), "kept") << "the same first multiplier further along the bar";
  HoldBarAt(*reward, 6.0f / 13);
  EXPECT_EQ(Text(reward->boostCoinText), "x5");
}

TEST_F(CoinRewardPanel, AWatchedAdCreditsTheExtraCoinsOnceAndARefillShowsTheBoostedAmount) {
  ads_->SetFill(true);
  PlayerDataStore::SetCoins(50);
  CoinRewardInfo* reward = Open(100);
  ASSERT_NE(reward, nullptr);
  AdsManager::Instance()->IsRewardedInterstitialAdReady();
  Step(3);
  int callbacks = 0;
  reward->OnBoostCoinCallback.AddListener([&callbacks] { ++callbacks; });
  // 6.5 of 13 is the middle of entry 6, x5, well away from the edges where rounding could pick a
  // neighbour.
  HoldBarAt(*reward, 6.5f / 13);
  const std::shared_ptr<engine::FullScreenAd> ad = TapBoostUntilAdShows(*reward);
  ASSERT_NE(ad, nullptr);
  // The extra is already worked out while the ad is on screen, before any reward is raised.
  EXPECT_EQ(reward->numCoinBoosted, 400) << "x5 of 100: 400 more";
  Step(30);
  EXPECT_FLOAT_EQ(reward->boostCoinSlider->Value(), 6.5f / 13) << "the bar stays where it stopped";
  ad->RaiseReward({});
  // The reward event is raised twice on purpose; the balance must still grow by a single 400.
  ad->RaiseReward({});
  ad->closed.Raise();
  Step(3);
  // 50 + 400: the panel credits just the extra here, while its label shows the whole 500. The base
  // 100 is not part of this balance, and numCoin keeps it unchanged.
  EXPECT_EQ(PlayerDataStore::GetCoins(), 450);
  EXPECT_EQ(Text(reward->coinText), "500");
  EXPECT_EQ(reward->numCoin, 100);
  EXPECT_FALSE(reward->boostCoinButton->ActiveSelf());
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(reward->isBoosted);

  // Filled again after the boost: three times the coins, no offer, nothing more credited.
  reward->SetInfo(10, 1);
  EXPECT_EQ(Text(reward->coinText), "30");
  EXPECT_FALSE(reward->boostCoinButton->ActiveSelf());
  EXPECT_EQ(PlayerDataStore::GetCoins(), 450);
}

TEST_F(CoinRewardPanel, AFailedOrSkippedAdCreditsNothingAndRestartsTheBar) {
  PlayerDataStore::SetCoins(50);
  CoinRewardInfo* reward = Open(20);
  ASSERT_NE(reward, nullptr);
  // Starting from a held 0.5 gives the later check its meaning: with the sweep stopped, a value
  // below 0.1 can come only from a restart at 0.
  HoldBarAt(*reward, 0.5f);
  // No ad at all: the toast, then the bar from 0.
  ASSERT_TRUE(engine::testing::Tap(*world_, reward->boostCoinButton.Get()));
  Step(2);
  EXPECT_EQ(ShownToasts().back(), "No ads or network is not available, please try again later");
  EXPECT_LT(reward->boostCoinSlider->Value(), 0.1f);
  EXPECT_EQ(PlayerDataStore::GetCoins(), 50);
  EXPECT_TRUE(reward->boostCoinButton->ActiveSelf());

  // A rewarded video closed before its end.
  for (int i = 0; i < 300 && !engine::testing::Reachable(reward->boostCoinButton.Get()); ++i) Step();
  WarmUpAds();
  HoldBarAt(*reward, 0.5f);
  const std::shared_ptr<engine::FullScreenAd> ad = TapBoostUntilAdShows(*reward);
  ASSERT_NE(ad, nullptr);
  const size_t toasts = ShownToasts().size();
  // Closed without a reward event, which is how a skipped video looks to the panel. Unlike the
  // missing ad above, it brings no toast, but the bar restarts and the offer stays.
  ad->closed.Raise();
  Step(3);
  EXPECT_FALSE(reward->isBoosted);
  EXPECT_EQ(ShownToasts().size(), toasts) << "a skip shows nothing";
  EXPECT_EQ(PlayerDataStore::GetCoins(), 50);
  EXPECT_LT(reward->boostCoinSlider->Value(), 0.1f);
  EXPECT_TRUE(reward->boostCoinButton->ActiveSelf());
}

TEST_F(CoinRewardPanel, ItemSlotsShowTheItemsInOrderAndTheBoostIsOffOnRequest) {
  const std::vector<GachaItemData> items = {
      {Item("candy"), 3}, {Item("ticket", false), 1}, {Item("gem"), 12}};
  engine::Sprite* gift = nullptr;
  CoinRewardInfo* reward = Open(5, items);
  ASSERT_NE(reward, nullptr);
  ASSERT_EQ(reward->listItemReward.size(), 4u);
  const std::vector<bool> shown = {true, true, true, false};
  const std::vector<std::string> amounts = {"x3", "x1", "x12"};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(reward->listItemReward[k]->ActiveSelf(), shown[k]) << k;
    if (k < 3) {
      EXPECT_EQ(Text(reward->listItemRewardNum[k]), amounts[k]);
    }
  }
  // No item fills the fourth slot, so it still has the slots' own picture and serves as the
  // reference for the item without one. This relies on the slots starting with the same picture.
  gift = reward->listItemRewardIcon[3]->GetSprite();
  EXPECT_EQ(reward->listItemRewardIcon[0]->GetSprite(), items[0].itemMaster->icon.Get());
  EXPECT_EQ(reward->listItemRewardIcon[1]->GetSprite(), gift) << "an item without a picture keeps the slot's";
  EXPECT_EQ(reward->listItemRewardIcon[2]->GetSprite(), items[2].itemMaster->icon.Get());
  reward->SetItemRewardInfo({});
  for (const auto& slot : reward->listItemReward) EXPECT_FALSE(slot->ActiveSelf());

  // Must be in force before SetInfo, which then hides the offer and leaves the bar still.
  // Comparing the value over 30 steps shows that no sweep runs behind the hidden button.
  ConfigOverride<int> off(GameConfig::GET_MORE_COIN_BY_ADS_ENABLE, 0);
  reward->SetInfo(5, 1);
  const float held = reward->boostCoinSlider->Value();
  Step(30);
  EXPECT_FALSE(reward->boostCoinButton->ActiveSelf());
  EXPECT_FLOAT_EQ(reward->boostCoinSlider->Value(), held) << "the bar does not run";
}

// The extra is (rate - 1) x coins with the fraction dropped: 0.5 x 15 = 7.5 gives 7. The rate of
// 3e9 goes past what an int holds and ends at its maximum; converting such a float to int directly
// is undefined in C++.
TEST(CoinRewardMath, ExtraCoinsAreTruncatedAndClampedAndEveryPositionFallsInTheList) {
  struct Row {
    float rate;
    int coins, extra;
  };
  for (const Row& row : {Row{1.5f, 15, 7}, Row{5, 100, 400}, Row{2, 0, 0}, Row{1, 99, 0},
                         Row{3e9f, 10, std::numeric_limits<int>::max()}})
    EXPECT_EQ(CoinRewardInfo::ExtraCoins(row.rate, row.coins), row.extra) << row.rate << " x " << row.coins;
  // Positions below 0, above 1 and even NaN must give an index from 0 to 12, because the index is
  // used to pick from the list of multipliers.
  for (float v : {0.0f, 0.5f, 1.0f, -0.2f, 1.7f, std::numeric_limits<float>::quiet_NaN()}) {
    const int i = CoinRewardInfo::RateIndex(v, 13);
    EXPECT_GE(i, 0) << v;
    EXPECT_LT(i, 13) << v;
  }
  EXPECT_EQ(CoinRewardInfo::RateIndex(1, 13), 12);
  // Dividing by 13 and multiplying back must not round down to entry 5.
  EXPECT_EQ(CoinRewardInfo::RateIndex(6.0f / 13, 13), 6);
}

}  // namespace
}  // namespace tapline::testing

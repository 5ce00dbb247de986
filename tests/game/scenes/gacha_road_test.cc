// A player's road with the gacha on, all by taps and lane keys on a fresh data folder: a won song grants
// spin tickets, the result panel lists them and its draw button opens the prize wheel; on the mode select
// the wheel opens by itself once, then by its tile; a draw pays five tickets at the tap, the highlight laps
// the board and rests on the prize drawn, the reward popup shows it and the coins grow by it; a restart
// keeps the counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/data_assets.h"
#include "engine/resources/resources.h"
#include "game/catalogue/gacha/gacha_master.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/results/vantor_game_result.h"
#include "game/rewards/coins/coin_reward_info.h"
#include "game/rewards/gacha/gacha_popup.h"
#include "game/rewards/reward_received_popup.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

constexpr const char* kTicket = "spin-ticket";

class GachaRoadTest : public MenuTapTest {
 protected:
  GachaRoadTest() {
    wheel_ = engine::DataAssets::Load<GachaMaster>("gacha/prize-wheel");
    // Only the coin prizes, so that the coins tell what was won.
    if (wheel_)
      for (GachaRewardMaster& prize : wheel_->listRewards)
        if (const auto* reward = dynamic_cast<const RewardData*>(prize.reward.Get());
            !reward || reward->rewardType != RewardType::GET_COIN)
          prize.weight = 0;
  }
  ~GachaRoadTest() override {
    world_.reset();
    // The shipped wheel is shared: the next test reads it afresh.
    if (wheel_) engine::Resources::Unload(engine::Ref<engine::Object>(wheel_.Get()));
  }

  GachaPopup* ShownPopup() {
    GachaPopup* popup = engine::FindObjectOfType<GachaPopup>();
    return popup && popup->GetGameObject()->ActiveInHierarchy() ? popup : nullptr;
  }
  engine::GameObject* Part(engine::Component& owner, const std::string& path) {
    engine::Transform* found = owner.GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
  }
  RewardReceivedPopup* ShownReward() {
    RewardReceivedPopup* popup = RewardSystem::Ins()->GetRewardReceivedPopup();
    return popup && popup->GetGameObject()->ActiveInHierarchy() ? popup : nullptr;
  }

  engine::Ref<GachaMaster> wheel_;
  ConfigOverride<int> on_{GameConfig::GACHA_SYSTEM_ENABLE, 1};
  // The won play also completes achievements, whose reward popup would cover the result 4 s in.
  ConfigOverride<int> noAchievementRewards_{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};
};

TEST_F(GachaRoadTest, AWonSongPaysTicketsThatADrawOnTheModeSelectSpendsOnAPrize) {
  ASSERT_TRUE(wheel_);
  // Four tickets from before: any grant makes a draw affordable.
  PlayerDataStore::SetGachaItemCount(kTicket, 4);
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  // The second row: the first song of the list pays no items.
  GameController* game = PlayRow(*freePlay, 1);
  ASSERT_NE(game, nullptr);
  ASSERT_NO_FATAL_FAILURE(PlayByKeysToTheResult(*game));
  StepUntilOverlayGone();
  Step(80, 0.1);

  // The result lists the tickets the song paid, and its draw button opens the wheel.
  ASSERT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  const std::vector<GachaItemData>& granted = DataTransaction::Instance()->listGachaItemRewards;
  ASSERT_EQ(granted.size(), 1u);
  const int paid = granted[0].num;
  EXPECT_EQ(PlayerDataStore::GetGachaItemCount(kTicket), 4 + paid);
  auto* result = engine::FindObjectOfType<VantorGameResult>();
  ASSERT_NE(result, nullptr);
  CoinRewardInfo& panel = *result->coinRewardInfo;
  EXPECT_TRUE(panel.listItemReward[0]->ActiveInHierarchy());
  EXPECT_EQ(panel.listItemRewardNum[0]->Text(), "x" + std::to_string(paid));
  EXPECT_EQ(panel.listItemRewardIcon[0]->GetSprite(), wheel_->itemRequire->icon.Get());
  ASSERT_TRUE(Tap(panel.buttonGacha.Get()));
  GachaPopup* fromResult = ShownPopup();
  ASSERT_NE(fromResult, nullptr);
  EXPECT_EQ(fromResult->numPlayerItemText->Text(), std::to_string(4 + paid));
  ASSERT_TRUE(Tap(Part(*fromResult, "Shade/Content/Box/BtnClose")));
  EXPECT_EQ(ShownPopup(), nullptr);
  EXPECT_FALSE(PlayerDataStore::IsGachaShown("prize-wheel")) << "the result screen opens nothing by itself";

  // The mode select offers the unseen wheel once by itself; closed, its tile opens it again.
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  GachaPopup* popup = ShownPopup();
  ASSERT_NE(popup, nullptr) << "opened by itself";
  EXPECT_TRUE(PlayerDataStore::IsGachaShown("prize-wheel"));
  ASSERT_TRUE(Tap(Part(*popup, "Shade/Content/Box/BtnClose")));
  ASSERT_TRUE(Tap("BtnGacha"));
  ASSERT_EQ(ShownPopup(), popup);

  const int coins = PlayerDataStore::GetCoins();
  ASSERT_TRUE(Tap(Part(*popup, "Shade/Content/Box/BtnDraw")));
  EXPECT_EQ(PlayerDataStore::GetGachaItemCount(kTicket), 4 + paid - 5) << "paid at the tap";
  EXPECT_EQ(popup->numPlayerItemText->Text(), std::to_string(4 + paid - 5));
  ASSERT_TRUE(popup->isSpinning);
  for (int i = 0; i < 60 * 10 && popup->isSpinning; ++i) Step();
  ASSERT_FALSE(popup->isSpinning);
  EXPECT_GE(popup->lapCount, 5);
  const GachaRewardItemUI& rest = *popup->listRewardUI[popup->currentIndex];
  EXPECT_FLOAT_EQ(rest.Highlight(), 1);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins) << "granted after the spin";

  for (int i = 0; i < 60 && !ShownReward(); ++i) Step();
  RewardReceivedPopup* shown = ShownReward();
  ASSERT_NE(shown, nullptr);
  const RewardData* won = nullptr;
  for (const GachaRewardMaster& prize : wheel_->listRewards)
    if (const auto* reward = dynamic_cast<const RewardData*>(prize.reward.Get());
        reward && reward->id == rest.rewardId)
      won = reward;
  ASSERT_NE(won, nullptr) << rest.rewardId;
  EXPECT_EQ(shown->numText->Text(), "x" + std::to_string(won->num));
  EXPECT_EQ(shown->rewardIcon->GetSprite(), won->icon.Get());
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + won->num);
  ASSERT_TRUE(Tap(Part(*shown, "Shade/Box/BtnClose")));
  Step(40);
  ASSERT_TRUE(Tap(Part(*popup, "Shade/Content/Box/BtnClose")));
  EXPECT_EQ(ShownPopup(), nullptr);

  // A restart on the same data folder keeps what the draw left.
  const int tickets = PlayerDataStore::GetGachaItemCount(kTicket);
  const int kept = PlayerDataStore::GetCoins();
  world_.reset();
  engine::PlayerPrefs::Use(nullptr);
  world_ = std::make_unique<engine::World>();
  RegisterGameContent();
  OpenPreferences();
  EXPECT_EQ(PlayerDataStore::GetGachaItemCount(kTicket), tickets);
  EXPECT_EQ(PlayerDataStore::GetCoins(), kept);
  EXPECT_TRUE(PlayerDataStore::IsGachaShown("prize-wheel"));
}

}  // namespace
}  // namespace tapline::testing

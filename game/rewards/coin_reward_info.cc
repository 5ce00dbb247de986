/*
 * Fills the reward panel from values the result screens hand in. The coin amounts are kept for
 * later reading, while the items go straight to their slots.
 */
#include "game/rewards/coin_reward_info.h"

#include <string>

#include "game/core/text_helper.h"

namespace tapline {

void CoinRewardInfo::Describe(engine::TypeBuilder<CoinRewardInfo>& type) {
  type.Field("txtCoin", &CoinRewardInfo::txtCoin)
      .Field("btnBoost", &CoinRewardInfo::btnBoost)
      .Field("itemSlots", &CoinRewardInfo::itemSlots)
      .Field("OnBoostCoinCallback", &CoinRewardInfo::OnBoostCoinCallback)
      .Field("numCoinBoosted", &CoinRewardInfo::numCoinBoosted);
}

void CoinRewardInfo::SetInfo(int coins, int xTimes) {
  coins_ = coins;
  xTimes_ = xTimes;
  if (engine::UiText* text = txtCoin.Get()) text->SetText(TextHelper::FormatThousands(coins));
  if (engine::GameObject* boost = btnBoost.Get()) boost->SetActive(false);
}

void CoinRewardInfo::SetItemRewardInfo(const std::vector<GachaItemData>& items) {
  // Slots and items pair by index: with 2 items and 3 slots the third is hidden, and items beyond
  // the last slot are not shown. An empty slot reference is skipped without moving its item to the
  // next slot.
  for (size_t i = 0; i < itemSlots.size(); ++i) {
    engine::UiText* slot = itemSlots[i].Get();
    if (!slot) continue;
    const bool has = i < items.size();
    slot->GetGameObject()->SetActive(has);
    if (has) slot->SetText("x" + std::to_string(items[i].amount));
  }
}

}  // namespace tapline

#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/progression/gacha_master_collection.h"

namespace tapline {

// The coin reward panel of the result screens: the coins a play earned and its gacha items. The coin
// boost by rewarded ad is not offered yet, so its button stays hidden and `OnBoostCoinCallback` is only
// the hook the result panels listen on.
class CoinRewardInfo : public engine::Component {
 public:
  engine::Ref<engine::UiText> txtCoin;
  engine::Ref<engine::GameObject> btnBoost;
  // One text per item slot, "x" and the amount.
  std::vector<engine::Ref<engine::UiText>> itemSlots;
  engine::EventList<> OnBoostCoinCallback;
  int numCoinBoosted = 0;

  static void Describe(engine::TypeBuilder<CoinRewardInfo>& type);

  void SetInfo(int coins, int xTimes);
  void SetItemRewardInfo(const std::vector<GachaItemData>& items);

  int Coins() const { return coins_; }
  int XTimes() const { return xTimes_; }

 private:
  int coins_ = 0;
  int xTimes_ = 1;
};

}  // namespace tapline

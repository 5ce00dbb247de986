#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/gacha/gacha_item_data.h"

namespace tapline {

// The coin reward panel of the result screens: the coins a play earned, its gacha items, and more coins
// for a rewarded ad. A bar sweeps over the configured multipliers; the boost button stops it, and a
// watched ad credits (multiplier - 1) times the coins once.
class CoinRewardInfo : public engine::Component {
 public:
  engine::Ref<engine::UiText> coinText;
  // The multiplier under the bar; both show the same text.
  engine::Ref<engine::UiText> boostCoinText;
  engine::Ref<engine::UiText> boostCoinText2;
  engine::Ref<engine::GameObject> boostCoinButton;
  engine::EventList<> OnBoostCoinCallback;
  // One slot per item reward, with its icon and amount.
  std::vector<engine::Ref<engine::GameObject>> listItemReward;
  std::vector<engine::Ref<engine::UiImage>> listItemRewardIcon;
  std::vector<engine::Ref<engine::UiText>> listItemRewardNum;
  engine::Ref<engine::GameObject> buttonGacha;
  // From 0 to 1 along the multipliers.
  engine::Ref<engine::Slider> boostCoinSlider;

  // The coins the panel was filled with; the boost's base.
  int numCoin = 0;
  // The extra coins, fixed when the boost button is pressed.
  int numCoinBoosted = 0;
  bool isBoosted = false;
  float boostSliderValue = 0;
  int coinTimes = 1;

  static void Describe(engine::TypeBuilder<CoinRewardInfo>& type);

  void SetInfo(int coin, int xTimes);
  void SetItemRewardInfo(const std::vector<GachaItemData>& items);
  void OnBoostCoin();
  void OnBoostSliderChanged();

  // The entry of `count` multipliers at bar position v: floor(v * count), the last one at the right end.
  static int RateIndex(float v, int count);
  // (rate - 1) * coins in single precision, truncated and clamped into int32.
  static int ExtraCoins(float rate, int coins);

 private:
  void StartBoostSlider();
  void StopBoostSlider();
  void OnBoostAdSuccess(uint64_t ad);
  void OnBoostAdFail(uint64_t ad);
  void OnBoostAdSkip(uint64_t ad);
  float RateAt(float v) const;

  // The ad asked for last; its first answer alone counts.
  uint64_t pendingAd_ = 0;
  uint64_t lastAd_ = 0;
  // The multiplier the labels show; none before the first.
  std::optional<float> shownRate_;
};

}  // namespace tapline

#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class BoostItem;

// The item store of a boost button whose kind the player owns none of: any quantity for coins at a fixed
// price per item, or one item per rewarded ad. A purchase closes the popup and hands back to the button.
class BuyItemStorePopup : public engine::Component {
 public:
  // The quantity stops here, so the price always fits the balance's integer.
  static constexpr int kMaxQuantity = 999;

  engine::Ref<engine::UiImage> itemIconLeft;
  engine::Ref<engine::UiImage> itemIconRight;
  engine::Ref<engine::UiText> itemTextLeft;
  engine::Ref<engine::UiText> itemTextRight;
  engine::Ref<engine::UiText> numItemTextLeft;
  engine::Ref<engine::UiText> numCoinItemTextLeft;

  int numItem = 1;
  engine::Ref<BoostItem> boostItem;
  std::function<void()> onBuySuccess;
  std::function<void()> onAdsFailed;

  static void Describe(engine::TypeBuilder<BuyItemStorePopup>& type);

  void Show(BoostItem* item, std::function<void()> onSuccess, std::function<void()> onFailed);
  void OnInCrease();
  void OnDecrease();
  void OnBuyByCoin();
  void OnBuyByAds();

  // numItem times the configured price; empty when it is negative or does not fit 32 bits.
  std::optional<int> Price() const;

 private:
  void ShowQuantity();
  void AddItems(int n);
  void OnAdsRewarded(uint64_t ad);
  void OnAdsFailed(uint64_t ad);

  // The rewarded ad asked for last; its first callback alone counts.
  uint64_t pendingAd_ = 0;
  uint64_t lastAd_ = 0;
};

}  // namespace tapline

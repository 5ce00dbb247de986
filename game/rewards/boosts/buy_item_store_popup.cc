/*
 * Sells boost items to the button that opened the store, for coins or for a rewarded ad. Show ties
 * the popup to one button and resets quantity and pending ad; the quantity buttons then change
 * numItem and redraw the price. Both ways of buying meet in AddItems, which stores the items,
 * tells the button and closes the popup. Ad callbacks carry a number, so one from an earlier
 * request cannot act on the present one.
 */
#include "game/rewards/boosts/buy_item_store_popup.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/progression/ad_claims.h"
#include "game/ranking/player_info_controller.h"
#include "game/rewards/boosts/boost_item.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void BuyItemStorePopup::Describe(engine::TypeBuilder<BuyItemStorePopup>& type) {
  type.Field("itemIconLeft", &BuyItemStorePopup::itemIconLeft)
      .Field("itemIconRight", &BuyItemStorePopup::itemIconRight)
      .Field("itemTextLeft", &BuyItemStorePopup::itemTextLeft)
      .Field("itemTextRight", &BuyItemStorePopup::itemTextRight)
      .Field("numItemTextLeft", &BuyItemStorePopup::numItemTextLeft)
      .Field("numCoinItemTextLeft", &BuyItemStorePopup::numCoinItemTextLeft)
      .Operation("OnInCrease", &BuyItemStorePopup::OnInCrease)
      .Operation("OnDecrease", &BuyItemStorePopup::OnDecrease)
      .Operation("OnBuyByCoin", &BuyItemStorePopup::OnBuyByCoin)
      .Operation("OnBuyByAds", &BuyItemStorePopup::OnBuyByAds);
}

void BuyItemStorePopup::Show(BoostItem* item, std::function<void()> onSuccess,
                             std::function<void()> onFailed) {
  boostItem = item;
  onBuySuccess = std::move(onSuccess);
  onAdsFailed = std::move(onFailed);
  numItem = 1;
  // Zero means no ad is awaited, so callbacks of an ad asked for before this opening are ignored.
  // lastAd_ keeps counting, so the next request gets a new number.
  pendingAd_ = 0;
  const engine::UiImage* icon = item ? item->icon.Get() : nullptr;
  for (engine::UiImage* side : {itemIconLeft.Get(), itemIconRight.Get()})
    if (side) side->SetSprite(icon ? icon->GetSprite() : nullptr);
  const engine::UiText* info = item ? item->txtInfo.Get() : nullptr;
  for (engine::UiText* side : {itemTextLeft.Get(), itemTextRight.Get()})
    if (side) side->SetText(info ? info->Text() : std::string());
  ShowQuantity();
  GetGameObject()->SetActive(true);
  // Back in the middle of its screen, wherever a layout left it.
  if (engine::RectTransform* rect = engine::RectTransform::Of(*GetGameObject()))
    rect->SetAnchoredPosition({0, 0});
}

void BuyItemStorePopup::OnInCrease() {
  if (numItem >= kMaxQuantity) return;
  ++numItem;
  ShowQuantity();
}

// With the upper stop in OnInCrease and the reset in Show, this keeps the quantity between 1 and
// kMaxQuantity.
void BuyItemStorePopup::OnDecrease() {
  if (numItem < 2) return;
  --numItem;
  ShowQuantity();
}

std::optional<int> BuyItemStorePopup::Price() const {
  // Widened before multiplying, so the product cannot overflow ahead of the range check: 999 items
  // at 3,000,000 coins make 2,997,000,000, above the 32-bit limit, and give no price.
  const int64_t price = static_cast<int64_t>(numItem) * GameConfig::NUM_COIN_PER_ITEM;
  if (price < 0 || price > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(price);
}

void BuyItemStorePopup::ShowQuantity() {
  if (engine::UiText* quantity = numItemTextLeft.Get()) quantity->SetText("x" + std::to_string(numItem));
  if (engine::UiText* price = numCoinItemTextLeft.Get()) {
    const std::optional<int> coins = Price();
    // A dash stands for a price that OnBuyByCoin would refuse.
    price->SetText(coins ? std::to_string(*coins) : "-");
  }
}

// Every check comes before the first write, so a refused purchase changes neither coins nor items.
void BuyItemStorePopup::OnBuyByCoin() {
  const BoostItem* item = boostItem.Get();
  if (!item) return;
  const std::optional<int> price = Price();
  const int64_t count = PlayerDataStore::GetBoostItemCount(item->boostType);
  // The count is held in 64 bits, so this sum cannot wrap before it is compared. Refusing a
  // negative price matters too: it would pass the balance check and add coins.
  if (!price || count + numItem > std::numeric_limits<int>::max()) {
    engine::Log::Error("Item store: refused a price of " + std::to_string(numItem) + " x " +
                       std::to_string(GameConfig::NUM_COIN_PER_ITEM) + " coins");
    return;
  }
  const int balance = PlayerDataStore::GetCoins();
  // A balance equal to the price is enough: 300 coins buy a 300-coin order and leave 0.
  if (balance < *price) {
    TranslatedToast::Show("Not enough coin!");
    return;
  }
  // The count's write saves both, so the coins and the items land together.
  PlayerDataStore::SetCoins(balance - *price);
  PlayerInfoController::Instance()->UpdatePlayerCoin();
  AddItems(numItem);
}

void BuyItemStorePopup::OnBuyByAds() {
  AdsManager* ads = AdsManager::ins.Get();
  // Numbered before the early exit below, as OnAdsFailed ignores a number that is not the pending
  // one. The first request gets 1, which leaves 0 free to mean none.
  const uint64_t ad = pendingAd_ = ++lastAd_;
  const BoostItem* item = boostItem.Get();
  // No ad is offered for a store without its item: it would be paid for and grant nothing.
  if (!ads || !item) {
    OnAdsFailed(ad);
    return;
  }
  // The ad ends after this frame; the popup may be gone by then.
  const engine::Ref<BuyItemStorePopup> self(this);
  const auto failed = [self, ad] {
    if (BuyItemStorePopup* popup = self.Get()) popup->OnAdsFailed(ad);
  };
  ads->ShowRewardedAd(
      [self, ad] {
        if (BuyItemStorePopup* popup = self.Get()) popup->OnAdsRewarded(ad);
      },
      failed, failed, true, AdClaims::BoostItem(item->boostType));
}

void BuyItemStorePopup::OnAdsRewarded(uint64_t ad) {
  if (ad != pendingAd_) return;
  // Cleared before the grant, so a second reward or a late failure from the same ad does nothing.
  pendingAd_ = 0;
  AddItems(1);
}

void BuyItemStorePopup::OnAdsFailed(uint64_t ad) {
  if (ad != pendingAd_) return;
  pendingAd_ = 0;
  if (onAdsFailed) onAdsFailed();
}

// The items must be stored before onBuySuccess runs, because the button's handler spends one of
// them straight away. The popup closes last, after the button has reacted.
void BuyItemStorePopup::AddItems(int n) {
  const BoostItem* item = boostItem.Get();
  if (!item) return;
  PlayerDataStore::AddBoostItemCount(item->boostType, n);
  TranslatedToast::Show("Successfully");
  if (onBuySuccess) onBuySuccess();
  GetGameObject()->SetActive(false);
}

}  // namespace tapline

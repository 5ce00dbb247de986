/*
 * Fills the coin panel and runs its offer of extra coins for a rewarded ad. SetInfo shows the
 * coins and starts an endless sweep of the slider, whose updates keep the multiplier labels in
 * step. OnBoostCoin stops the sweep, fixes the extra amount at that position and asks for an ad
 * under a new number. The answer handlers act only while that number is pending: success credits
 * the amount and ends the offer through isBoosted, while failure and skip start the sweep again.
 */
#include "game/rewards/coins/coin_reward_info.h"

#include <cmath>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/text/number_format.h"
#include "engine/text/number_rules.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/ads/ads_manager.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/progression/ad_claims.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

// Time for one pass from 0 to 1; the yoyo loop takes as long to come back, so a round trip lasts 3
// seconds.
constexpr float kSweepSeconds = 1.5f;

}  // namespace

void CoinRewardInfo::Describe(engine::TypeBuilder<CoinRewardInfo>& type) {
  type.Field("coinText", &CoinRewardInfo::coinText)
      .Field("boostCoinText", &CoinRewardInfo::boostCoinText)
      .Field("boostCoinText2", &CoinRewardInfo::boostCoinText2)
      .Field("boostCoinButton", &CoinRewardInfo::boostCoinButton)
      .Field("OnBoostCoinCallback", &CoinRewardInfo::OnBoostCoinCallback)
      .Field("listItemReward", &CoinRewardInfo::listItemReward)
      .Field("listItemRewardIcon", &CoinRewardInfo::listItemRewardIcon)
      .Field("listItemRewardNum", &CoinRewardInfo::listItemRewardNum)
      .Field("buttonGacha", &CoinRewardInfo::buttonGacha)
      .Field("boostCoinSlider", &CoinRewardInfo::boostCoinSlider)
      .Field("numCoin", &CoinRewardInfo::numCoin)
      .Field("numCoinBoosted", &CoinRewardInfo::numCoinBoosted)
      .Field("isBoosted", &CoinRewardInfo::isBoosted)
      .Field("coinTimes", &CoinRewardInfo::coinTimes)
      .Operation("OnBoostCoin", &CoinRewardInfo::OnBoostCoin);
}

// Cuts the bar into equal parts: with 5 multipliers, 0.39 gives floor(1.95) = 1, and 1.0 gives 5,
// which is brought back to the last index, 4. An empty list answers -1.
int CoinRewardInfo::RateIndex(float v, int count) {
  if (count <= 0) return -1;
  const float scaled = std::floor(v * static_cast<float>(count));
  // Written as a negation so that NaN, which fails each comparison, also lands on 0 instead of
  // reaching the integer cast.
  if (!(scaled >= 0)) return 0;
  return scaled >= static_cast<float>(count) ? count - 1 : static_cast<int>(scaled);
}

// The part on top of the base coins: rate 2.5 with 101 coins is 1.5 * 101 = 151.5, so 151.
int CoinRewardInfo::ExtraCoins(float rate, int coins) {
  return engine::NumberRules::TruncateToInt32((rate - 1) * static_cast<float>(coins));
}

float CoinRewardInfo::RateAt(float v) const {
  const std::vector<float>& rates = GameConfig::LIST_COIN_BOOST_RATE_BY_ADS;
  const int i = RateIndex(v, static_cast<int>(rates.size()));
  // With no multipliers configured the rate is 1, which makes the extra amount 0.
  return i < 0 ? 1 : rates[static_cast<size_t>(i)];
}

void CoinRewardInfo::SetInfo(int coin, int xTimes) {
  coinTimes = xTimes;
  // An already boosted panel scales the coins by the fixed configured rate, not by the multiplier
  // at which the bar stopped.
  if (isBoosted)
    coin = engine::NumberRules::FloorToInt32(GameConfig::COIN_BOOST_RATE_BY_ADS * static_cast<float>(coin));
  numCoin = coin;
  if (engine::UiText* text = coinText.Get()) text->SetText(std::to_string(coin));
  const bool offered = !isBoosted && GameConfig::GET_MORE_COIN_BY_ADS_ENABLE >= 1;
  if (engine::GameObject* button = boostCoinButton.Get()) button->SetActive(offered);
  if (offered)
    StartBoostSlider();
  else
    StopBoostSlider();
}

void CoinRewardInfo::StartBoostSlider() {
  engine::Slider* slider = boostCoinSlider.Get();
  if (!slider) return;
  // Ends an earlier sweep first, so that repeated calls don't leave two tweens moving the same
  // slider.
  StopBoostSlider();
  slider->SetValue(0);
  // Puts the first multiplier on the labels at once, without waiting for the tween's first update.
  OnBoostSliderChanged();
  const engine::Ref<CoinRewardInfo> self(this);
  const engine::Ref<engine::Slider> bar(slider);
  engine::Tweens::To([bar] { return bar ? bar->Value() : 0.0f; },
                     [bar](float v) {
                       if (bar) bar->SetValue(v);
                     },
                     1.0f, kSweepSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(engine::Ref<engine::Object>(slider))
      .OnUpdate([self] {
        if (CoinRewardInfo* panel = self.Get()) panel->OnBoostSliderChanged();
      });
}

void CoinRewardInfo::StopBoostSlider() {
  if (engine::Slider* slider = boostCoinSlider.Get())
    engine::Tweens::Kill(engine::Ref<engine::Object>(slider));
}

void CoinRewardInfo::OnBoostSliderChanged() {
  const engine::Slider* slider = boostCoinSlider.Get();
  if (!slider) return;
  // OnBoostCoin takes its multiplier from this stored position, not from the slider itself.
  boostSliderValue = slider->Value();
  // The bar moves every frame, the multiplier under it seldom: the labels change only with it.
  const float rate = RateAt(boostSliderValue);
  // shownRate_ is empty before the first call and so equals no rate, which makes that call write
  // the labels. A label whose text has been emptied is written again too.
  if (rate == shownRate_ && boostCoinText && !boostCoinText->Text().empty()) return;
  shownRate_ = rate;
  const std::string text = "x" + engine::NumberFormat::ToString(rate);
  for (engine::UiText* label : {boostCoinText.Get(), boostCoinText2.Get()})
    if (label) label->SetText(text);
}

void CoinRewardInfo::OnBoostCoin() {
  // A press while an ad is pending is ignored, so the amount fixed for that ad can't change under
  // it.
  if (isBoosted || pendingAd_ != 0) return;
  // Fixed before the ad is requested: the claim passed with the request and the one granted on
  // success are built from this same number.
  numCoinBoosted = ExtraCoins(RateAt(boostSliderValue), numCoin);
  StopBoostSlider();
  // Numbers start at 1 because 0 in pendingAd_ means that no ad is awaited. It is set before
  // ShowRewardedAd, so an answer arriving inside that call is already recognised.
  const uint64_t ad = pendingAd_ = ++lastAd_;
  const engine::Ref<CoinRewardInfo> self(this);
  // Binds a handler to this ad's number. The panel is looked up when the answer comes, and an
  // answer for a panel that is gone does nothing.
  const auto answer = [self, ad](void (CoinRewardInfo::*handler)(uint64_t)) {
    return [self, ad, handler] {
      if (CoinRewardInfo* panel = self.Get()) (panel->*handler)(ad);
    };
  };
  AdsManager::Instance()->ShowRewardedAd(
      answer(&CoinRewardInfo::OnBoostAdSuccess), answer(&CoinRewardInfo::OnBoostAdFail),
      answer(&CoinRewardInfo::OnBoostAdSkip), true, AdClaims::Coins(numCoinBoosted));
}

void CoinRewardInfo::OnBoostAdSuccess(uint64_t ad) {
  // One ad credits once, whatever its network reports after.
  if (ad != pendingAd_ || isBoosted) return;
  // Both marks are set before the grant, so a repeated answer for this ad returns at the check
  // above.
  pendingAd_ = 0;
  isBoosted = true;
  AdClaims::Grant(AdClaims::Coins(numCoinBoosted));
  (void)engine::PlayerPrefs::Save();
  PlayerInfoController::Instance()->UpdatePlayerCoin();
  if (engine::GameObject* button = boostCoinButton.Get()) button->SetActive(false);
  // The shown total is added in 64 bits, since two int values such as 2,000,000,000 each would
  // overflow in 32. numCoin itself stays the base amount.
  if (engine::UiText* text = coinText.Get())
    text->SetText(std::to_string(static_cast<int64_t>(numCoin) + numCoinBoosted));
  if (CommonPopup* popup = CommonPopup::ins()) popup->Hide();
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("Coin:GetMore:WatchAds", 1);
  OnBoostCoinCallback.Invoke();
}

// The offer stays open after a failure: the sweep restarts from 0 and the next press works out a
// new amount.
void CoinRewardInfo::OnBoostAdFail(uint64_t ad) {
  if (ad != pendingAd_) return;
  pendingAd_ = 0;
  TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
  StartBoostSlider();
}

void CoinRewardInfo::OnBoostAdSkip(uint64_t ad) {
  if (ad != pendingAd_) return;
  pendingAd_ = 0;
  StartBoostSlider();
}

// The slot, icon and amount lists are matched by index, and the last two may be shorter than the
// slots. Items beyond the slots aren't shown: 5 items on 3 slots show the first three.
void CoinRewardInfo::SetItemRewardInfo(const std::vector<GachaItemData>& items) {
  for (size_t k = 0; k < listItemReward.size(); ++k) {
    engine::GameObject* slot = listItemReward[k].Get();
    const bool has = k < items.size();
    // Slots without an item are switched off, so a panel filled again doesn't keep slots from a
    // longer list.
    if (slot) slot->SetActive(has);
    if (!has) continue;
    if (k < listItemRewardNum.size())
      if (engine::UiText* amount = listItemRewardNum[k].Get())
        amount->SetText("x" + std::to_string(items[k].num));
    const ItemMaster* item = items[k].itemMaster.Get();
    if (k < listItemRewardIcon.size() && item && item->icon)
      if (engine::UiImage* icon = listItemRewardIcon[k].Get()) icon->SetSprite(item->icon.Get());
  }
  if (engine::GameObject* gacha = buttonGacha.Get()) gacha->SetActive(!items.empty());
}

}  // namespace tapline

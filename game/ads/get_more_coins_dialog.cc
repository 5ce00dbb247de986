/*
 * Offers the player coins for watching a rewarded ad, through the popup shared with the rest of
 * the game. Show fills the popup and returns at once; the rest happens in the button callbacks.
 * Yes builds a claim and hands it to the ad manager, which reports back through Granted or NoAd.
 * The helpers look up their singletons when they run, so the claim is the one thing carried from
 * the press to the payout.
 */
#include "game/ads/get_more_coins_dialog.h"

#include <string>

#include "engine/core/log.h"
#include "engine/text/strings.h"
#include "game/ads/ads_manager.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/progression/ad_claims.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

namespace {

std::string Text(const char* id, const char* english) {
  return TextTranslator::Instance()->GetCurrentLanguageText(id, english);
}

// The popup is looked up afresh, because it may be gone by the time an ad has ended.
void HideDialog() {
  if (CommonPopup* dialog = CommonPopup::ins()) dialog->Hide();
}

// The claim is granted before the coin refresh, so that the refresh runs against the new balance.
void Granted(const RewardClaim& claim) {
  AdClaims::Grant(claim);
  PlayerInfoController::Instance()->UpdatePlayerCoin();
  HideDialog();
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("Coin:GetMore:WatchAds", 1);
}

void NoAd() {
  const std::string text = Text("text_3001", "No ads or network is not available, please try again later");
  if (engine::Status shown = ToastManager::Instance()->showToast(text); !shown.Ok())
    engine::Log::Warning("Toast not shown: " + shown.ErrorMessage());
}

}  // namespace

void GetMoreCoinsDialog::Show() {
  CommonPopup* dialog = CommonPopup::ins();
  if (!dialog) return;
  // The amount is put in after translation, so each language can place {0} where its sentence
  // needs it.
  const std::string message = engine::Strings::Replace(
      Text("text_3010", "Get free {0} coins more by watch ads. \n Thank you for support us."), "{0}",
      std::to_string(GameConfig::NUM_COIN_GET_MORE_BY_ADS));
  dialog->Show(
      Text("text_3011", "Get More Coins"), message, Text("text_3012", "Yes"),
      [] {
        // The claim is built when Yes is pressed, not when the popup opens. The callback holds a
        // copy and the ad manager is given the same claim, so both speak of one reward.
        const RewardClaim claim = AdClaims::CoinsOfTheDay(GameConfig::NUM_COIN_GET_MORE_BY_ADS);
        AdsManager::Instance()->ShowRewardedAd([claim] { Granted(claim); }, NoAd, nullptr, true, claim);
      },
      Text("text_3013", "No"), HideDialog, true);
}

}  // namespace tapline

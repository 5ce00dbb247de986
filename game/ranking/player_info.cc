#include "game/ranking/player_info.h"

#include <string>

#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

void PlayerInfo::Describe(engine::TypeBuilder<PlayerInfo>& type) {
  type.Field("coinText", &PlayerInfo::coinText).Field("getMoreCoinButton", &PlayerInfo::getMoreCoinButton);
}

namespace {

std::string Text(const std::string& id, const std::string& english) {
  const TextTranslator* translator = TextTranslator::Instance();
  return translator ? translator->GetCurrentLanguageText(id, english) : english;
}

void HideDialog() {
  if (CommonPopup* dialog = CommonPopup::ins()) dialog->Hide();
}

void GrantAdCoins() {
  PlayerDataStore::AddCoins(GameConfig::NUM_COIN_GET_MORE_BY_ADS);
  PlayerDataStore::SetCoinAdsToday(PlayerDataStore::GetCoinAdsToday() + 1);
  PlayerInfoController::Instance().UpdatePlayerCoin();
  HideDialog();
  AnalyticsHub::Tracker().TrackDesignEvent("Coin:GetMore:WatchAds", 1);
}

void ToastNoAd() {
  if (ToastManager* toasts = ToastManager::Instance())
    (void)toasts->showToast(Text("text_3001", "No ads or network is not available, please try again later"));
}

}  // namespace

void PlayerInfo::Start() {
  PlayerInfoController::Instance().Register(this);
  const bool shown = GameConfig::IS_COIN_SYSTEM_ENABLED >= 1;
  GetGameObject()->SetActive(shown);
  if (!shown) return;
  if (engine::GameObject* object = getMoreCoinButton.Get())
    if (auto* button = object->GetComponent<engine::Button>()) {
      const engine::Ref<PlayerInfo> self(this);
      button->onClick.AddListener([self] {
        if (self) self->OnAddMoreCoin();
      });
    }
  ResetAdCoinCountOnNewDay();
  UpdateCoinInfo();
}

void PlayerInfo::ResetAdCoinCountOnNewDay() {
  const engine::DateTime today = GameClock::Now().Date();
  if ((today - PlayerDataStore::GetLastTimeGetMoreCoin()).Days() <= 0) return;
  PlayerDataStore::SetCoinAdsToday(0);
  PlayerDataStore::SetLastTimeGetMoreCoin(today);
}

void PlayerInfo::OnAddMoreCoin() {
  CommonPopup* dialog = CommonPopup::ins();
  if (!dialog) return;
  const std::string message = engine::TextFormat::Format(
      Text("text_3010", "Get free {0} coins more by watch ads. \n Thank you for support us."),
      GameConfig::NUM_COIN_GET_MORE_BY_ADS);
  dialog->Show(
      Text("text_3011", "Get More Coins"), message, Text("text_3012", "Yes"),
      [] { AdsManager::Instance()->ShowRewardedAd(GrantAdCoins, ToastNoAd, nullptr, true); },
      Text("text_3013", "No"), HideDialog, true);
}

void PlayerInfo::OnDestroy() {
  PlayerInfoController::Instance().Unregister(this);
}

void PlayerInfo::UpdateInfo() {
  UpdateCoinInfo();
}

void PlayerInfo::UpdateCoinInfo() {
  if (engine::GameObject* button = getMoreCoinButton.Get())
    button->SetActive(GameConfig::GET_MORE_COIN_BY_ADS_ENABLE >= 1 &&
                      PlayerDataStore::GetCoinAdsToday() < GameConfig::NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY);
  if (engine::UiText* text = coinText.Get()) text->SetText(std::to_string(PlayerDataStore::GetCoins()));
}

}  // namespace tapline

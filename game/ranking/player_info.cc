/*
 * Shows the stored coins and decides whether the button for earning more by ads is visible. A
 * header registers with the controller when it starts, and the controller's refreshes then reach
 * it until it is destroyed. Coins and ad count are read from PlayerDataStore at each refresh, so
 * the header keeps no copy of them.
 */
#include "game/ranking/player_info.h"

#include <string>

#include "engine/core/world.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void PlayerInfo::Describe(engine::TypeBuilder<PlayerInfo>& type) {
  type.Field("coinText", &PlayerInfo::coinText)
      .Field("getMoreCoinButton", &PlayerInfo::getMoreCoinButton)
      .Operation("OnAddMoreCoin", &PlayerInfo::OnAddMoreCoin)
      .Operation("UpdateInfo", &PlayerInfo::UpdateInfo);
}

void PlayerInfo::Start() {
  PlayerInfoController::Instance()->Register(this);
  const bool shown = GameConfig::IS_COIN_SYSTEM_ENABLED >= 1;
  GetGameObject()->SetActive(shown);
  if (!shown) return;
  // Must come before UpdateCoinInfo, which reads the day's ad count: a count used up yesterday
  // would otherwise keep the button hidden.
  ResetAdCoinCountOnNewDay();
  UpdateCoinInfo();
}

void PlayerInfo::ResetAdCoinCountOnNewDay() {
  // Date() drops the time of day. After a reset stored on the 3rd, a start at 00:10 on the 4th
  // gives 1 day and resets; a second start on the 4th gives 0 and returns.
  const engine::DateTime today = GameClock::Now().Date();
  if ((today - PlayerDataStore::GetLastTimeGetMoreCoin()).Days() <= 0) return;
  PlayerDataStore::SetCoinAdsToday(0);
  PlayerDataStore::SetLastTimeGetMoreCoin(today);
}

void PlayerInfo::OnDestroy() {
  // Not Instance(): a header going with the world must not make a new controller.
  if (PlayerInfoController* controller = engine::FindObjectOfType<PlayerInfoController>())
    controller->Unregister(this);
}

void PlayerInfo::UpdateInfo() {
  UpdateCoinInfo();
}

void PlayerInfo::OnAddMoreCoin() {
  if (PlayerInfoController::services.offerCoins) PlayerInfoController::services.offerCoins();
}

void PlayerInfo::UpdateCoinInfo() {
  if (engine::GameObject* button = getMoreCoinButton.Get())
    button->SetActive(GameConfig::GET_MORE_COIN_BY_ADS_ENABLE >= 1 &&
                      PlayerDataStore::GetCoinAdsToday() < GameConfig::NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY);
  if (engine::UiText* text = coinText.Get()) text->SetText(std::to_string(PlayerDataStore::GetCoins()));
}

}  // namespace tapline

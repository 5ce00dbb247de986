/*
 * Start picks the first active schedule, moves its day counter, decides on the popup and then
 * stamps today's date. The counter and the date live in PlayerDataStore, so the order matters: the
 * date is compared before it is overwritten, and the claim check sees the new counter.
 */
#include "game/menus/home/login_bonus_controller.h"

#include <vector>

#include "game/core/game_config.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void LoginBonusController::Start() {
  if (GameConfig::IS_LOGIN_BONUS_ENABLED > 0) {
    const LoginBonusCollection* collection = loginBonusCollection.Get();
    const std::vector<LoginBonusMaster*> active =
        collection ? collection->GetActiveLoginBonuses() : std::vector<LoginBonusMaster*>{};
    if (!active.empty()) {
      currentLoginBonus = active.front();
      CalculateLoginBonusReward();
      if (!PlayerDataStore::IsLoginBonusShown && currentLoginBonus->HasRewardToClaim()) {
        ShowLoginBonusPopup();
        PlayerDataStore::IsLoginBonusShown = true;
      }
    }
  }
  // Runs even when the bonus is disabled or no schedule is active, so the stored date keeps
  // moving. It must stay after CalculateLoginBonusReward, which would otherwise find a gap of 0
  // days and never count.
  UpdateTimeLogin();
}

void LoginBonusController::CalculateLoginBonusReward() {
  const LoginBonusMaster* schedule = currentLoginBonus.Get();
  if (!schedule) return;
  // An absent or unreadable stored date reads as the earliest date, so the first start counts.
  const engine::DateTime last = PlayerDataStore::GetLastLoginTime().Date();
  const engine::DateTime today = GameClock::ForwardNow().Date();
  const int loginDay = PlayerDataStore::GetLoginDay(schedule->id);
  // A gap adds one day, whatever its length: last on the 3rd, today the 5th gives 2 > 0, so a
  // counter of 4 becomes 5, not 6. The same date leaves it at 4.
  PlayerDataStore::SetLoginDay(schedule->id, (today - last).Days() > 0 ? loginDay + 1 : loginDay);
}

void LoginBonusController::UpdateTimeLogin() {
  PlayerDataStore::SetLastLoginTime(GameClock::ForwardNow().Date());
}

void LoginBonusController::ShowLoginBonusPopup() {
  LoginBonusMaster* schedule = currentLoginBonus.Get();
  LoginBonusPopup* popup = loginBonusPopup.Get();
  if (schedule && popup) popup->Show(*schedule);
}

void LoginBonusController::Describe(engine::TypeBuilder<LoginBonusController>& type) {
  type.Field("loginBonusCollection", &LoginBonusController::loginBonusCollection)
      .Field("loginBonusPopup", &LoginBonusController::loginBonusPopup)
      .Operation("ShowLoginBonusPopup", &LoginBonusController::ShowLoginBonusPopup);
}

}  // namespace tapline

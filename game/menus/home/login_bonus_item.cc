/*
 * Draws one day of a login schedule and lets it be claimed. Init gives the cell its own copy of
 * the day; the claimed flag and the login-day counter stay in PlayerDataStore and are read again
 * at each check. A claim goes through HasRewardToClaim, then the stored flag, the rewards, the new
 * look and finally the callback given to Init.
 */
#include "game/menus/home/login_bonus_item.h"

#include <string>
#include <utility>
#include <vector>

#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void LoginBonusItem::Init(std::string scheduleId, const LoginBonusDayMaster& day,
                          std::function<void()> claimed) {
  loginBonusId = std::move(scheduleId);
  // Set before the label is written, because DayLabel reads the day from this field.
  dayMaster = day;
  onClaimed = std::move(claimed);
  if (engine::UiText* label = txtDay.Get()) label->SetText(DayLabel());
  if (engine::UiImage* icon = iconReward.Get(); icon && day.iconReward) icon->SetSprite(day.iconReward.Get());
  if (engine::UiText* amount = txtAmount.Get()) {
    const std::vector<const IReward*> rewards = RewardsOf(day.rewards);
    // Shows the first reward alone; a day without rewards, or with a null first one, gets an empty
    // text.
    amount->SetText(rewards.empty() || !rewards.front() ? "" : "x" + std::to_string(rewards.front()->Num()));
  }
  // The claimed flag wins over the counter. With the counter at 3, an unclaimed day 3 is claimable
  // and day 4 is still ahead.
  if (PlayerDataStore::IsLoginBonusClaimed(loginBonusId, day.day))
    ShowState(true, kClaimedColor);
  else
    ShowState(false, day.day <= PlayerDataStore::GetLoginDay(loginBonusId) ? kClaimableColor : kAheadColor);
}

bool LoginBonusItem::HasRewardToClaim() const {
  if (!dayMaster || PlayerDataStore::IsLoginBonusClaimed(loginBonusId, dayMaster->day)) return false;
  return dayMaster->day <= PlayerDataStore::GetLoginDay(loginBonusId);
}

void LoginBonusItem::ClaimReward() {
  // Makes a repeated press harmless: the first claim stores the flag, so the second stops here.
  if (!HasRewardToClaim()) return;
  // The service saves the preferences once it has applied the rewards, so the claim and the grant reach
  // the file together.
  PlayerDataStore::SetLoginBonusClaimed(loginBonusId, dayMaster->day, 1);
  RewardSystem::Ins()->HandleReceivedRewards(RewardsOf(dayMaster->rewards));
  ShowState(true, kClaimedColor);
  // Comes last, so the listener already finds this day stored as claimed.
  if (onClaimed) onClaimed();
}

void LoginBonusItem::OnUpdateTextLandguage() {
  // A language change can reach a cell before Init, when there is no day to label.
  if (!dayMaster) return;
  if (engine::UiText* label = txtDay.Get()) label->SetText(DayLabel());
}

// Needs dayMaster set, which both callers ensure. A text written in the schedule is used as it
// stands, without translation.
std::string LoginBonusItem::DayLabel() const {
  if (!dayMaster->dayText.empty()) return dayMaster->dayText;
  return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault("DAY") + " " +
         std::to_string(dayMaster->day);
}

void LoginBonusItem::ShowState(bool claimed, engine::Color color) {
  if (engine::GameObject* mark = iconRewardClaimed.Get()) mark->SetActive(claimed);
  if (engine::UiImage* image = iconDay.Get()) image->SetColor(color);
}

void LoginBonusItem::Describe(engine::TypeBuilder<LoginBonusItem>& type) {
  type.Inherit<InScriptTextTranslatorUI>()
      .Field("iconRewardClaimed", &LoginBonusItem::iconRewardClaimed)
      .Field("txtDay", &LoginBonusItem::txtDay)
      .Field("txtAmount", &LoginBonusItem::txtAmount)
      .Field("iconReward", &LoginBonusItem::iconReward)
      .Field("iconDay", &LoginBonusItem::iconDay)
      .Field("loginBonusId", &LoginBonusItem::loginBonusId)
      .Operation("ClaimReward", &LoginBonusItem::ClaimReward);
}

}  // namespace tapline

/*
 * Fills the popup with one cell per day of a schedule and passes the claim button's press on to a
 * cell. Show builds the cells only when the schedule id changes; each cell reports its claim back
 * through a callback that refreshes the button. Whether a day is claimable is never stored here
 * but asked of the cells or the schedule.
 */
#include "game/menus/home/login_bonus_popup.h"

#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/text/strings.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void LoginBonusPopup::Show(LoginBonusMaster& schedule) {
  currentLoginBonus = &schedule;
  engine::GameObject* holder = container.Get();
  // The built id starts unset, so the first Show with a container always builds.
  if (builtLoginBonusId != schedule.id && holder) {
    // The loop ends only because each immediate destroy lowers the child count; a destroy put off
    // to the end of the frame would keep it running.
    while (holder->GetTransform()->ChildCount() > 0)
      engine::DestroyImmediate(holder->GetTransform()->GetChild(0)->GetGameObject());
    if (LoginBonusItem* prefab = itemPrefab.Get()) {
      for (const LoginBonusDayMaster& day : schedule.days) {
        auto* cell = engine::Instantiate(prefab, holder->GetTransform());
        cell->GetGameObject()->SetActive(true);
        // The callback holds a reference that is looked up at claim time, so a popup already gone
        // is skipped.
        cell->Init(schedule.id, day, [popup = engine::Ref(this)] {
          if (LoginBonusPopup* live = popup.Get()) live->RefreshClaimButton();
        });
      }
    }
    ShowLoginDay();
    builtLoginBonusId = schedule.id;
  }
  GetGameObject()->SetActive(true);
  RefreshClaimButton();
}

void LoginBonusPopup::Claim() {
  if (engine::GameObject* holder = container.Get()) {
    // Children stand in the order of schedule.days. With the counter at 3 and day 1 claimed, one
    // press claims day 2 and the next day 3.
    for (engine::Transform* child : holder->GetTransform()->Children()) {
      LoginBonusItem* cell = child->GetGameObject()->GetComponent<LoginBonusItem>();
      if (cell && cell->HasRewardToClaim()) {
        cell->ClaimReward();
        break;
      }
    }
  }
  // Repeats the cell callback's refresh, but also covers a press that found nothing to claim.
  RefreshClaimButton();
}

void LoginBonusPopup::Hide() {
  GetGameObject()->SetActive(false);
}

void LoginBonusPopup::RefreshClaimButton() {
  const LoginBonusMaster* schedule = currentLoginBonus.Get();
  if (engine::GameObject* button = btnClaim.Get())
    button->SetActive(schedule && schedule->HasRewardToClaim());
}

void LoginBonusPopup::OnUpdateTextLandguage() {
  if (currentLoginBonus) ShowLoginDay();
}

// Dereferences currentLoginBonus, so callers must have one: Show sets it first and the language
// update checks it.
void LoginBonusPopup::ShowLoginDay() {
  engine::UiText* line = loginDayTxt.Get();
  if (!line) return;
  const std::string format =
      TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault("Login Day: {0}");
  line->SetText(engine::Strings::Replace(
      format, "{0}", std::to_string(PlayerDataStore::GetLoginDay(currentLoginBonus->id))));
}

void LoginBonusPopup::Describe(engine::TypeBuilder<LoginBonusPopup>& type) {
  type.Inherit<InScriptTextTranslatorUI>()
      .Field("container", &LoginBonusPopup::container)
      .Field("itemPrefab", &LoginBonusPopup::itemPrefab)
      .Field("loginDayTxt", &LoginBonusPopup::loginDayTxt)
      .Field("btnClaim", &LoginBonusPopup::btnClaim)
      .Operation("Claim", &LoginBonusPopup::Claim)
      .Operation("Hide", &LoginBonusPopup::Hide);
}

}  // namespace tapline

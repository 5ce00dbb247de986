#pragma once

#include <optional>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/menus/home/login_bonus_item.h"
#include "game/progression/loginbonus/login_bonus_master.h"
#include "game/ui/popups/localisation/text_translator_ui.h"

namespace tapline {

// The login popup: a cell per day of one schedule, the login-day line and the claim button, which claims
// the earliest claimable day per press. Cells are built once per schedule id.
class LoginBonusPopup : public InScriptTextTranslatorUI {
 public:
  engine::Ref<engine::GameObject> container;
  engine::Ref<LoginBonusItem> itemPrefab;
  engine::Ref<engine::UiText> loginDayTxt;
  engine::Ref<engine::GameObject> btnClaim;
  std::optional<std::string> builtLoginBonusId;
  engine::Ref<LoginBonusMaster> currentLoginBonus;

  void Show(LoginBonusMaster& schedule);
  void Claim();
  void Hide();
  void RefreshClaimButton();
  // Sets the login-day line again; cells refresh themselves.
  void OnUpdateTextLandguage() override;

  static void Describe(engine::TypeBuilder<LoginBonusPopup>& type);

 private:
  void ShowLoginDay();
};

}  // namespace tapline

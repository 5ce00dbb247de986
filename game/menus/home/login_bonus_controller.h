#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/menus/home/login_bonus_popup.h"
#include "game/progression/loginbonus/login_bonus_master.h"

namespace tapline {

// Runs the daily login bonus once when its screen starts: the first active schedule gains a login day on
// a new date, the popup opens once per run while a day can be claimed, and the date is stored last. Dates
// come from the forward game clock, so a clock turned back earns nothing.
class LoginBonusController : public engine::Component {
 public:
  engine::Ref<LoginBonusCollection> loginBonusCollection;
  engine::Ref<LoginBonusPopup> loginBonusPopup;
  engine::Ref<LoginBonusMaster> currentLoginBonus;

  void Start() override;
  void CalculateLoginBonusReward();
  void UpdateTimeLogin();
  void ShowLoginBonusPopup();

  static void Describe(engine::TypeBuilder<LoginBonusController>& type);
};

}  // namespace tapline

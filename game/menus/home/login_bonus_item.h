#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/progression/loginbonus/login_bonus_master.h"
#include "game/ui/popups/localisation/text_translator_ui.h"

namespace tapline {

// One day cell of the login popup: its label, reward icon and state (claimed grey with its mark, claimable
// yellow, not yet reached pink).
class LoginBonusItem : public InScriptTextTranslatorUI {
 public:
  static constexpr engine::Color kClaimedColor{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color kClaimableColor{1, 235 / 255.0f, 4 / 255.0f, 1};
  static constexpr engine::Color kAheadColor{1, 18 / 255.0f, 219 / 255.0f, 1};

  engine::Ref<engine::GameObject> iconRewardClaimed;
  engine::Ref<engine::UiText> txtDay;
  // How much of its first reward the day gives ("x100").
  engine::Ref<engine::UiText> txtAmount;
  engine::Ref<engine::UiImage> iconReward;
  engine::Ref<engine::UiImage> iconDay;
  std::optional<LoginBonusDayMaster> dayMaster;
  std::string loginBonusId;
  std::function<void()> onClaimed;

  void Init(std::string scheduleId, const LoginBonusDayMaster& day, std::function<void()> claimed);
  // Not claimed and reached by the counter (the claimed flag read first).
  bool HasRewardToClaim() const;
  // Hands the day's rewards to the reward service and stores the claim with them; nothing when the day
  // is not claimable or there is no service to grant them.
  void ClaimReward();
  // Sets the label again; colours stay.
  void OnUpdateTextLandguage() override;

  static void Describe(engine::TypeBuilder<LoginBonusItem>& type);

 private:
  std::string DayLabel() const;
  void ShowState(bool claimed, engine::Color color);
};

}  // namespace tapline

#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The coin header of the menu screens: the stored coins and whether coins may still be earned by ads
// today (the day's count resets when a header starts on a new day). It is refreshed through
// PlayerInfoController for as long as it exists, also while the coin system is off and it has hidden itself.
class PlayerInfo : public engine::Component {
 public:
  engine::Ref<engine::UiText> coinText;
  engine::Ref<engine::GameObject> getMoreCoinButton;

  void Start() override;
  void OnDestroy() override;
  void UpdateInfo();
  void UpdateCoinInfo();
  // The get-more-coins button: the offer of coins for a rewarded ad. The button is the only guard of the
  // daily limit.
  void OnAddMoreCoin();
  // Zeroes the day's ad count and stores today when the last reset lies on an earlier calendar day (an
  // unreadable date counts as none); a date in the future changes nothing.
  static void ResetAdCoinCountOnNewDay();

  static void Describe(engine::TypeBuilder<PlayerInfo>& type);
};

}  // namespace tapline

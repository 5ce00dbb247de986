#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

class TimeCountDown;

// A revive panel: the auto-offer one counts down 3 s of real time and then revives after an ad; the one
// with buttons shows either the free revival or the ad revival, and both offer the skip to the lost end.
class ReplayGame : public engine::Component {
 public:
  static constexpr int kCountDownSeconds = 3;
  static constexpr float kLoadingFadeSeconds = 0.5f;

  engine::Ref<TimeCountDown> txtCountDown;
  engine::Ref<engine::GameObject> btnRevival;
  engine::Ref<engine::GameObject> btnFreeRevival;

  static void Describe(engine::TypeBuilder<ReplayGame>& type);
  void OnEnable() override;

  // Whether the revival offered now is free: for a new player's first offer (unless the food mode),
  // otherwise only in the first seconds of the song (never in the food mode).
  static bool IsFreeRevival();
  // No free revival offered since the app started and at most TIME_PLAY_GAME_FREE_REVIVAL games played (a
  // negative stored count is logged and read as 0, and left as stored).
  static bool IsNewPlayer();

  // After an ad (an interstitial by the frequency rules in practice, which always revives; a rewarded one
  // otherwise, whose failure or skip ends the play as lost).
  void ShowAdsRewardToRevival();
  void FreeRevival();
  void Skip();

  // The ends of a revival ad, shared with the HUD's own ad revival: the revival with full health (the
  // music stops for it), or the lost end; each ends the loading overlay.
  static void ReviveAfterAd();
  static void LoseAfterAd();

 private:
  void OnCountDownFinished();
  void Hide();
};

}  // namespace tapline

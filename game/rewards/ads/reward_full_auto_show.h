#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "game/ui/counters/time_count_down.h"

namespace tapline {

// A panel that, each time it is shown, counts down kSeconds of real time on `txtCountDown` and then
// shows a rewarded interstitial by itself. With none ready it gives up at once.
class RewardFullAutoShow : public engine::Component {
 public:
  static constexpr int kSeconds = 3;
  static constexpr float kLoadingFadeSeconds = 0.5f;

  engine::EventList<> onAutoRun;  // the ad paid
  engine::EventList<> onSkip;     // no ad ready, the ad failed, or the player skipped it
  engine::Ref<TimeCountDown> txtCountDown;
  // What the ad grants before onAutoRun runs, as a ScreenAdClaim: a claim kind and its argument; no kind,
  // nothing beyond the lists. It pays once, through a claim committed before the ad.
  std::string rewardKind;
  std::string rewardArgument;

  static void Describe(engine::TypeBuilder<RewardFullAutoShow>& type);
  void OnEnable() override;

  void ShowAdsReward();
  // Hides the panel, stops the countdown and runs onSkip.
  void Skip();

 private:
  void OnCountDownEnd();
};

}  // namespace tapline

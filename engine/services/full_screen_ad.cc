/*
 * Enforces that a loaded ad is shown once and routes its reward to the handler given to Show. Show
 * checks readiness, swaps in the reward handler and then hands the ad to its presenter; later
 * reports arrive through the events and RaiseReward.
 */
#include "engine/services/full_screen_ad.h"

#include "engine/core/log.h"

namespace engine {

FullScreenAd::FullScreenAd(AdKind kind, std::string unitId, AdResponseInfo responseInfo, Presenter present)
    : kind_(kind),
      unitId_(std::move(unitId)),
      responseInfo_(std::move(responseInfo)),
      present_(std::move(present)) {}

void FullScreenAd::Show(RewardHandler onReward) {
  if (!CanShowAd()) {
    failedToShow.Raise({AdErrorCode::NotReady, std::string(AdKindName(kind_)) + " ad is not ready"});
    return;
  }
  // Cleared before presenting, so a Show made from inside the presenter fails as not ready.
  ready_ = false;
  // SetReady can allow another showing; the previous handler must not be rewarded for it.
  rewardEarned_.Clear();
  if (onReward) rewardEarned_.Add([onReward = std::move(onReward)](AdReward reward) { onReward(reward); });
  if (present_) present_(*this);
}

void FullScreenAd::Destroy() {
  // Unlike ready_, this is never reset, so SetReady(true) cannot revive the ad.
  destroyed_ = true;
  ready_ = false;
  for (ServiceEvent<>* event : {&opened, &impression, &clicked, &closed}) event->Clear();
  failedToShow.Clear();
  paid.Clear();
  rewardEarned_.Clear();
}

void FullScreenAd::RaiseReward(AdReward reward) {
  if (!IsRewardedKind(kind_)) {
    Log::Warning(std::string("ads: a reward for a ") + AdKindName(kind_) + " ad is ignored");
    return;
  }
  rewardEarned_.Raise(std::move(reward));
}

}  // namespace engine

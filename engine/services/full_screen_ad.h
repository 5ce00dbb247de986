#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ad_types.h"
#include "engine/services/service_event.h"

namespace engine {

// A loaded interstitial, rewarded, rewarded interstitial or app-open ad. It shows once: after Show it can
// no longer be shown and the game loads a new one. Every event reaches its handlers at a later frame.
//
// The provider that loaded it decides what showing looks like (the `present` call); it and tests report
// what happens next through the events and RaiseReward, in whatever order the network would.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  using RewardHandler = std::function<void(const AdReward&)>;
  using Presenter = std::function<void(FullScreenAd&)>;

  FullScreenAd(AdKind kind, std::string unitId, AdResponseInfo responseInfo, Presenter present);
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdKind Kind() const { return kind_; }
  const std::string& UnitId() const { return unitId_; }
  const AdResponseInfo& ResponseInfo() const { return responseInfo_; }

  bool CanShowAd() const { return ready_ && !destroyed_; }
  // Shows the ad; `onReward` runs when the viewer earns the reward of a rewarded kind. An ad that cannot be
  // shown raises failedToShow with NotReady.
  void Show(RewardHandler onReward = {});
  // Drops every handler: nothing of this ad is delivered from here on.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  ServiceEvent<> opened{"ad opened"};
  ServiceEvent<> impression{"ad impression"};
  ServiceEvent<> clicked{"ad clicked"};
  ServiceEvent<> closed{"ad closed"};
  ServiceEvent<AdError> failedToShow{"ad failed to show"};
  ServiceEvent<AdValue> paid{"ad paid"};

  // Provider and test side.
  void SetReady(bool ready) { ready_ = ready; }
  void RaiseReward(AdReward reward);

 private:
  AdKind kind_;
  std::string unitId_;
  AdResponseInfo responseInfo_;
  Presenter present_;
  bool ready_ = true;
  bool destroyed_ = false;
  ServiceEvent<AdReward> rewardEarned_{"ad reward"};
};

}  // namespace engine

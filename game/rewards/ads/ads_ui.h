#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"

namespace tapline {

// Puts an ad behind a button without code: scene data binds a button to ShowAds or ShowRewardAds and
// the outcome to the event lists below.
class AdsUI : public engine::Component {
 public:
  engine::EventList<> onShowAds;    // an interstitial was shown
  engine::EventList<> onCloseAds;   // it was closed
  engine::EventList<> onRewardAds;  // the rewarded ad paid
  engine::EventList<> onFailedAds;  // no interstitial was shown, or the rewarded ad failed
  engine::EventList<> onSkipAds;    // the player skipped the rewarded ad
  // What the rewarded ad grants before onRewardAds runs, as a ScreenAdClaim: a claim kind and its
  // argument; no kind, nothing beyond the lists.
  std::string rewardKind;
  std::string rewardArgument;

  static void Describe(engine::TypeBuilder<AdsUI>& type);

  // An interstitial through the frequency rules, on the main clock or the second one.
  void ShowAds(bool isMain);
  // A rewarded ad, covered by the loading overlay; the argument is not used. It pays once, through a claim
  // committed before the ad.
  void ShowRewardAds(bool unused);
};

}  // namespace tapline

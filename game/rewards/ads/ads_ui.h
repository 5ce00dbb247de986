#pragma once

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

  static void Describe(engine::TypeBuilder<AdsUI>& type);

  // An interstitial through the frequency rules, on the main clock or the second one.
  void ShowAds(bool isMain);
  // A rewarded ad, covered by the loading overlay; the argument is not used.
  void ShowRewardAds(bool unused);
};

}  // namespace tapline

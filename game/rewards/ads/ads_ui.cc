/*
 * Turns button presses from scene data into ad requests and the ad's outcomes back into the
 * component's event lists. A rewarded ad also carries the claim built from the reward fields,
 * granted before the reward list runs. The callbacks hold a reference rather than a raw pointer,
 * since an ad can end after the component is gone.
 */
#include "game/rewards/ads/ads_ui.h"

#include <string>

#include "engine/core/object.h"
#include "game/ads/ads_manager.h"
#include "game/core/debug_logger.h"
#include "game/rewards/ads/screen_ad_claim.h"

namespace tapline {
namespace {

// The callback logs its line and runs the list of the component, should it still be there.
auto Report(AdsUI& owner, const char* line, engine::EventList<> AdsUI::*list) {
  // The list is a member pointer, looked up on the live component when the callback runs. The text
  // is kept as a bare pointer, so it must outlive the ad; the callers pass literals.
  return [self = engine::Ref<AdsUI>(&owner), line, list] {
    DebugLogger::Log(line);
    if (AdsUI* ui = self.Get()) (ui->*list).Invoke();
  };
}

}  // namespace

void AdsUI::Describe(engine::TypeBuilder<AdsUI>& type) {
  type.Field("onShowAds", &AdsUI::onShowAds)
      .Field("onCloseAds", &AdsUI::onCloseAds)
      .Field("onRewardAds", &AdsUI::onRewardAds)
      .Field("onFailedAds", &AdsUI::onFailedAds)
      .Field("onSkipAds", &AdsUI::onSkipAds)
      .Field("rewardKind", &AdsUI::rewardKind)
      .Field("rewardArgument", &AdsUI::rewardArgument)
      .Operation<bool>("ShowAds", &AdsUI::ShowAds)
      .Operation<bool>("ShowRewardAds", &AdsUI::ShowRewardAds);
}

void AdsUI::ShowAds(bool isMain) {
  AdsManager::Instance()->ShowAdsAndLoading(
      isMain,
      [self = engine::Ref<AdsUI>(this)](bool shown) {
        DebugLogger::Log(std::string("AdsUI onShowAds: ") + (shown ? "True" : "False"));
        if (AdsUI* ui = self.Get()) (shown ? ui->onShowAds : ui->onFailedAds).Invoke();
      },
      Report(*this, "AdsUI onCloseAds", &AdsUI::onCloseAds));
}

void AdsUI::ShowRewardAds(bool /*unused*/) {
  // The fields are read at the press, so changing them while the ad plays does not alter what it
  // pays.
  const ScreenAdClaim reward{rewardKind, rewardArgument};
  AdsManager::Instance()->ShowRewardedAd(
      reward.GrantThen(Report(*this, "AdsUI onRewardAds", &AdsUI::onRewardAds)),
      Report(*this, "AdsUI onFailedAds", &AdsUI::onFailedAds),
      Report(*this, "AdsUI onSkipAds", &AdsUI::onSkipAds), true, reward.For("an ad button's reward"));
}

}  // namespace tapline

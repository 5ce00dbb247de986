/*
 * Runs a short countdown when the panel is enabled, then asks for a rewarded interstitial and
 * hides the panel. The outcome arrives through callbacks that outlive the hiding: a reward grants
 * the claim and runs onAutoRun, while a failure or a skip goes through Skip. Both ways end by
 * fading out the loading overlay.
 */
#include "game/rewards/ads/reward_full_auto_show.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/ads_manager.h"
#include "game/rewards/ads/screen_ad_claim.h"
#include "game/ui/popups/loading/alpha_loading.h"

namespace tapline {
namespace {

void EndLoading() {
  if (AlphaLoading* loading = AlphaLoading::Instance())
    loading->EndLoading(RewardFullAutoShow::kLoadingFadeSeconds);
}

}  // namespace

void RewardFullAutoShow::Describe(engine::TypeBuilder<RewardFullAutoShow>& type) {
  type.Field("onAutoRun", &RewardFullAutoShow::onAutoRun)
      .Field("onSkip", &RewardFullAutoShow::onSkip)
      .Field("txtCountDown", &RewardFullAutoShow::txtCountDown)
      .Field("rewardKind", &RewardFullAutoShow::rewardKind)
      .Field("rewardArgument", &RewardFullAutoShow::rewardArgument)
      .Operation("ShowAdsReward", &RewardFullAutoShow::ShowAdsReward)
      .Operation("Skip", &RewardFullAutoShow::Skip);
}

void RewardFullAutoShow::OnEnable() {
  TimeCountDown* countDown = txtCountDown.Get();
  if (!countDown) {
    engine::Log::Error("[RewardFullAutoShow] " + ObjectName() + " has no countdown; it gives up");
    Skip();
    return;
  }
  countDown->StartRun(
      kSeconds,
      [self = engine::Ref<RewardFullAutoShow>(this)](bool) {
        if (RewardFullAutoShow* panel = self.Get()) panel->OnCountDownEnd();
      },
      [](int) {});
  // Checked after the countdown has started, so that Skip stops the run just begun and the panel
  // does not ask for an ad later.
  if (!AdsManager::Instance()->IsRewardedInterstitialAdReady()) Skip();
}

void RewardFullAutoShow::OnCountDownEnd() {
  ShowAdsReward();
  GetGameObject()->SetActive(false);
}

void RewardFullAutoShow::ShowAdsReward() {
  const engine::Ref<RewardFullAutoShow> self(this);
  // A failure and a skip end alike.
  const auto giveUp = [self] {
    if (RewardFullAutoShow* panel = self.Get()) panel->Skip();
    // Outside the check on the panel, so the overlay is lifted even when the panel was destroyed
    // during the ad.
    EndLoading();
  };
  const ScreenAdClaim reward{rewardKind, rewardArgument};
  AdsManager::Instance()->ShowRewardedInterstitialAd(reward.GrantThen([self] {
    if (RewardFullAutoShow* panel = self.Get()) panel->onAutoRun.Invoke();
    EndLoading();
  }),
                                                     giveUp, giveUp, reward.For("an auto-shown ad's reward"));
}

void RewardFullAutoShow::Skip() {
  // Hiding comes first and the listeners last, so a listener that shows the panel again is not
  // undone here.
  GetGameObject()->SetActive(false);
  if (TimeCountDown* countDown = txtCountDown.Get()) countDown->Stop();
  onSkip.Invoke();
}

}  // namespace tapline

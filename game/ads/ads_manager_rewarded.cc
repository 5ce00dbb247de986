// Rewarded ads: the fallback chain from a rewarded video to a rewarded interstitial to an interstitial, and
// the endings. A reward is paid once, on its ticket, and the grant is posted with the ticket's settling.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/services.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/ads_manager.h"

namespace tapline {
namespace {

// Real seconds since start-up, narrowed to the float that lastTimeShowAdsReward keeps. The
// app-open ad's gap check reads that stamp against the same float clock.
float Now() {
  return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void ShowEvent(engine::AdType type, const std::string& placement) {
  engine::Services::Analytics().AdEvent(engine::AdAction::Show, type, AdsManager::kNetworkName, placement);
}

}  // namespace

// Tries the formats in a fixed order and shows the first that is ready. When none is, the fail
// ending runs before this method returns; otherwise the ending arrives later through the ad's own
// events.
void AdsManager::ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                std::function<void()> onSkip, bool hideLoading,
                                std::optional<RewardClaim> claim) {
  isShowingRewardAds = true;
  // Each ending brings the banner back and, when asked, ends the overlay.
  const auto wrap = [self = engine::Ref<AdsManager>(this), hideLoading](std::function<void()> action,
                                                                        bool stampReward) {
    // The manager is looked up again after the action, because the caller's code may have
    // destroyed it by then. The reward stamp comes last, so it marks the end of the grant and not
    // its start.
    return [self, hideLoading, stampReward, action = std::move(action)] {
      // Cleared before the action, so the caller's code already sees that no rewarded ad is
      // showing.
      if (AdsManager* manager = self.Get()) manager->isShowingRewardAds = false;
      if (action) action();
      if (AdsManager* manager = self.Get()) manager->showBannerView(false);
      if (hideLoading) AdsHooks::EndLoading(kLoadingFadeSeconds);
      if (AdsManager* manager = self.Get(); manager && stampReward) manager->lastTimeShowAdsReward = Now();
    };
  };
  // Wrapping fills every slot even when the caller passes an empty function. A null slot therefore
  // means that its ending has been taken.
  adsRewardSuccessCb_ = wrap(std::move(onSuccess), true);
  adsRewardFailCb_ = wrap(std::move(onFail), false);
  adsRewardSkipCb_ = wrap(std::move(onSkip), false);
  isRewardEarned = false;
  // Stored before any show starts, since EarnTicket hands the claim over with the ticket when the
  // reward event arrives.
  rewardClaim_ = std::move(claim);
  if (IsRewardedVideoReady()) {
    ShowRewardedVideo();
    ShowEvent(engine::AdType::RewardedVideo, AdsData::Current().admob_reward_video_id);
  } else if (IsRewardedInterstitialAdReady()) {
    engine::Log::Info("show reward interstitial instead of rewardbase video");
    // The slots go in as copies, because the callee moves its parameters back into these same
    // members and clears isRewardEarned again.
    ShowRewardedInterstitialWith(adsRewardSuccessCb_, adsRewardFailCb_, adsRewardSkipCb_);
  } else if (IsInterstitialReady()) {
    engine::Log::Info("admob ready, show fake admob reward ads now");
    ShowInterstitial();
    // Paid by the interstitial's close path, after a close or a failure to show.
    adsFullScreenCloseCb_ = adsRewardSuccessCb_;
    ShowEvent(engine::AdType::Interstitial, AdsData::Current().admob_full_video_id);
  } else {
    // Taking the callback out of its slot keeps it from running twice, and also tells the overlay
    // check below that nothing is on show.
    if (auto fail = std::exchange(adsRewardFailCb_, nullptr)) fail();
    engine::Services::Analytics().DesignEvent("Ads:FailedShow:RewardedVideo", std::nullopt);
    engine::Log::Info("No RewardedVideo available");
  }
  if (adsRewardFailCb_) StartRewardedOverlay();
  // A request is held back only while the slot has a video that cannot be shown yet and has not
  // expired. An empty slot or an expired video leads to a request.
  if (!(IsRewardedVideoPending() && !IsRewardedVideoExpired())) RequestRewardedVideo();
}

// Direct entry, with no wrapping: the callbacks run as given, isShowingRewardAds is not set and no
// ending brings the banner back. The claim is stored here because the shared method below leaves
// it alone, the fallback having stored its own.
void AdsManager::ShowRewardedInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                            std::function<void()> onSkip, std::optional<RewardClaim> claim) {
  rewardClaim_ = std::move(claim);
  ShowRewardedInterstitialWith(std::move(onSuccess), std::move(onFail), std::move(onSkip));
}

void AdsManager::ShowRewardedInterstitialWith(std::function<void()> onSuccess, std::function<void()> onFail,
                                              std::function<void()> onSkip) {
  adsRewardSuccessCb_ = std::move(onSuccess);
  adsRewardFailCb_ = std::move(onFail);
  adsRewardSkipCb_ = std::move(onSkip);
  isRewardEarned = false;
  if (IsRewardedInterstitialAdReady()) {
    AdsHooks::StartLoading(kLoadingFadeSeconds);
    ShowRewardedInterstitial();
    // The show has just moved the ad out of its slot, so the next one can load while this one is
    // on screen.
    RequestRewardedInterstitial();
    // Reported under the rewarded video type; the placement id is what tells the two formats
    // apart.
    ShowEvent(engine::AdType::RewardedVideo, AdsData::Current().admob_reward_full_id);
    return;
  }
  if (adsRewardFailCb_) adsRewardFailCb_();
  engine::Services::Analytics().DesignEvent("Ads:FailedShow:rewardedInterstitialAd", std::nullopt);
  engine::Log::Info("No reward full video available");
}

bool AdsManager::IsRewardedVideoReady() const {
  return IsFresh(kRewardedVideo);
}

// True for a held ad that cannot be shown; an empty slot is not pending.
bool AdsManager::IsRewardedVideoPending() const {
  return rewardedAd_.ad && !rewardedAd_.ad->CanShowAd();
}

// Not a plain query: a miss also starts a request, so asking once can make a later call succeed.
bool AdsManager::IsRewardedInterstitialAdReady() {
  if (rewardedInterstitialAd_.ad && !IsRewardedInterstitialExpired()) return true;
  RequestRewardedInterstitial();
  return false;
}

// Must run before Show, because EarnTicket refuses a reward event while the ticket is empty. The
// text after "local-" is new for each showing, so two unnamed showings do not share a ticket.
void AdsManager::StartRewardTicket(const std::string& responseId) {
  // A network that names no response still pays once, on a ticket of this showing.
  rewardTicket_ = responseId.empty() ? "local-" + engine::Guid::NewText() : responseId;
}

void AdsManager::ShowRewardedVideo() {
  // Needs a held ad, as the slot is dereferenced with no check; ShowRewardedAd asks
  // IsRewardedVideoReady first.
  engine::FullScreenAd& ad = *rewardedAd_.ad;
  StartRewardTicket(ad.ResponseInfo().responseId);
  const engine::Ref<AdsManager> self(this);
  GuardShow(ad, [self](const engine::AdError& error) {
    if (AdsManager* manager = self.Get()) manager->HandleRewardBasedVideoFailedToShow(error);
  });
  ad.Show([self](const engine::AdReward&) {
    if (AdsManager* manager = self.Get()) manager->HandleRewardBasedVideoRewarded();
  });
}

void AdsManager::ShowRewardedInterstitial() {
  // Held until it is dismissed or fails to present: the next request empties the slot at once.
  if (rewardedInterstitialShowing_) rewardedInterstitialShowing_->Destroy();
  // Moving the ad to its own member keeps it alive during the show, whatever happens to the
  // loading slot. The slot must be filled on entry.
  rewardedInterstitialShowing_ = std::exchange(rewardedInterstitialAd_.ad, nullptr);
  engine::FullScreenAd& ad = *rewardedInterstitialShowing_;
  StartRewardTicket(ad.ResponseInfo().responseId);
  const engine::Ref<AdsManager> self(this);
  GuardShow(ad, [self](const engine::AdError& error) {
    if (AdsManager* manager = self.Get()) manager->HandleRewardedInterstitialFailedToPresent(error);
  });
  ad.Show([self](const engine::AdReward&) {
    if (AdsManager* manager = self.Get()) manager->HandleRewardedInterstitialEarned();
  });
}

// Stamps the reward clock at the start as well as at the end, so the app-open gap already counts
// while the show is coming up. The wrapped endings undo the hidden banner.
void AdsManager::StartRewardedOverlay() {
  AdsHooks::StartLoading(kLoadingFadeSeconds);
  hideBannerView(true);
  lastTimeShowAdsReward = Now();
}

bool AdsManager::EarnTicket() {
  // A second reward event, or the replay of a ticket paid before, earns nothing.
  if (isRewardEarned || rewardTicket_.empty()) return false;
  return RewardTickets::Earn(rewardTicket_, rewardClaim_);
}

// Serves both rewarded formats. If the ticket is refused on the first event, isRewardEarned stays
// false and closing the ad ends in a skip.
void AdsManager::HandleRewardBasedVideoRewarded() {
  if (!EarnTicket()) return;
  isRewardEarned = true;
  Reward();
}

void AdsManager::HandleRewardedInterstitialEarned() {
  HandleRewardBasedVideoRewarded();
}

// The clocks are stamped here and again when the posted grant has run, so a delay between the two
// does not shorten the distance to the next ad.
void AdsManager::Reward() {
  StampInterstitialClocks();
  lastTimeShowAdsReward = Now();
  if (adsRewardSuccessCb_)
    RunOnMainThread([self = engine::Ref<AdsManager>(this)] {
      if (AdsManager* manager = self.Get()) manager->InvokeRewardSuccess();
    });
  isRewardEarned = true;
}

void AdsManager::InvokeRewardSuccess() {
  // Both members are emptied before the grant runs. A second posted call then finds nothing to
  // pay, and a grant that starts another ad can fill them afresh without having them wiped
  // afterwards.
  std::function<void()> success = std::exchange(adsRewardSuccessCb_, nullptr);
  const std::string ticket = std::exchange(rewardTicket_, std::string());
  // The grant runs as the ticket settles, so one commit keeps both or neither.
  if (!ticket.empty())
    RewardTickets::Settle(ticket, success);
  else if (success)
    success();
  StampInterstitialClocks();
  lastTimeShowAdsReward = Now();
}

// Emptying the slot first lets a skip run once at most. The overlay is ended here even for
// callbacks that were not wrapped.
void AdsManager::RewardSkip() {
  if (auto skip = std::exchange(adsRewardSkipCb_, nullptr)) skip();
  AdsHooks::EndLoading(kLoadingFadeSeconds);
  lastTimeShowAdsReward = Now();
}

void AdsManager::RewardError() {
  if (auto fail = std::exchange(adsRewardFailCb_, nullptr)) fail();
  AdsHooks::EndLoading(kLoadingFadeSeconds);
}

// The flag is read when the posted call runs, not when the ad closes, so a reward event that lands
// between the two still prevents the skip.
void AdsManager::SkipIfNotRewarded() {
  if (!isRewardEarned) RewardSkip();
}

void AdsManager::HandleRewardBasedVideoClosed() {
  lastTimeShowAdsReward = Now();
  RequestRewardedVideo();
  engine::Log::Info("Done reward video. Try load again");
  RunOnMainThread([self = engine::Ref<AdsManager>(this)] {
    if (AdsManager* manager = self.Get()) manager->SkipIfNotRewarded();
  });
}

// Ends through the skip callback, whereas a rewarded interstitial that cannot be presented ends
// through the fail callback.
void AdsManager::HandleRewardBasedVideoFailedToShow(const engine::AdError& error) {
  RequestRewardedVideo();
  engine::Log::Info("Fail to show reward video. Try load again: " + error.message);
  engine::Services::Analytics().DesignEvent("Ads:OnAdFailedToShow:rewardBasedVideo", std::nullopt);
  RunOnMainThread([self = engine::Ref<AdsManager>(this)] {
    if (AdsManager* manager = self.Get()) manager->SkipIfNotRewarded();
  });
}

void AdsManager::HandleRewardedInterstitialDismissed() {
  // Requesting before the release below is possible because the ad just shown sits in its own
  // member, outside the loading slot.
  RequestRewardedInterstitial();
  engine::Log::Info("Done reward video. Try load again");
  lastTimeShowAdsReward = Now();
  if (!isRewardEarned)
    RunOnMainThread([self = engine::Ref<AdsManager>(this)] {
      if (AdsManager* manager = self.Get()) manager->RewardSkip();
    });
  if (auto shown = std::exchange(rewardedInterstitialShowing_, nullptr)) shown->Destroy();
}

void AdsManager::HandleRewardedInterstitialFailedToPresent(const engine::AdError& error) {
  // Released before RewardError runs the caller's code, which may start another show and put a new
  // ad in this member.
  if (auto shown = std::exchange(rewardedInterstitialShowing_, nullptr)) shown->Destroy();
  RewardError();
  engine::Log::Info("Rewarded interstitial ad has failed to present: " + error.message);
}

}  // namespace tapline

/*
 * Holds the ready, loaded and shown states of three ad units and decides whether a request reaches
 * the provider. Calls from the game check these states, then either raise a failure event or call
 * a provider hook. The provider answers through the Complete methods and SetRewardedAvailable,
 * which update the state before raising the event.
 */
#include "engine/services/mediation_sdk.h"

#include <utility>

#include "engine/platform/screen.h"

namespace engine {

void MediationSdk::Init(const std::string& /*appKey*/, const std::vector<MediationUnit>& units) {
  // The app key grants access to the account: it is neither kept nor logged.
  if (initialized_) return;
  initialized_ = true;
  // Handlers run at a later frame, so OnInitialized has already been called when they see this
  // event.
  initCompleted.Raise();
  OnInitialized(units);
}

void MediationSdk::LoadInterstitial() {
  if (!initialized_) {
    interstitialLoadFailed.Raise({AdErrorCode::NotInitialized, "the mediation SDK is not initialized"});
    return;
  }
  // A ready ad makes this a silent no-op: no request and no second interstitialReady. Loads
  // repeated before an answer each reach the provider.
  if (!interstitialReady_) RequestInterstitial();
}

void MediationSdk::ShowInterstitial(const std::string& placement) {
  if (!initialized_ || !interstitialReady_) {
    interstitialShowFailed.Raise(
        {initialized_ ? AdErrorCode::NotReady : AdErrorCode::NotInitialized, "no interstitial is ready"});
    return;
  }
  // The ad is used up before the provider is called, so a failed showing also needs a new load.
  interstitialReady_ = false;
  PresentInterstitial(placement);
}

void MediationSdk::LoadRewarded() {
  // Unlike LoadInterstitial, a call before Init raises no event.
  if (initialized_ && !rewardedAvailable_) RequestRewarded();
}

void MediationSdk::ShowRewarded(const std::string& placement) {
  if (!initialized_ || !rewardedAvailable_) {
    rewardedShowFailed.Raise({initialized_ ? AdErrorCode::NotReady : AdErrorCode::NotInitialized,
                              "no rewarded video is available"});
    return;
  }
  // Goes through the setter so that handlers also hear that the video is no longer available.
  SetRewardedAvailable(false);
  PresentRewarded(placement);
}

void MediationSdk::LoadBanner(BannerSize size, BannerPosition position) {
  if (auto old = std::exchange(banner_, nullptr)) old->Destroy();
  bannerSize_ = size;
  bannerPosition_ = position;
  bannerLoaded_ = false;
  // A new load undoes an earlier HideBanner; hiding must come after LoadBanner to last.
  bannerShown_ = true;
  if (!initialized_) {
    bannerLoadFailed.Raise({AdErrorCode::NotInitialized, "the mediation SDK is not initialized"});
    return;
  }
  banner_ = std::make_shared<BannerView>("", size, position, nullptr);
  // The banner is owned by this object, so a strong capture would form a cycle. If no shared_ptr
  // owns this object, the weak pointer is empty and clicks are dropped.
  banner_->clicked.Add([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->bannerClicked.Raise();
  });
  RequestBanner();
}

void MediationSdk::DisplayBanner() {
  bannerShown_ = true;
  if (banner_) banner_->Show();
}

void MediationSdk::HideBanner() {
  // Remembered apart from the loaded state: a banner hidden while loading stays invisible to
  // IsBannerVisible after its load completes.
  bannerShown_ = false;
  if (banner_) banner_->Hide();
}

void MediationSdk::DestroyBanner() {
  bannerLoaded_ = false;
  bannerShown_ = false;
  if (auto old = std::exchange(banner_, nullptr)) old->Destroy();
}

int MediationSdk::ScreenWidth() const {
  return Screen::Width();
}

void MediationSdk::CompleteInterstitialLoad(std::optional<AdError> error) {
  // An error leaves interstitialReady_ as it was.
  if (error) {
    interstitialLoadFailed.Raise(std::move(*error));
    return;
  }
  interstitialReady_ = true;
  interstitialReady.Raise();
}

void MediationSdk::SetRewardedAvailable(bool available) {
  // Repeating the current value raises nothing, so handlers hear changes only.
  if (available == rewardedAvailable_) return;
  rewardedAvailable_ = available;
  rewardedAvailabilityChanged.Raise(available);
}

void MediationSdk::CompleteBannerLoad(std::optional<AdError> error) {
  if (error) {
    bannerLoadFailed.Raise(std::move(*error));
    return;
  }
  bannerLoaded_ = true;
  if (banner_) banner_->CompleteLoad(std::nullopt);
  bannerLoaded.Raise();
}

}  // namespace engine

/*
 * Drives banner, interstitial and rewarded ads through the mediation SDK on behalf of the base ad
 * manager. Init connects the SDK's events to handlers, most of them the base's, and then starts
 * the SDK. The Request methods load ads, the Ready methods ask the SDK for its present state, and
 * the Show methods display. Work that must not run inside an SDK event is posted to the end of the
 * frame. ShowBanner publishes the banner's shape in BannerArea, which IsBannerDisplayed reads
 * back.
 */
#include "game/ads/mediation_ads_manager.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/platform/screen.h"
#include "engine/services/mediation_sdk.h"
#include "engine/services/services.h"
#include "game/ads/ads_data.h"
#include "game/ads/banner_area.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

engine::MediationSdk& Sdk() {
  return engine::Services::Mediation();
}

void DesignEvent(const char* name) {
  engine::Services::Analytics().DesignEvent(name, std::nullopt);
}

// The action is taken by value, so the suspended routine owns it until the frame ends.
engine::Routine AtEndOfFrame(std::function<void()> action) {
  co_yield engine::Wait::EndOfFrame();
  action();
}

}  // namespace

std::string MediationAdsManager::AppKey() {
  return GameConfig::MEDIATION_APP_KEY.empty() ? AdsData::Current().MEDIATION_ADS_ID
                                               : GameConfig::MEDIATION_APP_KEY;
}

void MediationAdsManager::Init(bool) {
  engine::MediationSdk& sdk = Sdk();
  const engine::Ref<MediationAdsManager> self(this);
  // Every handler goes through `self`: the SDK outlives a manager of an ended world.
  const auto on = [self](auto handler) {
    // Wraps a handler so that it receives the live manager followed by the event's own arguments.
    // If the manager has gone, the event is dropped.
    return [self, handler](auto&&... args) {
      if (MediationAdsManager* manager = self.Get()) handler(*manager, args...);
    };
  };
  // Handlers are added before sdk.Init at the end, so an event raised while the SDK starts already
  // has a listener.
  sdk.initCompleted.Add(on([](MediationAdsManager& m) { m.OnSdkInitialized(false); }));
  StartBannerWait();
  sdk.bannerLoaded.Add(on([](MediationAdsManager& m) { m.HandleOnAdLoadedBanner(); }));
  sdk.bannerLoadFailed.Add(
      on([](MediationAdsManager& m, const engine::AdError& error) { m.BannerLoadFailed(error.message); }));
  sdk.bannerClicked.Add(on([](MediationAdsManager& m) { m.HandleOnAdClickedBanner(); }));
  sdk.interstitialLoadFailed.Add(on([](MediationAdsManager&, const engine::AdError& error) {
    engine::Log::Warning("interstitial ad failed to load an ad with error : " + error.message);
    DesignEvent("Ads:OnAdFailedToLoad:InterstitialMediation");
  }));
  // A showing that failed still has to end like a closed ad, or the code waiting for the close
  // would never go on. The close is posted to the end of the frame rather than run inside the
  // SDK's event, and it takes a weak reference of its own because the manager may go before then.
  sdk.interstitialShowFailed.Add(on([](MediationAdsManager& m, const engine::AdError& error) {
    engine::Log::Info("Interstitial ad failed to show with error: " + error.message);
    m.RequestInterstitial();
    DesignEvent("Ads:OnAdFailedToShow:Interstitial");
    const engine::Ref<MediationAdsManager> again(&m);
    m.RunOnMainThread([again] {
      if (MediationAdsManager* manager = again.Get()) manager->OnFullScreenAdClosed();
    });
  }));
  sdk.interstitialClosed.Add(on([](MediationAdsManager& m) { m.HandleInterstitialClosed(); }));
  sdk.rewardedClosed.Add(on([](MediationAdsManager& m) { m.HandleRewardBasedVideoClosed(); }));
  sdk.rewardedAvailabilityChanged.Add(on([](MediationAdsManager&, bool available) {
    // The event reports changes both ways, but just the loss of a video is counted.
    if (available) return;
    engine::Log::Info("no rewarded video is available");
    DesignEvent("Ads:OnAdFailedToLoad:rewardBasedVideoMediation");
  }));
  sdk.rewardedShowFailed.Add(on([](MediationAdsManager& m, const engine::AdError& error) {
    engine::Log::Error("Rewarded ad failed to show with error: " + error.message);
    m.HandleRewardBasedVideoFailedToShow(error);
  }));
  sdk.rewardedRewarded.Add(on([](MediationAdsManager& m, const std::string&, const engine::AdReward&) {
    m.HandleRewardBasedVideoRewarded();
  }));
  // Rewarded video, interstitial, banner.
  sdk.Init(AppKey(), {engine::MediationUnit::Rewarded, engine::MediationUnit::Interstitial,
                      engine::MediationUnit::Banner});
}

void MediationAdsManager::OnApplicationPause(bool paused) {
  Sdk().OnApplicationPause(paused);
}

void MediationAdsManager::RunOnMainThread(std::function<void()> action) {
  StartCoroutine(AtEndOfFrame(std::move(action)));
}

void MediationAdsManager::RequestInterstitial() {
  // While an interstitial is up its close path is still running: the next one is asked for by a later
  // request that finds none ready.
  if (interstitialOnScreen) return;
  Sdk().LoadInterstitial();
  // This is the time of the request, not of the ad's arrival, so an age worked out from it
  // includes the loading time.
  interstitialLoadTime = engine::DateTime::UtcNow();
}

bool MediationAdsManager::IsInterstitialReady() const {
  return Sdk().IsInterstitialReady();
}

void MediationAdsManager::ShowInterstitial() {
  Sdk().ShowInterstitial(kInterstitialPlacement);
}

void MediationAdsManager::RequestRewardedVideo() {
  Sdk().LoadRewarded();
  rewardedVideoLoadTime = engine::DateTime::UtcNow();
}

void MediationAdsManager::RequestRewardedInterstitial() {
  RequestRewardedVideo();
}

bool MediationAdsManager::IsRewardedVideoReady() const {
  return Sdk().IsRewardedAvailable();
}

// The exact opposite of IsRewardedVideoReady: a video that was never requested counts as pending
// too.
bool MediationAdsManager::IsRewardedVideoPending() const {
  return !Sdk().IsRewardedAvailable();
}

bool MediationAdsManager::IsRewardedInterstitialAdReady() {
  return IsRewardedVideoReady();
}

void MediationAdsManager::ShowRewardedVideo() {
  // The SDK names no response: the ticket is this showing's own.
  StartRewardTicket("");
  Sdk().ShowRewarded(kRewardedPlacement);
}

void MediationAdsManager::ShowRewardedInterstitial() {
  ShowRewardedVideo();
  // The reward is handled straight after the show call, without waiting for the SDK's reward
  // event.
  HandleRewardedInterstitialEarned();
}

void MediationAdsManager::RequestBanner() {
  // The width is the SDK's own screen width, while the height comes from the adaptive size for the
  // current orientation.
  const int width = Sdk().ScreenWidth();
  const engine::BannerSize adaptive = engine::BannerSize::AdaptiveFullWidth(engine::Screen::Orientation());
  Sdk().LoadBanner({width, adaptive.height}, engine::BannerPosition::Bottom);
}

void MediationAdsManager::ShowBanner() {
  Sdk().DisplayBanner();
  const float width = GetBannerWidth();
  engine::Log::Info("ads: show mediation banner, size " + std::to_string(width) + "x" +
                    std::to_string(GetBannerHeight()));
  // A width of 0 would divide by zero, so the last published ratio is then kept. At a width of
  // 1080 the height is 1080 * 0.15625 = 168.75, which publishes 0.15625.
  if (width > 0) BannerArea::heightDevideWidth = GetBannerHeight() / width;
  isShowBanner = true;
}

bool MediationAdsManager::IsBannerDisplayed() const {
  // The ratio is above 0 once ShowBanner has seen a positive width, so layout code that trusts
  // this answer can rely on the ratio as well.
  return Sdk().IsBannerVisible() && BannerArea::heightDevideWidth > 0;
}

void MediationAdsManager::HideBanner() {
  // The published ratio is left in place, so after a hide it is the SDK's visibility that makes
  // IsBannerDisplayed false.
  Sdk().HideBanner();
}

float MediationAdsManager::GetBannerWidth() const {
  return static_cast<float>(Sdk().ScreenWidth());
}

float MediationAdsManager::GetBannerHeight() const {
  return GetBannerWidth() * kBannerRatio;
}

}  // namespace tapline

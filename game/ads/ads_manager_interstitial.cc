// The interstitial gate: the frequency rules, the interstitial of the screen's orientation behind the
// loading overlay, and its close path.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/services/services.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// Decides whether an interstitial may show, shows it and brings the caller back once it is over.
// ShowAdsAndLoading wraps the caller's callbacks; ShowInterstitialWithRules checks the rules,
// stores the close callback and calls ShowInterstitial. A close and a failure to show meet in
// PostFullScreenClose, which reaches the stored callback through two posts. That callback lives in
// a single member, so it has to be stored before the ad shows and emptied when it is taken.
float Now() {
  return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

bool IsLandscapeLeft() {
  return engine::Screen::Orientation() == engine::ScreenOrientation::LandscapeLeft;
}

}  // namespace

void AdsManager::ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult,
                                   std::function<void()> onClosed) {
  // Set before anything is decided, so IsShowingFullScreenAd is already true during the
  // accumulated-ads step; the shown adapter clears it again on a refusal.
  interstitialOnScreen = true;
  const engine::Ref<AdsManager> self(this);
  // The shown adapter; `counting` counts the ad towards the accumulated-ads reward.
  const auto shown = [self, isMain, onResult = std::move(onResult)](bool counting) {
    return [self, isMain, counting, onResult](bool wasShown) {
      AdsManager* manager = self.Get();
      if (wasShown && manager) {
        // The overlay under the ad keeps the screen from touches until the close path ends it (a show
        // that raises nothing fails after kShowTimeoutSeconds and ends it too).
        AdsHooks::StartLoading(kLoadingFadeSeconds);
        manager->hideBannerView(true);
        manager->StampInterstitialClocks();
        if (!isMain) engine::Services::Analytics().DesignEvent("Ads:ShowAds:NotMain", 1.0f);
        if (counting) AdsHooks::CountWatchedAd();
      }
      if (onResult) onResult(wasShown);
      if (manager) manager->interstitialOnScreen = wasShown;
    };
  };
  auto closed = [self, onClosed = std::move(onClosed)] {
    if (AdsManager* manager = self.Get()) manager->showBannerView(false);
    if (onClosed) onClosed();
    // Looked up again because the caller's callback may have destroyed the manager.
    if (AdsManager* manager = self.Get()) manager->interstitialOnScreen = false;
  };
  if (!CanShowInterstitial(isMain)) {
    // A request that cannot show still goes through the gate, which reports false to the caller
    // and, when only the ad was missing, asks for a new one.
    ShowInterstitialWithRules(isMain, shown(false), std::move(closed));
    return;
  }
  // A permitted interstitial waits for the accumulated-ads step, and then counts towards it.
  AdsHooks::AccumulatedAdsStep([self, isMain, onShown = shown(true), closed = std::move(closed)]() mutable {
    // The rules are checked a second time inside, since time has passed and the ad may have
    // expired during the step.
    if (AdsManager* manager = self.Get())
      manager->ShowInterstitialWithRules(isMain, std::move(onShown), std::move(closed));
  });
}

bool AdsManager::CanShowInterstitial(bool isMain) const {
  return !isAdsRemoved && IsInterstitialTimeAllowed(isMain) && IsInterstitialReady();
}

bool AdsManager::IsInterstitialTimeAllowed(bool isMain) const {
  const float now = Now();
  const float clock = isMain ? lastTimeShowAdsFullVideo_ : lastTimeShowAdsFullVideo2_;
  const int gap = isMain ? GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO : GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO_2;
  // With a gap of 60 and a stamp at 100, a request at 150 is refused and one at 160 passes. The
  // main clock starts far below zero, so this test does not hold back the first game entry.
  if (now - clock < static_cast<float>(gap)) return false;
  // lastTimeShowAdsReward starts at 0, so this also refuses interstitials in the first 5 seconds
  // after start-up.
  if (now - lastTimeShowAdsReward < kSecondsAfterRewardedAd) return false;
  return PlayerDataStore::GetSongsPlayed() >= GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS;
}

void AdsManager::ShowInterstitialWithRules(bool isMain, std::function<void(bool)> onShown,
                                           std::function<void()> onClosed) {
  // A refusal by the rules says nothing and loads nothing.
  if (isAdsRemoved || !IsInterstitialTimeAllowed(isMain)) {
    if (onShown) onShown(false);
    return;
  }
  // Stored before the show, so that a close or failure event finds it.
  adsFullScreenCloseCb_ = std::move(onClosed);
  if (IsInterstitialReady()) {
    ShowInterstitial();
    // True means that the show was asked for, not that the ad appeared; a later failure reaches
    // the caller through the close callback.
    if (onShown) onShown(true);
    engine::Services::Analytics().AdEvent(engine::AdAction::Show, engine::AdType::Interstitial, kNetworkName,
                                          AdsData::Current().admob_full_video_id);
  } else {
    engine::Log::Info("ads: no interstitial is ready");
    if (onShown) onShown(false);
    // No ad will close, so the callback is dropped before a later close event could run it.
    adsFullScreenCloseCb_ = nullptr;
    AdsHooks::EndLoading(kLoadingFadeSeconds);
    engine::Services::Analytics().DesignEvent("Ads:FailedShow:Interstitial", std::nullopt);
  }
  // The portrait ad, whatever the orientation: a failed landscape load waits for a resume.
  if (!interstitialAd_.ad || IsInterstitialExpired()) RequestInterstitial();
}

bool AdsManager::IsInterstitialReady() const {
  if (isAdsRemoved) return false;
  return IsFresh(IsLandscapeLeft() ? kInterstitialLandscape : kInterstitial);
}

void AdsManager::ShowInterstitial() {
  // Read once, so that the ad shown and the failure handler captured below belong to the same kind
  // even if the screen turns meanwhile.
  const bool landscape = IsLandscapeLeft();
  const KindInfo& kind = landscape ? kInterstitialLandscape : kInterstitial;
  engine::FullScreenAd* ad = (this->*kind.slot).ad.get();
  if (!ad || !ad->CanShowAd()) {
    Request(kind);
    return;
  }
  GuardShow(*ad, [self = engine::Ref<AdsManager>(this), landscape](const engine::AdError& error) {
    if (AdsManager* manager = self.Get())
      landscape ? manager->HandleInterstitialLandscapeFailedToShow(error)
                : manager->HandleInterstitialFailedToShow(error);
  });
  ad->Show();
}

void AdsManager::HandleInterstitialClosed() {
  RequestInterstitial();
  PostFullScreenClose();
}

void AdsManager::HandleInterstitialFailedToShow(const engine::AdError& error) {
  engine::Log::Warning("ads: Fail to show Interstitial ads " + error.message);
  RequestInterstitial();
  engine::Services::Analytics().DesignEvent("Ads:OnAdFailedToShow:Interstitial", std::nullopt);
  PostFullScreenClose();
}

void AdsManager::HandleInterstitialLandscapeClosed() {
  RequestInterstitialLandscape();
  PostFullScreenClose();
}

void AdsManager::HandleInterstitialLandscapeFailedToShow(const engine::AdError& error) {
  engine::Log::Warning("ads: Fail to show Interstitial ads " + error.message);
  RequestInterstitialLandscape();
  engine::Services::Analytics().DesignEvent("Ads:OnAdFailedToShow:InterstitialLandscape", std::nullopt);
  PostFullScreenClose();
}

// Posting keeps the close out of the ad's own event. Even if a failure is raised inside Show, the
// overlay is started first by the shown adapter and ended afterwards here.
void AdsManager::PostFullScreenClose() {
  RunOnMainThread([self = engine::Ref<AdsManager>(this)] {
    if (AdsManager* manager = self.Get()) manager->OnFullScreenAdClosed();
  });
}

void AdsManager::OnFullScreenAdClosed() {
  AdsHooks::EndLoading(kLoadingFadeSeconds);
  // Stamped again at the close, so the gap counts from there: an ad shown at 100 and closed at 130
  // with a gap of 60 holds the next one back until 190, not 160.
  StampInterstitialClocks();
  if (adsFullScreenCloseCb_)
    RunOnMainThread([self = engine::Ref<AdsManager>(this)] {
      if (AdsManager* manager = self.Get()) manager->InvokeFullScreenCloseCallback();
    });
}

void AdsManager::InvokeFullScreenCloseCallback() {
  if (!adsFullScreenCloseCb_) return;
  // The member is emptied before the call, so a second post finds nothing to run and a callback
  // stored during the call is not wiped.
  std::exchange(adsFullScreenCloseCb_, nullptr)();
  interstitialOnScreen = false;
}

void AdsManager::StampInterstitialClocks() {
  lastTimeShowAdsFullVideo_ = lastTimeShowAdsFullVideo2_ = Now();
}

}  // namespace tapline

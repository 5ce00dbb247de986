#include "game/ads/ads_manager.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/services/services.h"
#include "game/ads/banner_area.h"
#include "game/core/game_config.h"
#include "game/core/game_static.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void AdsManager::Awake() {
  Singleton::Awake();
  ins = this;
  engine::Services::Ads().Initialize({});
  LoadInterstitial();
}

void AdsManager::OnDestroy() {
  for (const auto& ad : {interstitial_, showing_})
    if (ad) ad->Destroy();
  if (banner_) banner_->Destroy();
}

void AdsManager::showBannerView() {
  if (!BannerArea::ins) GetGameObject()->AddComponent<BannerArea>();
  if (!banner_) {
    banner_ = engine::Services::Ads().CreateBanner(
        GameConfig::ADMOB_BANNER_ID, engine::BannerSize::AdaptiveFullWidth(engine::Screen::Orientation()),
        engine::BannerPosition::Bottom);
    banner_->LoadAd({});
  }
  banner_->Show();
}

void AdsManager::hideBannerView() {
  if (banner_) banner_->Hide();
}

int AdsManager::GetBannerHeight() const {
  return banner_ ? banner_->HeightInPixels() : 0;
}

bool AdsManager::IsBannerDisplayed() const {
  return banner_ && banner_->IsVisible() && banner_->HeightInPixels() > 0 && banner_->WidthInPixels() > 0;
}

bool AdsManager::CanShowInterstitial(bool isMain) const {
  if (GameStatic::isRemoveAds()) return false;
  const double now = engine::Time::RealtimeSinceStartup();
  const double since = now - (isMain ? lastInterstitialMain_ : lastInterstitialSecondary_);
  const int gap = isMain ? GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO : GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO_2;
  return since >= gap && now - lastRewarded_ >= kSecondsAfterRewardedAd &&
         PlayerDataStore::GetSongsPlayed() >= GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS;
}

bool AdsManager::IsInterstitialReady() const {
  return interstitial_ && interstitial_->CanShowAd();
}

void AdsManager::NoteRewardedAdShown() {
  lastRewarded_ = engine::Time::RealtimeSinceStartup();
}

void AdsManager::ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult,
                                   std::function<void()> onClosed) {
  if (!CanShowInterstitial(isMain) || !IsInterstitialReady()) {
    LoadInterstitial();
    if (onResult) onResult(false);
    return;
  }
  // Held until it closes: the service reports through the ad's own events.
  showing_ = std::exchange(interstitial_, nullptr);
  engine::FullScreenAd& ad = *showing_;
  (isMain ? lastInterstitialMain_ : lastInterstitialSecondary_) = engine::Time::RealtimeSinceStartup();
  // Either event ends the showing; the first one to arrive reports the close, once.
  auto close = std::make_shared<std::function<void()>>(std::move(onClosed));
  auto finish = [close, self = engine::Ref<AdsManager>(this)] {
    if (auto done = std::exchange(*close, nullptr)) done();
    if (AdsManager* manager = self.Get()) {
      manager->showing_.reset();
      manager->LoadInterstitial();
    }
  };
  ad.closed.Add(finish);
  ad.failedToShow.Add([finish](const engine::AdError& error) {
    engine::Log::Warning("ads: interstitial failed to show: " + error.message);
    finish();
  });
  ad.Show();
  if (onResult) onResult(true);
}

void AdsManager::LoadInterstitial() {
  if (isLoading_ || IsInterstitialReady()) return;
  isLoading_ = true;
  engine::Services::Ads().Load(
      engine::AdKind::Interstitial, GameConfig::ADMOB_FULL_ID, {},
      [self = engine::Ref<AdsManager>(this)](std::shared_ptr<engine::FullScreenAd> ad,
                                             std::optional<engine::AdError> error) {
        AdsManager* manager = self.Get();
        if (!manager) return;
        manager->isLoading_ = false;
        if (ad)
          manager->interstitial_ = std::move(ad);
        else if (error)
          engine::Log::Info("ads: no interstitial: " + error->message);
      });
}

}  // namespace tapline

/*
 * Keeps one app-open ad loaded and shows it when the game comes to the front. A load fills the
 * slot and stamps its time; a show checks play count, age, distance from other ads and the run's
 * limit, then attaches handlers to the ad. Closing or failing empties the slot and loads the next
 * ad, so the cycle feeds itself once a first load has succeeded. Callbacks reach the manager
 * through a checked reference, as it may be gone when they run.
 */
#include "game/ads/app_open_ads_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/services.h"
#include "game/ads/ads_data.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"

namespace tapline {

bool AppOpenAdsManager::HasPlayedEnough() {
  return PlayerDataStore::GetGamesPlayed() >= GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS;
}

void AppOpenAdsManager::OnDestroy() {
  if (appOpenAd_) appOpenAd_->Destroy();
}

void AppOpenAdsManager::OnApplicationPause(bool paused) {
  engine::Log::Info(std::string("App State is ") + (paused ? "True" : "False"));
  if (!paused) AppOpen_ShowAdIfAvailable(true);
}

void AppOpenAdsManager::AppOpen_LoadAds(std::function<void()> onLoaded) {
  if (!HasPlayedEnough()) return;
  // The slot is empty from here until the new ad arrives, so nothing can be shown while it loads.
  if (appOpenAd_) std::exchange(appOpenAd_, nullptr)->Destroy();
  engine::Services::Ads().Load(
      engine::AdKind::AppOpen, AdsData::Current().admob_app_open_ad_id, {},
      [self = engine::Ref<AppOpenAdsManager>(this), onLoaded = std::move(onLoaded)](
          std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> error) {
        AppOpenAdsManager* manager = self.Get();
        if (!manager) return;
        if (!ad) {
          engine::Log::Info("Failed to load the ad. (reason: " + (error ? error->message : std::string()) +
                            ")");
          return;
        }
        manager->appOpenAd_ = std::move(ad);
        manager->loadTime = engine::DateTime::UtcNow();
        engine::Log::Info("Load app open ad at " + manager->loadTime.ToLocalTime().ToString());
        if (onLoaded) onLoaded();
      });
}

bool AppOpenAdsManager::AppOpen_IsTimeGapPassed(bool checkAdGap) const {
  if (!checkAdGap) return true;
  const AdsManager* ads = AdsManager::ins.Get();
  if (ads && ads->IsShowingFullScreenAd()) return false;
  // The shortest time since any of the stamps, on the same float clock the stamps are kept on.
  const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  // This stamp starts at -1000000, so before the first app-open ad it does not hold anything back.
  float latest = lastTimeShowAppOpenAd;
  if (ads)
    latest = std::max({latest, ads->LastTimeShowAdsFullVideo(), ads->LastTimeShowAdsFullVideo2(),
                       ads->lastTimeShowAdsReward});
  // With a gap of 30, stamps at 50 and 80 and the clock at 100, the latest is 80 and only 20
  // seconds have passed, so the answer is false.
  return now - latest >= static_cast<float>(GameConfig::TIME_BETWEEN_NORMAL_ADS_AND_APP_OPEN_ADS);
}

bool AppOpenAdsManager::AppOpen_IsAdAvailable(bool checkAdGap) const {
  if (!appOpenAd_) return false;
  // Age is checked even when the gap is not. With validHours at 4, an ad loaded at 10:00 is
  // refused from 14:00 on.
  if ((engine::DateTime::UtcNow() - loadTime).TotalHours() >= validHours) return false;
  return AppOpen_IsTimeGapPassed(checkAdGap);
}

void AppOpenAdsManager::AppOpen_ShowAdIfAvailable(bool checkAdGap) {
  if (isShowingAd_ || !HasPlayedEnough() || !AppOpen_IsAdAvailable(checkAdGap) ||
      shownCount_ >= GameConfig::NUMBER_TIME_SHOW_APP_OPEN_ADS)
    return;
  engine::FullScreenAd& ad = *appOpenAd_;
  const engine::Ref<AppOpenAdsManager> self(this);
  // Handlers are attached before Show so that no event is missed. They stay with this one ad,
  // which is dropped after its close or failure.
  ad.closed.Add([self] {
    if (AppOpenAdsManager* manager = self.Get()) manager->OnClosed();
  });
  ad.failedToShow.Add([self](const engine::AdError& error) {
    if (AppOpenAdsManager* manager = self.Get()) manager->OnFailedToPresent(error);
  });
  ad.opened.Add([self] {
    engine::Log::Info("Displayed app open ad");
    if (AppOpenAdsManager* manager = self.Get()) manager->isShowingAd_ = true;
  });
  ad.impression.Add([] { engine::Log::Info("Recorded ad impression"); });
  ad.paid.Add([](const engine::AdValue& value) {
    engine::Log::Info("Received paid event. (currency: " + value.currencyCode +
                      ", value: " + std::to_string(value.valueMicros));
  });
  ad.Show();
  AdsHooks::PauseMusic();
  // Counts each request to show, so an ad that then fails to present still uses one up.
  ++shownCount_;
}

void AppOpenAdsManager::OnClosed() {
  engine::Log::Info("Closed app open ad");
  appOpenAd_.reset();
  isShowingAd_ = false;
  // Closing the ad may itself bring a resume; this stamp makes that resume wait out the gap.
  lastTimeShowAppOpenAd = static_cast<float>(engine::Time::RealtimeSinceStartup());
  AppOpen_LoadAds({});
  AdsHooks::PlayMusic();
}

// The clock is not stamped here, since no ad was seen.
void AppOpenAdsManager::OnFailedToPresent(const engine::AdError& error) {
  engine::Log::Info("Failed to present the ad (reason: " + error.message + ")");
  appOpenAd_.reset();
  AppOpen_LoadAds({});
  // The music paused for the ad that never came back on.
  AdsHooks::PlayMusic();
}

}  // namespace tapline

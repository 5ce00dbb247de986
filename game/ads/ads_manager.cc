#include "game/ads/ads_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/services/services.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/banner_area.h"
#include "game/core/game_config.h"
#include "game/core/game_static_store.h"
#include "game/core/settings_store.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

constexpr float kLoadingFadeSeconds = 0.5f;

}  // namespace

void AdsManager::Awake() {
  Singleton::Awake();
  ins = this;
  engine::Services::Ads().Initialize({});
  LoadInterstitial();
}

void AdsManager::OnDestroy() {
  for (const auto& ad : {interstitial_, showing_, rewarded_, rewardedVideo_, showingRewarded_})
    if (ad) ad->Destroy();
  if (banner_) banner_->Destroy();
}

void AdsManager::showBannerView(bool checkGameScene) {
  const std::string gameScene = checkGameScene ? AdsHooks::GameSceneName() : std::string();
  if (!gameScene.empty() && engine::SceneManager::ActiveSceneName() == gameScene &&
      (GameConfig::IS_SHOW_BANNER_IN_GAME < 1 ||
       PlayerDataStore::GetSongsPlayed() < GameConfig::NUM_LEVEL_SHOW_BANNER_IN_GAME)) {
    engine::Log::Info("Skip show banner ads in game because of config");
    return;
  }
  if (!BannerArea::ins) GetGameObject()->AddComponent<BannerArea>();
  if (!banner_) {
    banner_ = engine::Services::Ads().CreateBanner(
        GameConfig::ADMOB_BANNER_ID, engine::BannerSize::AdaptiveFullWidth(engine::Screen::Orientation()),
        engine::BannerPosition::Bottom);
    banner_->LoadAd({});
  }
  banner_->Show();
}

bool AdsManager::IsBannerNoRefreshInGameEnable() {
  return GameConfig::USE_BANNER_ADS_NO_REFRESH_IN_GAME > 0;
}

void AdsManager::hideBannerView(bool forceHide) {
  if (!forceHide && (GameConfig::IS_SHOW_BANNER_IN_GAME > 0 ||
                     PlayerDataStore::GetSongsPlayed() >= GameConfig::NUM_LEVEL_SHOW_BANNER_IN_GAME))
    return;
  if (banner_) banner_->Hide();
}

int AdsManager::GetBannerHeight() const {
  return banner_ ? banner_->HeightInPixels() : 0;
}

bool AdsManager::IsBannerDisplayed() const {
  return banner_ && banner_->IsVisible() && banner_->HeightInPixels() > 0 && banner_->WidthInPixels() > 0;
}

bool AdsManager::CanShowInterstitial(bool isMain) const {
  if (GameStaticStore::isRemoveAds()) return false;
  const double now = engine::Time::RealtimeSinceStartup();
  const double since = now - (isMain ? lastInterstitialMain_ : lastInterstitialSecondary_);
  const int gap = isMain ? GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO : GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO_2;
  return since >= gap && now - lastRewarded_ >= kSecondsAfterRewardedAd &&
         PlayerDataStore::GetSongsPlayed() >= GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS;
}

double AdsManager::LastFullScreenAdTime() const {
  return std::max({lastInterstitialMain_, lastInterstitialSecondary_, lastRewarded_});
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
  PresentInterstitial(isMain, std::move(onClosed));
  if (onResult) onResult(true);
}

void AdsManager::PresentInterstitial(bool isMain, std::function<void()> onClosed) {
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
}

void AdsManager::LoadInterstitial() {
  LoadFullScreen(engine::AdKind::Interstitial, GameConfig::ADMOB_FULL_ID, &AdsManager::interstitial_,
                 &AdsManager::isLoading_);
}

void AdsManager::LoadFullScreen(engine::AdKind kind, const std::string& unitId,
                                std::shared_ptr<engine::FullScreenAd> AdsManager::*slot,
                                bool AdsManager::*loading) {
  const std::shared_ptr<engine::FullScreenAd>& loaded = this->*slot;
  if (this->*loading || (loaded && loaded->CanShowAd())) return;
  this->*loading = true;
  engine::Services::Ads().Load(
      kind, unitId, {},
      [self = engine::Ref<AdsManager>(this), kind, slot, loading](std::shared_ptr<engine::FullScreenAd> ad,
                                                                  std::optional<engine::AdError> error) {
        AdsManager* manager = self.Get();
        if (!manager) return;
        manager->*loading = false;
        if (ad)
          manager->*slot = std::move(ad);
        else if (error)
          engine::Log::Info(std::string("ads: no ") + engine::AdKindName(kind) + ": " + error->message);
      });
}

bool AdsManager::IsRewardedInterstitialReady() {
  if (rewarded_ && rewarded_->CanShowAd()) return true;
  LoadRewardedInterstitial();
  return false;
}

void AdsManager::ShowRewardedInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                            std::function<void()> onSkip) {
  if (!IsRewardedInterstitialReady()) {
    if (onFail) onFail();
    return;
  }
  PresentRewarded(&AdsManager::rewarded_, &AdsManager::LoadRewardedInterstitial, std::move(onSuccess),
                  std::move(onFail), std::move(onSkip));
}

void AdsManager::ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                std::function<void()> onSkip, bool hideLoading) {
  // Each ending brings the banner back and, when asked, ends the overlay.
  const auto ending = [self = engine::Ref<AdsManager>(this), hideLoading](std::function<void()> action) {
    return [self, hideLoading, action = std::move(action)] {
      if (action) action();
      if (AdsManager* manager = self.Get()) manager->showBannerView(false);
      if (hideLoading) AdsHooks::EndLoading(kLoadingFadeSeconds);
    };
  };
  std::function<void()> success = ending(std::move(onSuccess));
  std::function<void()> fail = ending(std::move(onFail));
  std::function<void()> skip = ending(std::move(onSkip));
  const bool videoReady = rewardedVideo_ && rewardedVideo_->CanShowAd();
  if (videoReady) {
    // A video that fails to show counts as skipped.
    std::function<void()> skipped = skip;
    PresentRewarded(&AdsManager::rewardedVideo_, &AdsManager::LoadRewardedVideo, std::move(success),
                    std::move(skipped), std::move(skip));
  } else if (IsRewardedInterstitialReady()) {
    engine::Log::Info("show reward interstitial instead of rewardbase video");
    PresentRewarded(&AdsManager::rewarded_, &AdsManager::LoadRewardedInterstitial, std::move(success),
                    std::move(fail), std::move(skip));
  } else if (!GameStaticStore::isRemoveAds() && IsInterstitialReady()) {
    engine::Log::Info("admob ready, show fake admob reward ads now");
    PresentInterstitial(true, std::move(success));
  } else {
    engine::Log::Info("No RewardedVideo available");
    fail();
    LoadRewardedVideo();
    return;
  }
  StartRewardedOverlay();
  LoadRewardedVideo();
}

void AdsManager::PresentRewarded(std::shared_ptr<engine::FullScreenAd> AdsManager::*slot,
                                 void (AdsManager::*reload)(), std::function<void()> onSuccess,
                                 std::function<void()> onShowFailed, std::function<void()> onSkip) {
  showingRewarded_ = std::exchange(this->*slot, nullptr);
  engine::FullScreenAd& ad = *showingRewarded_;
  NoteRewardedAdShown();
  // The first of reward-then-close, close and failure decides; the others find nothing left to run.
  struct Outcome {
    bool rewarded = false;
    std::function<void()> success, fail, skip;
  };
  auto outcome = std::make_shared<Outcome>(
      Outcome{false, std::move(onSuccess), std::move(onShowFailed), std::move(onSkip)});
  auto finish = [outcome, reload, self = engine::Ref<AdsManager>(this)](bool failed) {
    std::function<void()> run = failed              ? std::exchange(outcome->fail, nullptr)
                                : outcome->rewarded ? std::exchange(outcome->success, nullptr)
                                                    : std::exchange(outcome->skip, nullptr);
    outcome->success = outcome->fail = outcome->skip = nullptr;
    if (run) run();
    if (AdsManager* manager = self.Get()) {
      manager->showingRewarded_.reset();
      (manager->*reload)();
    }
  };
  ad.closed.Add([finish] { finish(false); });
  ad.failedToShow.Add([finish](const engine::AdError& error) {
    engine::Log::Warning("ads: rewarded ad failed to show: " + error.message);
    finish(true);
  });
  ad.Show([outcome](const engine::AdReward&) { outcome->rewarded = true; });
}

void AdsManager::StartRewardedOverlay() {
  AdsHooks::StartLoading(kLoadingFadeSeconds);
  hideBannerView(true);
  NoteRewardedAdShown();
}

void AdsManager::LoadRewardedVideo() {
  LoadFullScreen(engine::AdKind::Rewarded, GameConfig::ADMOB_REWARD_ID, &AdsManager::rewardedVideo_,
                 &AdsManager::isLoadingRewardedVideo_);
}

void AdsManager::UpdateVolume() {
  engine::Services::Ads().SetAppVolume(GameConfig::ADMOB_ADS_VOLUME * SettingsStore::CurrentVolume);
}

void AdsManager::LoadRewardedInterstitial() {
  LoadFullScreen(engine::AdKind::RewardedInterstitial, GameConfig::ADMOB_REWARD_FULL_ID,
                 &AdsManager::rewarded_, &AdsManager::isLoadingRewarded_);
}

}  // namespace tapline

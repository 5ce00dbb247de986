#include "game/ads/ads_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/services.h"
#include "game/ads/ad_banner_reward_controller.h"
#include "game/ads/ads_data.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/banner_area.h"
#include "game/core/game_config.h"
#include "game/core/game_static_store.h"
#include "game/core/settings_store.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

constexpr float kLoadingFadeSeconds = 0.5f;

float Now() {
  return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

constexpr const char* kNetwork = "admob";

void DesignEvent(const char* name, std::optional<float> value = std::nullopt) {
  engine::Services::Analytics().DesignEvent(name, value);
}

void ShowEvent(engine::AdType type, const std::string& placement) {
  engine::Services::Analytics().AdEvent(engine::AdAction::Show, type, kNetwork, placement);
}

// The design event of a failed load of `kind`.
const char* LoadFailedEvent(engine::AdKind kind) {
  switch (kind) {
    case engine::AdKind::Rewarded:
      return "Ads:OnAdFailedToLoad:rewardBasedVideo";
    case engine::AdKind::RewardedInterstitial:
      return "Ads:OnAdFailedToLoad:rewardedInterstitialAd";
    default:
      return "Ads:OnAdFailedToLoad:Interstitial";
  }
}

bool IsExpired(const engine::DateTime& loadTime) {
  return (engine::DateTime::UtcNow() - loadTime).TotalMinutes() >= GameConfig::ADMOB_ADS_EXPIRED_MINUTES;
}

}  // namespace

void AdsManager::Awake() {
  Singleton::Awake();
  ins = this;
  // Rewards a kill cut off between the ad's reward and its grant.
  RewardTickets::GrantUnsettled();
  AdsData::Current();
  Init(false);
}

void AdsManager::OnDestroy() {
  for (const auto& ad :
       {interstitial_.ad, showing_, rewardedInterstitial_.ad, rewardedVideo_.ad, showingRewarded_})
    if (ad) ad->Destroy();
  if (banner_) banner_->Destroy();
}

void AdsManager::Init(bool) {
  // The SDK answers on the main thread at a later frame already.
  engine::Services::Ads().Initialize([self = engine::Ref<AdsManager>(this)] {
    AdsManager* manager = self.Get();
    if (!manager) return;
    manager->isAdsRemoved = manager->isAdsRemoved || GameStaticStore::isRemoveAds();
    // Rewarded ads stay available to a player who removed ads.
    if (manager->isAdsRemoved)
      manager->LoadRewardedVideo();
    else
      manager->requestAdmob();
    manager->isInitAdmob = true;
    manager->UpdateVolume();
  });
}

void AdsManager::requestAdmob() {
  if (isAdsRemoved) return;
  LoadInterstitial();
  LoadRewardedVideo();
  LoadRewardedInterstitial();
}

void AdsManager::RemoveAdsSuccess() {
  isAdsRemoved = true;
  hideBannerView(true);
}

bool AdsManager::IsInterstitialExpired() const {
  return IsExpired(interstitialLoadTime);
}

bool AdsManager::IsRewardedVideoExpired() const {
  return IsExpired(rewardedVideoLoadTime);
}

bool AdsManager::IsRewardedInterstitialExpired() const {
  return IsExpired(rewardedInterstitialLoadTime);
}

void AdsManager::OnApplicationPause(bool paused) {
  if (!paused) {
    // By the load times alone, whether or not an ad is held: the network stops serving old ones.
    if (IsInterstitialExpired()) Reload(&AdsManager::interstitial_, &AdsManager::LoadInterstitial);
    if (IsRewardedVideoExpired()) Reload(&AdsManager::rewardedVideo_, &AdsManager::LoadRewardedVideo);
    if (IsRewardedInterstitialExpired())
      Reload(&AdsManager::rewardedInterstitial_, &AdsManager::LoadRewardedInterstitial);
    AdBannerRewardController::Instance()->CheckAndShowPopupAfterClickBanner();
  }
  UpdateVolume();
}

void AdsManager::Reload(FullScreenSlot AdsManager::*slot, void (AdsManager::*load)()) {
  FullScreenSlot& held = this->*slot;
  if (auto ad = std::exchange(held.ad, nullptr)) ad->Destroy();
  held.loading = false;
  ++held.serial;
  (this->*load)();
}

void AdsManager::showBannerView(bool checkGameScene) {
  const std::string gameScene = checkGameScene ? AdsHooks::GameSceneName() : std::string();
  if (!gameScene.empty() && engine::SceneManager::ActiveSceneName() == gameScene &&
      (GameConfig::IS_SHOW_BANNER_IN_GAME < 1 ||
       PlayerDataStore::GetSongsPlayed() < GameConfig::NUM_LEVEL_SHOW_BANNER_IN_GAME)) {
    engine::Log::Info("Skip show banner ads in game because of config");
    return;
  }
  if (isAdsRemoved) return;
  if (!BannerArea::ins) GetGameObject()->AddComponent<BannerArea>();
  if (!banner_) {
    banner_ = engine::Services::Ads().CreateBanner(
        AdsData::Current().admob_banner_id,
        engine::BannerSize::AdaptiveFullWidth(engine::Screen::Orientation()), engine::BannerPosition::Bottom);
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
  if (isAdsRemoved) return false;
  const float now = Now();
  const float since = now - (isMain ? lastTimeShowAdsFullVideo_ : lastTimeShowAdsFullVideo2_);
  const int gap = isMain ? GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO : GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO_2;
  return since >= static_cast<float>(gap) && now - lastTimeShowAdsReward >= kSecondsAfterRewardedAd &&
         PlayerDataStore::GetSongsPlayed() >= GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS;
}

double AdsManager::LastFullScreenAdTime() const {
  return std::max({lastTimeShowAdsFullVideo_, lastTimeShowAdsFullVideo2_, lastTimeShowAdsReward});
}

bool AdsManager::IsInterstitialReady() const {
  return interstitial_.ad && interstitial_.ad->CanShowAd() && !IsInterstitialExpired();
}

void AdsManager::StampInterstitialClocks() {
  lastTimeShowAdsFullVideo_ = lastTimeShowAdsFullVideo2_ = Now();
}

void AdsManager::ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult,
                                   std::function<void()> onClosed) {
  interstitialOnScreen = true;
  if (!CanShowInterstitial(isMain) || !IsInterstitialReady()) {
    ShowInterstitialWithRules(isMain, false, std::move(onResult), std::move(onClosed));
    return;
  }
  // A permitted interstitial waits for the accumulated-ads step, and then counts towards it.
  AdsHooks::AccumulatedAdsStep([self = engine::Ref<AdsManager>(this), isMain, onResult = std::move(onResult),
                                onClosed = std::move(onClosed)]() mutable {
    if (AdsManager* manager = self.Get())
      manager->ShowInterstitialWithRules(isMain, true, std::move(onResult), std::move(onClosed));
  });
}

void AdsManager::ShowInterstitialWithRules(bool isMain, bool counting, std::function<void(bool)> onResult,
                                           std::function<void()> onClosed) {
  const bool allowed = CanShowInterstitial(isMain);
  const bool shown = allowed && IsInterstitialReady();
  if (shown) {
    PresentInterstitial([self = engine::Ref<AdsManager>(this), onClosed = std::move(onClosed)] {
      if (onClosed) onClosed();
      if (AdsManager* manager = self.Get()) manager->interstitialOnScreen = false;
    });
    if (!isMain) DesignEvent("Ads:ShowAds:NotMain", 1.0f);
    if (counting) AdsHooks::CountWatchedAd();
  } else if (allowed) {
    DesignEvent("Ads:FailedShow:Interstitial");
  }
  // A refusal by the rules says nothing and loads nothing; an allowed request makes sure one is coming.
  if (allowed && (!interstitial_.ad || IsInterstitialExpired())) LoadInterstitial();
  interstitialOnScreen = shown;
  if (onResult) onResult(shown);
}

void AdsManager::GuardShow(engine::FullScreenAd& ad, std::function<void(const engine::AdError&)> onFailed) {
  // Any event of the ad means the network answered the show.
  auto answered = std::make_shared<bool>(false);
  const auto mark = [answered] { *answered = true; };
  ad.opened.Add(mark);
  ad.closed.Add(mark);
  ad.failedToShow.Add([answered](const engine::AdError&) { *answered = true; });
  engine::MainThreadDispatcher::Post(
      "ad show timeout",
      [answered, onFailed = std::move(onFailed)] {
        if (*answered) return;
        *answered = true;
        onFailed({engine::AdErrorCode::Internal, "no answer to the show"});
      },
      kShowTimeoutSeconds);
}

void AdsManager::PresentInterstitial(std::function<void()> onClosed) {
  // Held until it closes: the service reports through the ad's own events.
  showing_ = std::exchange(interstitial_.ad, nullptr);
  engine::FullScreenAd& ad = *showing_;
  StampInterstitialClocks();
  ShowEvent(engine::AdType::Interstitial, ad.UnitId());
  // Either event ends the showing; the first one to arrive reports the close, once.
  auto close = std::make_shared<std::function<void()>>(std::move(onClosed));
  auto finish = [close, self = engine::Ref<AdsManager>(this)] {
    if (auto done = std::exchange(*close, nullptr)) done();
    if (AdsManager* manager = self.Get()) {
      manager->StampInterstitialClocks();
      manager->showing_.reset();
      manager->LoadInterstitial();
    }
  };
  const auto failed = [finish](const engine::AdError& error) {
    engine::Log::Warning("ads: interstitial failed to show: " + error.message);
    finish();
  };
  ad.closed.Add(finish);
  ad.failedToShow.Add(failed);
  GuardShow(ad, failed);
  ad.Show();
}

void AdsManager::LoadInterstitial() {
  LoadFullScreen(engine::AdKind::Interstitial, AdsData::Current().admob_full_video_id,
                 &AdsManager::interstitial_, &AdsManager::interstitialLoadTime, false);
}

void AdsManager::LoadFullScreen(engine::AdKind kind, const std::string& unitId,
                                FullScreenSlot AdsManager::*slot, engine::DateTime AdsManager::*loadTime,
                                bool stampOnLoad) {
  FullScreenSlot& held = this->*slot;
  if (held.loading || (held.ad && held.ad->CanShowAd())) return;
  held.loading = true;
  const uint64_t serial = ++held.serial;
  if (!stampOnLoad) this->*loadTime = engine::DateTime::UtcNow();
  const engine::Ref<AdsManager> self(this);
  engine::Services::Ads().Load(
      kind, unitId, {},
      [self, kind, slot, serial, loadTime, stampOnLoad](std::shared_ptr<engine::FullScreenAd> ad,
                                                        std::optional<engine::AdError> error) {
        if (AdsManager* manager = self.Get())
          manager->TakeLoad(kind, slot, serial, loadTime, stampOnLoad, std::move(ad), std::move(error));
        else if (ad)
          ad->Destroy();
      });
  engine::MainThreadDispatcher::Post(
      "ad load timeout",
      [self, kind, slot, serial, loadTime, stampOnLoad] {
        if (AdsManager* manager = self.Get())
          manager->TakeLoad(kind, slot, serial, loadTime, stampOnLoad, nullptr,
                            engine::AdError{engine::AdErrorCode::Internal, "no answer to the load"});
      },
      kLoadTimeoutSeconds);
}

void AdsManager::TakeLoad(engine::AdKind kind, FullScreenSlot AdsManager::*slot, uint64_t serial,
                          engine::DateTime AdsManager::*loadTime, bool stampOnLoad,
                          std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> error) {
  FullScreenSlot& held = this->*slot;
  if (held.serial != serial || !held.loading) {
    // A load already answered, timed out or given up on.
    if (ad) ad->Destroy();
    return;
  }
  held.loading = false;
  if (ad) {
    held.ad = std::move(ad);
    if (stampOnLoad) this->*loadTime = engine::DateTime::UtcNow();
  } else if (error) {
    DesignEvent(LoadFailedEvent(kind));
    engine::Log::Info(std::string("ads: no ") + engine::AdKindName(kind) + ": " + error->message);
  }
}

bool AdsManager::IsRewardedInterstitialReady() {
  if (rewardedInterstitial_.ad && rewardedInterstitial_.ad->CanShowAd() && !IsRewardedInterstitialExpired())
    return true;
  LoadRewardedInterstitial();
  return false;
}

void AdsManager::ShowRewardedInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                            std::function<void()> onSkip) {
  if (!IsRewardedInterstitialReady()) {
    if (onFail) onFail();
    return;
  }
  PresentRewarded(&AdsManager::rewardedInterstitial_, &AdsManager::LoadRewardedInterstitial,
                  std::move(onSuccess), std::move(onFail), std::move(onSkip), std::nullopt);
}

void AdsManager::ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                std::function<void()> onSkip, bool hideLoading,
                                std::optional<RewardClaim> claim) {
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
  const bool videoReady = rewardedVideo_.ad && rewardedVideo_.ad->CanShowAd() && !IsRewardedVideoExpired();
  if (videoReady) {
    // A video that fails to show counts as skipped.
    std::function<void()> skipped = skip;
    PresentRewarded(&AdsManager::rewardedVideo_, &AdsManager::LoadRewardedVideo, std::move(success),
                    std::move(skipped), std::move(skip), std::move(claim));
  } else if (IsRewardedInterstitialReady()) {
    engine::Log::Info("show reward interstitial instead of rewardbase video");
    PresentRewarded(&AdsManager::rewardedInterstitial_, &AdsManager::LoadRewardedInterstitial,
                    std::move(success), std::move(fail), std::move(skip), std::move(claim));
  } else if (!isAdsRemoved && IsInterstitialReady()) {
    engine::Log::Info("admob ready, show fake admob reward ads now");
    PresentInterstitial(std::move(success));
  } else {
    DesignEvent("Ads:FailedShow:RewardedVideo");
    engine::Log::Info("No RewardedVideo available");
    fail();
    LoadRewardedVideo();
    return;
  }
  StartRewardedOverlay();
  LoadRewardedVideo();
}

void AdsManager::PresentRewarded(FullScreenSlot AdsManager::*slot, void (AdsManager::*reload)(),
                                 std::function<void()> onSuccess, std::function<void()> onShowFailed,
                                 std::function<void()> onSkip, std::optional<RewardClaim> claim) {
  showingRewarded_ = std::exchange((this->*slot).ad, nullptr);
  engine::FullScreenAd& ad = *showingRewarded_;
  lastTimeShowAdsReward = Now();
  ShowEvent(engine::AdType::RewardedVideo, ad.UnitId());
  // The first close or failure decides; the others find nothing left to run.
  struct Outcome {
    std::string ticket;
    bool rewarded = false;
    std::function<void()> success, fail, skip;
  };
  // A network that names no response still pays once, on a ticket of this showing.
  std::string ticket = ad.ResponseInfo().responseId;
  if (ticket.empty()) ticket = "local-" + engine::Guid::NewText();
  auto outcome = std::make_shared<Outcome>(
      Outcome{std::move(ticket), false, std::move(onSuccess), std::move(onShowFailed), std::move(onSkip)});
  auto finish = [outcome, reload, self = engine::Ref<AdsManager>(this)](bool failed) {
    std::function<void()> run = outcome->rewarded ? std::exchange(outcome->success, nullptr)
                                : failed          ? std::exchange(outcome->fail, nullptr)
                                                  : std::exchange(outcome->skip, nullptr);
    const std::string ticket = std::exchange(outcome->ticket, std::string());
    outcome->success = outcome->fail = outcome->skip = nullptr;
    if (AdsManager* manager = self.Get()) {
      manager->lastTimeShowAdsReward = Now();
      if (outcome->rewarded) manager->StampInterstitialClocks();
    }
    // The grant runs as the ticket settles, so one commit keeps both or neither.
    if (outcome->rewarded && !ticket.empty())
      RewardTickets::Settle(ticket, run);
    else if (run)
      run();
    if (AdsManager* manager = self.Get()) {
      manager->showingRewarded_.reset();
      (manager->*reload)();
    }
  };
  const auto failed = [finish](const engine::AdError& error) {
    engine::Log::Warning("ads: rewarded ad failed to show: " + error.message);
    finish(true);
  };
  ad.closed.Add([finish] { finish(false); });
  ad.failedToShow.Add(failed);
  GuardShow(ad, failed);
  // A second reward event, or the replay of a ticket paid before, earns nothing.
  ad.Show([outcome, claim = std::move(claim)](const engine::AdReward&) {
    if (!outcome->rewarded && !outcome->ticket.empty())
      outcome->rewarded = RewardTickets::Earn(outcome->ticket, claim);
  });
}

void AdsManager::StartRewardedOverlay() {
  AdsHooks::StartLoading(kLoadingFadeSeconds);
  hideBannerView(true);
  lastTimeShowAdsReward = Now();
}

void AdsManager::LoadRewardedVideo() {
  LoadFullScreen(engine::AdKind::Rewarded, AdsData::Current().admob_reward_video_id,
                 &AdsManager::rewardedVideo_, &AdsManager::rewardedVideoLoadTime, false);
}

void AdsManager::UpdateVolume() {
  if (!isInitAdmob) return;
  engine::Services::Ads().SetAppVolume(GameConfig::ADMOB_ADS_VOLUME * SettingsStore::CurrentVolume);
}

void AdsManager::LoadRewardedInterstitial() {
  LoadFullScreen(engine::AdKind::RewardedInterstitial, AdsData::Current().admob_reward_full_id,
                 &AdsManager::rewardedInterstitial_, &AdsManager::rewardedInterstitialLoadTime, true);
}

}  // namespace tapline

/*
 * Runs the ad SDK for the game: it starts it, loads and renews four kinds of full-screen ads and
 * sets their volume. Awake settles which manager lives and calls Init; the SDK's answer leads to
 * OnSdkInitialized, which sends the first requests. Each kind has a slot and a constant KindInfo,
 * so Request, TakeLoad and IsFresh serve them all. A slot's serial ties an answer to its request,
 * which lets late answers be told apart. Callbacks hold a Ref and check it, since the manager may
 * be gone by then.
 */
#include "game/ads/ads_manager.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/services.h"
#include "game/ads/ad_banner_reward_controller.h"
#include "game/ads/ads_data.h"
#include "game/ads/banner_area.h"
#include "game/ads/mediation_ads_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_static_store.h"
#include "game/core/settings_store.h"

namespace tapline {
namespace {

// An ad exactly as old as the limit counts as expired. Both times are UTC, so a change of time
// zone does not age an ad.
bool IsExpired(const engine::DateTime& loadTime) {
  return (engine::DateTime::UtcNow() - loadTime).TotalMinutes() >= GameConfig::ADMOB_ADS_EXPIRED_MINUTES;
}

}  // namespace

// Slot, load time, unit id and handlers are pointers to members, resolved on the manager or the ad
// data when used. The `false` is stampOnLoad: this ad's age counts from its request.
const AdsManager::KindInfo AdsManager::kInterstitial{engine::AdKind::Interstitial,
                                                     &AdsManager::interstitialAd_,
                                                     &AdsManager::interstitialLoadTime,
                                                     &AdsData::admob_full_video_id,
                                                     false,
                                                     "Ads:OnAdFailedToLoad:Interstitial",
                                                     "interstitial ad failed to load an ad with error : ",
                                                     &AdsManager::HandleInterstitialClosed,
                                                     &AdsManager::HandleInterstitialFailedToShow};
// Shares the ad unit id with the other interstitial but has its own slot, time and handlers, so
// both can be held side by side.
const AdsManager::KindInfo AdsManager::kInterstitialLandscape{
    engine::AdKind::Interstitial,
    &AdsManager::interstitialAdLandscape_,
    &AdsManager::interstitialLandscapeLoadTime,
    &AdsData::admob_full_video_id,
    false,
    "Ads:OnAdFailedToLoad:InterstitialLandscape",
    "landscape interstitial ad failed to load with error : ",
    &AdsManager::HandleInterstitialLandscapeClosed,
    &AdsManager::HandleInterstitialLandscapeFailedToShow};
const AdsManager::KindInfo AdsManager::kRewardedVideo{engine::AdKind::Rewarded,
                                                      &AdsManager::rewardedAd_,
                                                      &AdsManager::rewardedVideoLoadTime,
                                                      &AdsData::admob_reward_video_id,
                                                      false,
                                                      "Ads:OnAdFailedToLoad:rewardBasedVideo",
                                                      "Rewarded ad failed to load with error: ",
                                                      &AdsManager::HandleRewardBasedVideoClosed,
                                                      &AdsManager::HandleRewardBasedVideoFailedToShow};
// The one kind with stampOnLoad set: requested at 12:00 and answered at 12:01, its age counts from
// 12:01, where the other kinds count from 12:00.
const AdsManager::KindInfo AdsManager::kRewardedInterstitial{
    engine::AdKind::RewardedInterstitial,
    &AdsManager::rewardedInterstitialAd_,
    &AdsManager::rewardedInterstitialLoadTime,
    &AdsData::admob_reward_full_id,
    true,
    "Ads:OnAdFailedToLoad:rewardedInterstitialAd",
    "rewarded interstitial ad failed to load an ad with error : ",
    &AdsManager::HandleRewardedInterstitialDismissed,
    &AdsManager::HandleRewardedInterstitialFailedToPresent};

// Making the singleton can run Awake, which may put the mediation variant in this component's
// place. `ins` then names the replacement, so it is preferred over the pointer just made.
AdsManager* AdsManager::Instance() {
  AdsManager* made = Singleton::Instance();
  AdsManager* live = ins.Get();
  return live ? live : made;
}

void AdsManager::Awake() {
  // One manager per run: a copy that comes with a later scene leaves, with its object.
  if (AdsManager* live = ins.Get(); live && live != this) {
    // A second manager on the live one's own object must not destroy that object, or the live one
    // would go with it.
    if (live->GetGameObject() != GetGameObject()) engine::Destroy(GetGameObject());
    return;
  }
  // The cast keeps the variant, which wakes through this same method, from replacing itself again.
  if (GameConfig::IS_FORCE_SHOW_VELMAR_ADS >= 1 && !dynamic_cast<MediationAdsManager*>(this)) {
    // The mediation variant takes this component's place on the same object and wakes as the manager.
    replaced_ = true;
    SetEnabled(false);
    engine::Destroy(this);
    GetGameObject()->AddComponent<MediationAdsManager>();
    return;
  }
  Singleton::Awake();
  ins = this;
  engine::DontDestroyOnLoad(GetGameObject());
  unloadedHandler_ = engine::SceneManager::AddSceneUnloaded(
      [self = engine::Ref<AdsManager>(this)](const std::string& scene) {
        if (AdsManager* manager = self.Get()) manager->OnSceneUnloaded(scene);
      });
  // Rewards a kill cut off between the ad's reward and its grant.
  RewardTickets::GrantUnsettled();
  // If nothing has read the ids yet, this access loads the asset, so the first Request already
  // gets the configured ids laid over it.
  AdsData::Current();
  Init(false);
}

// A replaced component returns at once, as it never registered or loaded anything. The banner
// height is cleared only by the live manager or when none is left, so a leaving duplicate does not
// disturb the live one's banners.
void AdsManager::OnDestroy() {
  if (replaced_) return;
  // Zero means that no handler was added, as in a duplicate that left Awake early.
  if (unloadedHandler_ != 0) engine::SceneManager::RemoveHandler(unloadedHandler_);
  for (FullScreenSlot* slot :
       {&interstitialAd_, &interstitialAdLandscape_, &rewardedAd_, &rewardedInterstitialAd_})
    if (slot->ad) slot->ad->Destroy();
  if (rewardedInterstitialShowing_) rewardedInterstitialShowing_->Destroy();
  for (const auto& banner : {bannerView_, bannerViewNoRefresh_})
    if (banner) banner->Destroy();
  // Its banners are gone with it.
  if (ins.Get() == this || !ins) BannerArea::heightDevideWidth = 0;
}

void AdsManager::Init(bool) {
  // The SDK answers on the main thread; what its start-up completes is posted once more, a frame later.
  engine::Services::Ads().Initialize([self = engine::Ref<AdsManager>(this)] {
    // Checked here and again in the posted action, because the manager can be destroyed in the
    // frame between.
    if (AdsManager* manager = self.Get())
      manager->RunOnMainThread([self] {
        if (AdsManager* started = self.Get()) started->OnSdkInitialized(true);
      });
  });
  // Does not wait for the SDK's answer.
  StartBannerWait();
}

void AdsManager::OnSdkInitialized(bool applyVolume) {
  // Only ever turns the flag on, so a removal that came before the SDK was ready is kept.
  isAdsRemoved = isAdsRemoved || GameStaticStore::isRemoveAds();
  // Rewarded ads stay available to a player who removed ads.
  if (isAdsRemoved)
    RequestRewardedVideo();
  else
    requestAdmob();
  // Must be set before UpdateVolume, which does nothing while it is false.
  isInitAdmob = true;
  if (applyVolume) UpdateVolume();
}

void AdsManager::requestAdmob() {
  if (isAdsRemoved) return;
  RequestBanner();
  RequestBannerNoRefresh();
  RequestInterstitial();
  RequestInterstitialLandscape();
  RequestRewardedVideo();
  RequestRewardedInterstitial();
}

void AdsManager::RemoveAdsSuccess() {
  isAdsRemoved = true;
  hideBannerView(true);
}

void AdsManager::RunOnMainThread(std::function<void()> action) {
  engine::MainThreadDispatcher::Post("ads", std::move(action));
}

bool AdsManager::IsInterstitialExpired() const {
  return IsExpired(interstitialLoadTime);
}

bool AdsManager::IsInterstitialLandscapeExpired() const {
  return IsExpired(interstitialLandscapeLoadTime);
}

bool AdsManager::IsRewardedVideoExpired() const {
  return IsExpired(rewardedVideoLoadTime);
}

bool AdsManager::IsRewardedInterstitialExpired() const {
  return IsExpired(rewardedInterstitialLoadTime);
}

void AdsManager::OnApplicationPause(bool paused) {
  if (!paused) {
    // By the load times alone, whether or not an ad is held: the network stops serving old ones. A load in
    // flight for that long is given up on.
    if (IsInterstitialExpired()) {
      // Must come before the request, which returns at once while a load is marked as running.
      DropLoad(kInterstitial);
      RequestInterstitial();
    }
    if (IsInterstitialLandscapeExpired()) {
      DropLoad(kInterstitialLandscape);
      RequestInterstitialLandscape();
    }
    if (IsRewardedVideoExpired()) {
      DropLoad(kRewardedVideo);
      RequestRewardedVideo();
    }
    if (IsRewardedInterstitialExpired()) {
      DropLoad(kRewardedInterstitial);
      RequestRewardedInterstitial();
    }
    AdBannerRewardController::Instance()->CheckAndShowPopupAfterClickBanner();
  }
  // Runs on pausing as well as on resuming.
  UpdateVolume();
}

void AdsManager::UpdateVolume() {
  if (!isInitAdmob) return;
  // The two volumes multiply: 0.5 configured and 0.8 in the settings give 0.4.
  engine::Services::Ads().SetAppVolume(GameConfig::ADMOB_ADS_VOLUME * SettingsStore::CurrentVolume);
}

void AdsManager::RequestInterstitial() {
  Request(kInterstitial);
}

void AdsManager::RequestInterstitialLandscape() {
  Request(kInterstitialLandscape);
}

void AdsManager::RequestRewardedVideo() {
  Request(kRewardedVideo);
}

void AdsManager::RequestRewardedInterstitial() {
  Request(kRewardedInterstitial);
}

// Gives up the running load but keeps a held ad. The raised serial makes TakeLoad destroy the old
// load's ad should it still arrive.
void AdsManager::DropLoad(const KindInfo& kind) {
  FullScreenSlot& held = this->*kind.slot;
  held.loading = false;
  ++held.serial;
}

void AdsManager::Request(const KindInfo& kind) {
  FullScreenSlot& held = this->*kind.slot;
  // One load at a time: a silent network's load is given up on after kLoadTimeoutSeconds.
  if (held.loading) return;
  // The slot is emptied before the new load starts, so no ad of this kind can be shown until the
  // answer comes.
  if (auto ad = std::exchange(held.ad, nullptr)) ad->Destroy();
  held.loading = true;
  // The answer and the timeout both carry this number. If it is 5, whichever comes first clears
  // `loading`, and the other finds the load settled.
  const uint64_t serial = ++held.serial;
  if (!kind.stampOnLoad) this->*kind.loadTime = engine::DateTime::UtcNow();
  const engine::Ref<AdsManager> self(this);
  // The KindInfo constants are static, so the pointer outlives every callback that holds it.
  const KindInfo* info = &kind;
  engine::Services::Ads().Load(
      kind.kind, AdsData::Current().*kind.unitId, {},
      [self, info, serial](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> error) {
        // With the manager gone nobody would own an ad that still arrives, so it is destroyed on
        // the spot.
        if (AdsManager* manager = self.Get())
          manager->TakeLoad(*info, serial, std::move(ad), std::move(error));
        else if (ad)
          ad->Destroy();
      });
  // Never cancelled: after a normal answer it still runs, and TakeLoad ignores it.
  engine::MainThreadDispatcher::Post(
      "ad load timeout",
      [self, info, serial] {
        if (AdsManager* manager = self.Get())
          manager->TakeLoad(*info, serial, nullptr,
                            engine::AdError{engine::AdErrorCode::Internal, "no answer to the load"});
      },
      kLoadTimeoutSeconds);
}

void AdsManager::TakeLoad(const KindInfo& kind, uint64_t serial, std::shared_ptr<engine::FullScreenAd> ad,
                          std::optional<engine::AdError> error) {
  FullScreenSlot& held = this->*kind.slot;
  // Both checks are needed. The serial turns away answers to an older load while a newer one runs;
  // `loading` turns away the second answer to the same load, such as the timeout after an ad
  // arrived.
  if (held.serial != serial || !held.loading) {
    // A load already answered, timed out or given up on.
    if (ad) ad->Destroy();
    return;
  }
  held.loading = false;
  // An ad that comes together with an error is not kept. A timeout arrives here as an error
  // without an ad, so it is logged and counted like a refusal by the network.
  if (!ad || error) {
    if (ad) ad->Destroy();
    engine::Log::Info(std::string("ads: ") + kind.failLog + (error ? error->message : std::string()));
    if (!error && kind.kind == engine::AdKind::Rewarded)
      return;  // neither an ad nor an error: keep what is held
    if (auto old = std::exchange(held.ad, nullptr)) old->Destroy();
    engine::Services::Analytics().DesignEvent(kind.failEvent, std::nullopt);
    return;
  }
  held.ad = std::move(ad);
  if (kind.stampOnLoad) this->*kind.loadTime = engine::DateTime::UtcNow();
  const engine::Ref<AdsManager> self(this);
  const KindInfo* info = &kind;
  // Attached once the ad is in its slot; the handlers are reached through the kind's member
  // pointers, so each ad reports to its own kind's methods.
  held.ad->closed.Add([self, info] {
    if (AdsManager* manager = self.Get()) (manager->*info->onClosed)();
  });
  held.ad->failedToShow.Add([self, info](const engine::AdError& failure) {
    if (AdsManager* manager = self.Get()) (manager->*info->onFailed)(failure);
  });
}

bool AdsManager::IsFresh(const KindInfo& kind) const {
  const FullScreenSlot& held = this->*kind.slot;
  // The null check has to come first. An ad the SDK would still show is refused once it is past
  // the age limit.
  return held.ad && held.ad->CanShowAd() && !IsExpired(this->*kind.loadTime);
}

// Call it before showing the ad: an event fired earlier would go unnoticed, and the timeout would
// then report a failure.
void AdsManager::GuardShow(engine::FullScreenAd& ad, std::function<void(const engine::AdError&)> onFailed) {
  // Any event of the ad means the network answered the show.
  auto answered = std::make_shared<bool>(false);
  // The flag is shared by the three handlers and the timeout, and lives until the last of them is
  // gone, even if the ad goes first.
  const auto mark = [answered] { *answered = true; };
  ad.opened.Add(mark);
  ad.closed.Add(mark);
  ad.failedToShow.Add([answered](const engine::AdError&) { *answered = true; });
  engine::MainThreadDispatcher::Post(
      "ad show timeout",
      [answered, onFailed = std::move(onFailed)] {
        if (*answered) return;
        *answered = true;
        // A silent network is reported with the same error type as a refused show, so the caller
        // can handle both in one place.
        onFailed({engine::AdErrorCode::Internal, "no answer to the show"});
      },
      kShowTimeoutSeconds);
}

}  // namespace tapline

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/services/banner_view.h"
#include "engine/services/full_screen_ad.h"
#include "engine/text/date_time.h"
#include "game/ads/ads_data.h"
#include "game/ads/reward_tickets.h"
#include "game/core/singleton.h"

namespace tapline {

// The game's ads. The SDK starts when the manager wakes; once it has, one ad of each full-screen kind is
// kept loaded (only the rewarded video once ads are removed), and a kind whose load is older than
// GameConfig::ADMOB_ADS_EXPIRED_MINUTES is loaded again on the next resume. The interstitial's frequency
// rules use two clocks stamped together (the main one for game entries, the second for screen changes),
// a pause after a rewarded ad and a minimum number of songs played.
//
// Every step below goes through the virtual operations, so the mediation variant (MediationAdsManager),
// which the creation step puts in the base's place when GameConfig::IS_FORCE_SHOW_VELMAR_ADS is 1 or more,
// takes effect everywhere.
class AdsManager : public Singleton<AdsManager> {
 public:
  // The manager kept across scenes; null before one has woken.
  inline static engine::Ref<AdsManager> ins;
  // The live manager, made when there is none: after the creation step, the variant that took its place.
  static AdsManager* Instance();

  // The network the ad events name.
  static constexpr const char* kNetworkName = "admob";
  static constexpr float kSecondsAfterRewardedAd = 5;
  static constexpr float kLoadingFadeSeconds = 0.5f;
  // A load the network has not answered in this long has failed; so has a show that raised nothing.
  static constexpr double kLoadTimeoutSeconds = 15;
  static constexpr double kShowTimeoutSeconds = 5;

  // Real seconds since start-up: when an interstitial was last shown or closed, or a reward paid (the
  // second clock starts at 0, so screen changes wait out its gap after start-up), and when a rewarded ad
  // last started, closed, was skipped or paid.
  float LastTimeShowAdsFullVideo() const { return lastTimeShowAdsFullVideo_; }
  float LastTimeShowAdsFullVideo2() const { return lastTimeShowAdsFullVideo2_; }
  float lastTimeShowAdsReward = 0;
  // A banner was last shown (true) or hidden.
  bool isShowBanner = false;
  // The rewarded ad on screen has paid.
  bool isRewardEarned = false;
  // The player has removed ads: read from the stored flag when the SDK has started, or RemoveAdsSuccess.
  bool isAdsRemoved = false;
  // A rewarded request of ShowRewardedAd is in progress.
  bool isShowingRewardAds = false;
  // An interstitial request is in progress (the accumulated-ads step included) or on screen.
  bool interstitialOnScreen = false;
  // The banners have loaded once (never cleared), and the first banner load has ended either way.
  bool isBannerLoaded = false;
  bool isBannerNoRefreshLoaded = false;
  bool isBannerLoadFinished = false;
  bool isInitAdmob = false;
  // UTC moments of the loads the expiry counts from: requested, or for the rewarded interstitial loaded.
  engine::DateTime interstitialLoadTime = engine::DateTime::UtcNow();
  engine::DateTime interstitialLandscapeLoadTime = interstitialLoadTime;
  engine::DateTime rewardedVideoLoadTime = interstitialLoadTime;
  engine::DateTime rewardedInterstitialLoadTime = interstitialLoadTime;

  void Awake() override;
  void OnDestroy() override;
  // A resume loads again each kind whose load has expired; pause and resume apply the ads' volume.
  void OnApplicationPause(bool paused) override;

  // The operations a variant may replace, in their slot order.
  virtual void RequestRewardedInterstitial();
  virtual void RequestInterstitialLandscape();
  virtual void ShowRewardedVideo();
  virtual void RequestBannerNoRefresh();
  // Pixels of the banner in use; 0 without one.
  virtual float GetBannerHeight() const;
  // Starts the SDK; when it has started, loads what the remove-ads state allows.
  virtual void Init(bool unused);
  // A banner is held and its ratio published.
  virtual bool IsBannerDisplayed() const;
  virtual void ShowBannerNoRefresh();
  // The interstitial of the screen's orientation (landscape-left has its own).
  virtual void ShowInterstitial();
  virtual bool IsInterstitialReady() const;
  // A rewarded video is held but cannot be shown (it is on screen, or spent).
  virtual bool IsRewardedVideoPending() const;
  virtual void HideBanner();
  virtual bool IsRewardedVideoReady() const;
  virtual void RequestInterstitial();
  virtual void RequestBanner();
  // A fresh rewarded interstitial is held; otherwise asks for one.
  virtual bool IsRewardedInterstitialAdReady();
  // Runs `action` later on the main thread: at the next frame here.
  virtual void RunOnMainThread(std::function<void()> action);
  virtual void HideBannerNoRefresh();
  virtual void ShowRewardedInterstitial();
  virtual void ShowBanner();
  virtual void RequestRewardedVideo();
  virtual float GetBannerWidth() const;

  // Loads every kind once (nothing once ads are removed).
  virtual void requestAdmob();
  void RemoveAdsSuccess();
  // The ads play at GameConfig::ADMOB_ADS_VOLUME of the game's volume.
  virtual void UpdateVolume();

  // The load is at least GameConfig::ADMOB_ADS_EXPIRED_MINUTES old, fractions of minutes counted.
  bool IsInterstitialExpired() const;
  bool IsInterstitialLandscapeExpired() const;
  bool IsRewardedVideoExpired() const;
  bool IsRewardedInterstitialExpired() const;

  // Shows an interstitial when the rules allow one and it is ready: `onResult(true)` at once, then
  // `onClosed` when the viewer closes it (also when the ad fails to show, so a caller waiting for the
  // close is never left hanging). Otherwise `onResult(false)` and `onClosed` never runs.
  void ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClosed);
  // Ads not removed, the frequency rules passed and an interstitial ready.
  bool CanShowInterstitial(bool isMain) const;
  // The frequency rules alone.
  bool IsInterstitialTimeAllowed(bool isMain) const;
  // An interstitial or a rewarded ad is on screen.
  bool IsShowingFullScreenAd() const { return interstitialOnScreen || isShowingRewardAds; }

  // The banner at the bottom of the screen, as wide as the screen: the one that does not refresh in the
  // game scenes when it is on, the normal one elsewhere. With `checkGameScene` it stays away from the game
  // scene of the current mode unless banners in game are on and enough songs were played. Nothing shows
  // once ads are removed.
  void showBannerView(bool checkGameScene);
  // Without `forceHide` a banner that the in-game rule allows (banners in game on, or enough songs played)
  // stays.
  void hideBannerView(bool forceHide);
  // The banner that does not refresh is on, and (for the second) the active scene is a game scene.
  static bool IsBannerNoRefreshInGameEnable();
  static bool IsUseBannerNoRefreshInGame();

  // The rewarded interstitial: `onSuccess` when the viewer earned the reward, `onSkip` when the ad closed
  // without it, `onFail` at once when none is ready (or it fails to show). It pays once through its ticket,
  // as ShowRewardedAd does, `claim` naming what to grant after a kill.
  void ShowRewardedInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                  std::function<void()> onSkip, std::optional<RewardClaim> claim);
  // The best rewarded ad at hand: a rewarded video, else a rewarded interstitial, else an interstitial that
  // pays on its close; `onFail` at once when there is none. `onSkip` when a video closes (or fails to show)
  // before paying. Exactly one of the three runs; after it the banner comes back and, with `hideLoading`,
  // the loading overlay that covered the ad ends. A rewarded kind pays once, through its ticket
  // (RewardTickets): `claim` names what to grant should the game be killed between the reward and the grant
  // (none only when the ad grants nothing).
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail,
                      std::function<void()> onSkip, bool hideLoading, std::optional<RewardClaim> claim);

 protected:
  // The SDK has started: reads the remove-ads flag and loads; `applyVolume` as the base does.
  void OnSdkInitialized(bool applyVolume);
  // Puts the first banner up once the first banner load has ended.
  void StartBannerWait();

  // Banner events.
  void HandleOnAdLoadedBanner();
  void HandleOnAdClickedBanner();
  void BannerLoadFailed(const std::string& message);
  // The ratio of the banner in use, when it has a width.
  void PublishBannerRatio();

  // Interstitial events: the close, and its common end (two posts reach the caller's close).
  void HandleInterstitialClosed();
  void HandleInterstitialFailedToShow(const engine::AdError& error);
  // Posts OnFullScreenAdClosed, the common end of an interstitial.
  void PostFullScreenClose();
  void OnFullScreenAdClosed();

  // Rewarded events; the variant's rewarded video raises them without a network ticket.
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoFailedToShow(const engine::AdError& error);
  void HandleRewardedInterstitialEarned();
  // The ticket the next reward is paid on: the ad's response id, or one of this showing.
  void StartRewardTicket(const std::string& responseId);

 private:
  // One full-screen kind: the ad held (kept after its showing until the next request drops it), and the
  // load in flight (its serial tells its answer from that of a load given up on).
  struct FullScreenSlot {
    std::shared_ptr<engine::FullScreenAd> ad;
    bool loading = false;
    uint64_t serial = 0;
  };
  // How a full-screen kind is loaded, and the handlers of its events.
  struct KindInfo {
    engine::AdKind kind;
    FullScreenSlot AdsManager::*slot;
    engine::DateTime AdsManager::*loadTime;
    std::string AdsData::*unitId;
    bool stampOnLoad;  // else on the request
    const char* failEvent;
    const char* failLog;
    void (AdsManager::*onClosed)();
    void (AdsManager::*onFailed)(const engine::AdError&);
  };
  static const KindInfo kInterstitial, kInterstitialLandscape, kRewardedVideo, kRewardedInterstitial;

  // Asks for an ad of `kind` unless a load is in flight, dropping the held one.
  void Request(const KindInfo& kind);
  // Forgets the load in flight of `kind`, so the next request starts anew.
  void DropLoad(const KindInfo& kind);
  // The answer to the load `serial` of `kind`, or its time-out (no ad, an error).
  void TakeLoad(const KindInfo& kind, uint64_t serial, std::shared_ptr<engine::FullScreenAd> ad,
                std::optional<engine::AdError> error);
  bool IsFresh(const KindInfo& kind) const;
  // Watches a shown ad: when it raised nothing in kShowTimeoutSeconds, `onFailed` runs as for a failure.
  void GuardShow(engine::FullScreenAd& ad, std::function<void(const engine::AdError&)> onFailed);

  // The interstitial gate once the accumulated-ads step is done.
  void ShowInterstitialWithRules(bool isMain, std::function<void(bool)> onShown,
                                 std::function<void()> onClosed);
  void HandleInterstitialLandscapeClosed();
  void HandleInterstitialLandscapeFailedToShow(const engine::AdError& error);
  void InvokeFullScreenCloseCallback();
  void StampInterstitialClocks();

  // ShowRewardedInterstitialAd with the callbacks as given (the chain's wrappers, or the caller's own).
  void ShowRewardedInterstitialWith(std::function<void()> onSuccess, std::function<void()> onFail,
                                    std::function<void()> onSkip);
  void StartRewardedOverlay();
  // A paid reward: posts the grant, which settles the ticket in the same call.
  void Reward();
  void InvokeRewardSuccess();
  void RewardSkip();
  void RewardError();
  void SkipIfNotRewarded();
  // The reward event of the ad on screen; false when its ticket pays nothing (a second event, a replay).
  bool EarnTicket();
  void HandleRewardedInterstitialDismissed();
  void HandleRewardedInterstitialFailedToPresent(const engine::AdError& error);

  // Banners.
  void OnSceneUnloaded(const std::string& scene);
  void ShowAvailableBanner();
  void HandleOnAdLoadedBannerNoRefresh();
  void HandleOnAdFailedToLoadBannerNoRefresh(const engine::AdError& error);
  void HandleOnAdClickedBannerNoRefresh();
  // Makes a bottom banner of the screen's width for `unitId` and loads it.
  std::shared_ptr<engine::BannerView> CreateBanner(const std::string& unitId,
                                                   const engine::AdRequest& request,
                                                   void (AdsManager::*onLoaded)(),
                                                   void (AdsManager::*onFailed)(const engine::AdError&),
                                                   void (AdsManager::*onClicked)());
  void HandleOnAdFailedToLoadBanner(const engine::AdError& error);
  // The banner whose size is in use.
  const engine::BannerView* BannerInUse() const;
  engine::Routine WaitForFirstBanner();

  FullScreenSlot interstitialAd_;
  FullScreenSlot interstitialAdLandscape_;
  FullScreenSlot rewardedAd_;
  FullScreenSlot rewardedInterstitialAd_;
  // The rewarded interstitial on screen, held until it is dismissed or fails to present.
  std::shared_ptr<engine::FullScreenAd> rewardedInterstitialShowing_;
  std::shared_ptr<engine::BannerView> bannerView_;
  std::shared_ptr<engine::BannerView> bannerViewNoRefresh_;

  std::function<void()> adsRewardSuccessCb_, adsRewardFailCb_, adsRewardSkipCb_;
  std::function<void()> adsFullScreenCloseCb_;
  // The ticket of the rewarded ad on screen and what its grant claims.
  std::string rewardTicket_;
  std::optional<RewardClaim> rewardClaim_;
  float lastTimeShowAdsFullVideo_ = -1000000;
  float lastTimeShowAdsFullVideo2_ = 0;
  // This component gave its place to the mediation variant and is on its way out.
  bool replaced_ = false;
  int unloadedHandler_ = 0;
};

}  // namespace tapline

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/services/banner_view.h"
#include "engine/services/full_screen_ad.h"
#include "engine/text/date_time.h"
#include "game/ads/reward_tickets.h"
#include "game/core/singleton.h"

namespace tapline {

// The game's ads. The SDK starts when the manager wakes; once it has, one ad of each full-screen kind is
// kept loaded (only the rewarded video once ads are removed), and a kind whose load is older than
// GameConfig::ADMOB_ADS_EXPIRED_MINUTES is loaded again on the next resume. The interstitial's frequency
// rules use two clocks stamped together (the main one for game entries, the second for screen changes),
// a pause after a rewarded ad and a minimum number of songs played.
class AdsManager : public Singleton<AdsManager> {
 public:
  // The manager kept across scenes; null before one has woken.
  inline static engine::Ref<AdsManager> ins;

  static constexpr float kSecondsAfterRewardedAd = 5;
  // A load the network has not answered in this long has failed; so has a show that raised nothing.
  static constexpr double kLoadTimeoutSeconds = 15;
  static constexpr double kShowTimeoutSeconds = 5;

  // Real seconds since start-up: when an interstitial was last shown or closed, or a reward paid (the
  // second clock starts at 0, so screen changes wait out its gap after start-up), and when a rewarded ad
  // last started, closed, was skipped or paid.
  float LastTimeShowAdsFullVideo() const { return lastTimeShowAdsFullVideo_; }
  float LastTimeShowAdsFullVideo2() const { return lastTimeShowAdsFullVideo2_; }
  float lastTimeShowAdsReward = 0;
  // The player has removed ads: read from the stored flag when the SDK has started, or RemoveAdsSuccess.
  bool isAdsRemoved = false;
  bool isInitAdmob = false;
  // An interstitial request is in progress (the accumulated-ads step included) or on screen.
  bool interstitialOnScreen = false;
  // UTC moments of the loads the expiry counts from: requested, or for the rewarded interstitial loaded.
  engine::DateTime interstitialLoadTime = engine::DateTime::UtcNow();
  engine::DateTime rewardedVideoLoadTime = interstitialLoadTime;
  engine::DateTime rewardedInterstitialLoadTime = interstitialLoadTime;

  void Awake() override;
  void OnDestroy() override;
  // A resume loads again each kind whose load has expired; pause and resume apply the ads' volume.
  void OnApplicationPause(bool paused) override;

  // Starts the SDK; when it has started, loads what the remove-ads state allows.
  void Init(bool unused);
  // Loads every kind once (nothing once ads are removed).
  void requestAdmob();
  void RemoveAdsSuccess();

  // The load is at least GameConfig::ADMOB_ADS_EXPIRED_MINUTES old, fractions of minutes counted.
  bool IsInterstitialExpired() const;
  bool IsRewardedVideoExpired() const;
  bool IsRewardedInterstitialExpired() const;

  // Shows an interstitial when the rules allow one and it is ready: `onResult(true)` at once, then
  // `onClosed` when the viewer closes it (also when the ad fails to show, so a caller waiting for the
  // close is never left hanging). Otherwise `onResult(false)` and `onClosed` never runs.
  void ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClosed);

  // The frequency rules, whatever the readiness of an ad.
  bool CanShowInterstitial(bool isMain) const;
  bool IsInterstitialReady() const;
  // An interstitial or a rewarded ad is on screen.
  bool IsShowingFullScreenAd() const { return showing_ || showingRewarded_; }
  // Real seconds since start-up of the latest interstitial or rewarded ad, of any clock.
  double LastFullScreenAdTime() const;

  // The banner at the bottom of the screen, as wide as the screen: made and loaded on the first showing.
  // With `checkGameScene` it stays away from the game scene of the current mode unless banners in game are
  // on and enough songs were played.
  void showBannerView(bool checkGameScene);
  // The banner that does not refresh is the one used during play.
  static bool IsBannerNoRefreshInGameEnable();
  // Without `forceHide` a banner that the in-game rule allows (banners in game on, or enough songs played)
  // stays.
  void hideBannerView(bool forceHide);
  // Pixels; 0 without a banner view.
  int GetBannerHeight() const;
  // A banner is drawn and takes room.
  bool IsBannerDisplayed() const;

  // The rewarded interstitial, kept loaded like the interstitial. `onSuccess` when the viewer earned the
  // reward, `onSkip` when the ad closed without it, `onFail` at once when none is ready (or it fails to
  // show); exactly one of them runs.
  void ShowRewardedInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                  std::function<void()> onSkip);
  // Asks for one when none is loaded or loading.
  bool IsRewardedInterstitialReady();
  // The ads play at GameConfig::ADMOB_ADS_VOLUME of the game's volume.
  void UpdateVolume();

  // The best rewarded ad at hand: a rewarded video, else a rewarded interstitial, else an interstitial that
  // pays on its close; `onFail` at once when there is none. `onSkip` when a video closes (or fails to show)
  // before paying. Exactly one of the three runs; after it the banner comes back and, with `hideLoading`,
  // the loading overlay that covered the ad ends. A rewarded kind pays once, through its ticket
  // (RewardTickets): `claim` names what to grant should the game be killed between the reward and the grant.
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail,
                      std::function<void()> onSkip, bool hideLoading,
                      std::optional<RewardClaim> claim = std::nullopt);

 private:
  // One full-screen kind: the ad held, and the load in flight (its serial tells its answer from that of a
  // load given up on).
  struct FullScreenSlot {
    std::shared_ptr<engine::FullScreenAd> ad;
    bool loading = false;
    uint64_t serial = 0;
  };

  void LoadInterstitial();
  void LoadRewardedInterstitial();
  void LoadRewardedVideo();
  // Drops the held ad and any load in flight, and loads anew.
  void Reload(FullScreenSlot AdsManager::*slot, void (AdsManager::*load)());
  // Shows the interstitial when the rules allow it and one is ready, `counting` it towards the
  // accumulated-ads reward; reports to `onResult` at once and to `onClosed` once it has closed.
  void ShowInterstitialWithRules(bool isMain, bool counting, std::function<void(bool)> onResult,
                                 std::function<void()> onClosed);
  // Both interstitial clocks, now.
  void StampInterstitialClocks();
  // Watches a shown ad: when it raised nothing in kShowTimeoutSeconds, `onFailed` runs as for a failure.
  void GuardShow(engine::FullScreenAd& ad, std::function<void(const engine::AdError&)> onFailed);
  // Shows the rewarded ad held in `slot`; at its close or failure, an earned reward runs `onSuccess` as
  // its ticket settles, else the failure runs `onShowFailed` and the close `onSkip`.
  void PresentRewarded(FullScreenSlot AdsManager::*slot, void (AdsManager::*reload)(),
                       std::function<void()> onSuccess, std::function<void()> onShowFailed,
                       std::function<void()> onSkip, std::optional<RewardClaim> claim);
  // The overlay covering a rewarded ad, with the banner out of its way.
  void StartRewardedOverlay();
  // Shows the loaded interstitial, stamping the clocks; `onClosed` once it closes or fails to show.
  void PresentInterstitial(std::function<void()> onClosed);
  // Loads an ad of `kind` into `slot` unless one is there ready or loading; `loadTime` is stamped on the
  // request, or with `stampOnLoad` when it loads. A load unanswered after kLoadTimeoutSeconds fails, and
  // its late answer is dropped.
  void LoadFullScreen(engine::AdKind kind, const std::string& unitId, FullScreenSlot AdsManager::*slot,
                      engine::DateTime AdsManager::*loadTime, bool stampOnLoad);
  // The answer to the load `serial` of `slot`, or its time-out (no ad, no error).
  void TakeLoad(engine::AdKind kind, FullScreenSlot AdsManager::*slot, uint64_t serial,
                engine::DateTime AdsManager::*loadTime, bool stampOnLoad,
                std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> error);

  FullScreenSlot interstitial_;
  FullScreenSlot rewardedInterstitial_;
  FullScreenSlot rewardedVideo_;
  std::shared_ptr<engine::FullScreenAd> showing_;
  std::shared_ptr<engine::FullScreenAd> showingRewarded_;
  std::shared_ptr<engine::BannerView> banner_;
  float lastTimeShowAdsFullVideo_ = -1000000;
  float lastTimeShowAdsFullVideo2_ = 0;
};

}  // namespace tapline

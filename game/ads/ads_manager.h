#pragma once

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/services/banner_view.h"
#include "engine/services/full_screen_ad.h"
#include "game/core/singleton.h"

namespace tapline {

// The game's ads. So far the interstitial and its frequency rules: two clocks (the main one for game entries,
// the secondary one for screen changes), a pause after a rewarded ad and a minimum number of songs played.
// One interstitial is kept loaded from the ad service; after each showing the next one is loaded.
class AdsManager : public Singleton<AdsManager> {
 public:
  // The manager kept across scenes; null before one has woken.
  inline static engine::Ref<AdsManager> ins;

  static constexpr double kSecondsAfterRewardedAd = 5;

  void Awake() override;
  void OnDestroy() override;

  // Shows an interstitial when the rules allow one and it is ready: `onResult(true)` at once, then
  // `onClosed` when the viewer closes it (also when the ad fails to show, so a caller waiting for the
  // close is never left hanging). Otherwise `onResult(false)` and `onClosed` never runs.
  void ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClosed);

  // The frequency rules, whatever the readiness of an ad.
  bool CanShowInterstitial(bool isMain) const;
  bool IsInterstitialReady() const;
  // A rewarded ad was just shown: interstitials wait kSecondsAfterRewardedAd after it.
  void NoteRewardedAdShown();
  // An interstitial or a rewarded ad is on screen.
  bool IsShowingFullScreenAd() const { return showing_ || showingRewarded_; }
  // Real seconds since start-up of the latest interstitial or rewarded ad, of either clock.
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
  // the loading overlay that covered the ad ends.
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail,
                      std::function<void()> onSkip, bool hideLoading);

 private:
  void LoadInterstitial();
  void LoadRewardedInterstitial();
  void LoadRewardedVideo();
  // Shows the rewarded ad held in `slot`; the first of reward-then-close, close and failure decides between
  // `onSuccess`, `onSkip` and `onShowFailed`.
  void PresentRewarded(std::shared_ptr<engine::FullScreenAd> AdsManager::*slot, void (AdsManager::*reload)(),
                       std::function<void()> onSuccess, std::function<void()> onShowFailed,
                       std::function<void()> onSkip);
  // The overlay covering a rewarded ad, with the banner out of its way.
  void StartRewardedOverlay();
  // Shows the loaded interstitial, stamping the clock; `onClosed` once it closes or fails to show.
  void PresentInterstitial(bool isMain, std::function<void()> onClosed);
  // Loads an ad of `kind` into `slot` unless one is there ready or `loading` is set.
  void LoadFullScreen(engine::AdKind kind, const std::string& unitId,
                      std::shared_ptr<engine::FullScreenAd> AdsManager::*slot, bool AdsManager::*loading);

  std::shared_ptr<engine::FullScreenAd> interstitial_;
  std::shared_ptr<engine::FullScreenAd> showing_;
  std::shared_ptr<engine::BannerView> banner_;
  bool isLoading_ = false;
  std::shared_ptr<engine::FullScreenAd> rewarded_;
  std::shared_ptr<engine::FullScreenAd> showingRewarded_;
  bool isLoadingRewarded_ = false;
  std::shared_ptr<engine::FullScreenAd> rewardedVideo_;
  bool isLoadingRewardedVideo_ = false;
  // Real seconds since start-up of the last showing of each clock; never shown is far in the past.
  double lastInterstitialMain_ = -1e9;
  double lastInterstitialSecondary_ = -1e9;
  double lastRewarded_ = -1e9;
};

}  // namespace tapline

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

  // The banner at the bottom of the screen, as wide as the screen: made and loaded on the first showing.
  void showBannerView();
  void hideBannerView();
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

  // Result screens: the rewarded ad the player asked for, so far the rewarded interstitial. With none
  // available `onFail` runs at once and the failed showing is reported to analytics. The loading flag of
  // the screens' calls has nothing to hide yet.
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail,
                      std::function<void()> onSkip, bool hideLoading);

 private:
  void LoadInterstitial();
  void LoadRewardedInterstitial();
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
  // Real seconds since start-up of the last showing of each clock; never shown is far in the past.
  double lastInterstitialMain_ = -1e9;
  double lastInterstitialSecondary_ = -1e9;
  double lastRewarded_ = -1e9;
};

}  // namespace tapline

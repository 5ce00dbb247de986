#pragma once

#include <functional>
#include <string>

#include "engine/core/component_type.h"
#include "game/ads/ads_manager.h"

namespace tapline {

// The ad manager over the ad mediation SDK: the normal banner, the interstitial and the rewarded ads come
// from it (the rewarded interstitial is its rewarded video, paid as soon as it shows), and posted work runs
// at the end of the current frame. The frequency rules, the fallback chain, the callbacks, the clocks and
// the banner rules are the base's. The mobile ads SDK is never started here, so what only it serves (the
// no-refresh banner, the landscape interstitial, the ads' volume) is left out rather than sent to it.
class MediationAdsManager : public AdsManager {
 public:
  // The height of the SDK's standard banner over its width.
  static constexpr float kBannerRatio = 0.15625f;
  // The placements the showings name.
  static constexpr const char* kInterstitialPlacement = "video";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  // GameConfig::MEDIATION_APP_KEY when set, else the key of the ad unit record.
  static std::string AppKey();

  // Only tells the SDK: a resume reloads nothing and runs no banner-reward check.
  void OnApplicationPause(bool paused) override;

  void RequestRewardedInterstitial() override;
  void RequestInterstitialLandscape() override {}
  void ShowRewardedVideo() override;
  void RequestBannerNoRefresh() override {}
  float GetBannerHeight() const override;
  void Init(bool unused) override;
  // The SDK's banner is up and its ratio published (the base would look for its own banner views).
  bool IsBannerDisplayed() const override;
  void ShowInterstitial() override;
  bool IsInterstitialReady() const override;
  bool IsRewardedVideoPending() const override;
  void HideBanner() override;
  bool IsRewardedVideoReady() const override;
  void RequestInterstitial() override;
  void RequestBanner() override;
  bool IsRewardedInterstitialAdReady() override;
  void RunOnMainThread(std::function<void()> action) override;
  void ShowRewardedInterstitial() override;
  void ShowBanner() override;
  void RequestRewardedVideo() override;
  float GetBannerWidth() const override;
  void UpdateVolume() override {}
};

}  // namespace tapline

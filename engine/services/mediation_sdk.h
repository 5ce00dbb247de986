#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_types.h"
#include "engine/services/banner_view.h"
#include "engine/services/service_event.h"

namespace engine {

enum class MediationUnit { Interstitial, Rewarded, Banner };

// The ad mediation SDK as the game's ad manager uses it: one interstitial, one rewarded video that the
// SDK keeps loaded on its own, and one banner. The ready and visible states and the show checks live here;
// a provider says how loads are answered and what showing looks like. Every event reaches its handlers
// at a later frame. Providers live in a std::shared_ptr (as the Services locator holds them): answers that
// come later find their provider through it, and are dropped once it is gone.
class MediationSdk : public std::enable_shared_from_this<MediationSdk> {
 public:
  virtual ~MediationSdk() = default;

  void Init(const std::string& appKey, const std::vector<MediationUnit>& units);
  bool IsInitialized() const { return initialized_; }

  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  // Raises interstitialShowFailed when not initialized or not ready.
  void ShowInterstitial(const std::string& placement);

  // Asks for a rewarded video unless one is available (the provider also reloads on its own).
  void LoadRewarded();
  bool IsRewardedAvailable() const { return rewardedAvailable_; }
  // Raises rewardedShowFailed when not initialized or not available.
  void ShowRewarded(const std::string& placement);

  // The banner is a BannerView of the requested size, so the overlay draws it and passes on its taps as
  // the mobile SDK's (bannerClicked).
  void LoadBanner(BannerSize size, BannerPosition position);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();
  bool IsBannerVisible() const { return bannerLoaded_ && bannerShown_; }
  const BannerSize& RequestedBannerSize() const { return bannerSize_; }
  BannerPosition RequestedBannerPosition() const { return bannerPosition_; }

  // The width banners are laid out in, in pixels.
  int ScreenWidth() const;
  void OnApplicationPause(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }

  ServiceEvent<> initCompleted{"mediation init completed"};
  ServiceEvent<> interstitialReady{"mediation interstitial ready"};
  ServiceEvent<AdError> interstitialLoadFailed{"mediation interstitial load failed"};
  ServiceEvent<> interstitialOpened{"mediation interstitial opened"};
  ServiceEvent<> interstitialClosed{"mediation interstitial closed"};
  ServiceEvent<AdError> interstitialShowFailed{"mediation interstitial show failed"};
  ServiceEvent<bool> rewardedAvailabilityChanged{"mediation rewarded availability"};
  ServiceEvent<> rewardedOpened{"mediation rewarded opened"};
  ServiceEvent<> rewardedClosed{"mediation rewarded closed"};
  ServiceEvent<std::string, AdReward> rewardedRewarded{"mediation rewarded"};  // placement, reward
  ServiceEvent<AdError> rewardedShowFailed{"mediation rewarded show failed"};
  ServiceEvent<> bannerLoaded{"mediation banner loaded"};
  ServiceEvent<AdError> bannerLoadFailed{"mediation banner load failed"};
  ServiceEvent<> bannerClicked{"mediation banner clicked"};

  // Provider and test side: answers that change the state and raise the matching event.
  void CompleteInterstitialLoad(std::optional<AdError> error);
  void SetRewardedAvailable(bool available);
  void CompleteBannerLoad(std::optional<AdError> error);

 protected:
  virtual void OnInitialized(const std::vector<MediationUnit>& /*units*/) {}
  virtual void RequestInterstitial() = 0;
  virtual void PresentInterstitial(const std::string& placement) = 0;
  virtual void RequestRewarded() = 0;
  virtual void PresentRewarded(const std::string& placement) = 0;
  virtual void RequestBanner() = 0;

 private:
  bool initialized_ = false;
  bool interstitialReady_ = false;
  bool rewardedAvailable_ = false;
  bool bannerLoaded_ = false;
  bool bannerShown_ = true;
  bool paused_ = false;
  BannerSize bannerSize_;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  std::shared_ptr<BannerView> banner_;
};

}  // namespace engine

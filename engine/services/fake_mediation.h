#pragma once

#include <string>
#include <vector>

#include "engine/services/mediation_sdk.h"

namespace engine {

// A mediation SDK for tests: it records requests and showings and answers nothing on its own. The test
// sets the ready states (CompleteInterstitialLoad, SetRewardedAvailable, CompleteBannerLoad) and raises
// the showing's events itself, in any order.
class FakeMediation : public MediationSdk {
 public:
  int InterstitialRequests() const { return interstitialRequests_; }
  int BannerRequests() const { return bannerRequests_; }
  int RewardedRequests() const { return rewardedRequests_; }
  const std::vector<MediationUnit>& Units() const { return units_; }
  // Placements of the showings, in order.
  const std::vector<std::string>& InterstitialShows() const { return interstitialShows_; }
  const std::vector<std::string>& RewardedShows() const { return rewardedShows_; }

 protected:
  void OnInitialized(const std::vector<MediationUnit>& units) override { units_ = units; }
  void RequestInterstitial() override { ++interstitialRequests_; }
  void PresentInterstitial(const std::string& placement) override { interstitialShows_.push_back(placement); }
  void RequestRewarded() override { ++rewardedRequests_; }
  void PresentRewarded(const std::string& placement) override { rewardedShows_.push_back(placement); }
  void RequestBanner() override { ++bannerRequests_; }

 private:
  int interstitialRequests_ = 0;
  int bannerRequests_ = 0;
  int rewardedRequests_ = 0;
  std::vector<MediationUnit> units_;
  std::vector<std::string> interstitialShows_;
  std::vector<std::string> rewardedShows_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/random.h"
#include "engine/services/ads_sdk.h"

namespace engine {

struct SimulatedAdsOptions {
  float fillRate = 1;        // chance that a load fills, 0..1
  uint32_t seed = 0;         // of the fill draws, so a run can be replayed
  double loadSeconds = 0.5;  // real time until a load answers
  double closeSeconds = 5;   // real time until a shown ad closes itself; 0: only AdPanel::Close closes it
  AdReward reward{"reward", 1};
  AdValue impressionValue{"USD", 1000};
};

// One fill draw: true with probability `fillRate` (always at 1 or more, never at 0 or less).
bool DrawAdFill(RandomSource& random, float fillRate);

// The desktop's ad provider: loads fill at the configured rate, a shown ad is the AdPanel, and closing the
// panel earns the reward of a rewarded kind and then closes the ad.
class SimulatedAds : public AdsSdk {
 public:
  explicit SimulatedAds(SimulatedAdsOptions options = {});

  void Initialize(std::function<void()> onComplete) override;
  void SetAppVolume(float volume) override;
  void Load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                           BannerPosition position) override;

  const SimulatedAdsOptions& Options() const { return options_; }
  bool IsInitialized() const { return initialized_; }
  float AppVolume() const { return volume_; }

 private:
  SimulatedAdsOptions options_;
  std::shared_ptr<RandomSource> random_;  // shared with the banners, which may outlive this provider
  bool initialized_ = false;
  float volume_ = 1;
};

}  // namespace engine

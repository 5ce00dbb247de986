#pragma once

#include <memory>

#include "engine/core/random.h"
#include "engine/services/mediation_sdk.h"
#include "engine/services/simulated_ads.h"

namespace engine {

// The desktop's mediation SDK, with the simulated provider's fill and timing: a shown ad is the AdPanel,
// and the rewarded video reloads itself after each showing (and retries a no fill later).
class SimulatedMediation : public MediationSdk {
 public:
  static constexpr double kRewardedRetrySeconds = 30;

  explicit SimulatedMediation(SimulatedAdsOptions options = {});

 protected:
  void OnInitialized(const std::vector<MediationUnit>& units) override;
  void RequestInterstitial() override;
  void PresentInterstitial(const std::string& placement) override;
  void RequestRewarded() override;
  void PresentRewarded(const std::string& placement) override;
  void RequestBanner() override;

 private:
  bool DrawFill();
  void RequestRewardedAfter(double delaySeconds);
  // Runs `action` on this provider after `delaySeconds`, unless it is gone by then.
  void Later(const char* where, double delaySeconds, std::function<void(SimulatedMediation&)> action);

  SimulatedAdsOptions options_;
  RandomSource random_;
};

}  // namespace engine

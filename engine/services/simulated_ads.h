#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/random.h"
#include "engine/core/result.h"
#include "engine/services/ads_sdk.h"

namespace engine {

// How the test network behaves past its fill draws.
enum class SimulatedAdsMode {
  Normal,
  FailToShow,  // every show fails at once
  NoAnswer,    // loads are never answered and shown ads raise nothing
};

struct SimulatedAdsOptions {
  float fillRate = 1;        // chance that a load fills, 0..1
  uint32_t seed = 0;         // of the fill draws, so a run can be replayed
  double loadSeconds = 0.5;  // real time until a load answers
  double watchSeconds = 5;   // the watch countdown a rewarded kind pays after; an earlier close is a skip
  double closeSeconds = 6;   // real time until a shown ad closes itself; 0: only AdPanel::Close closes it
  SimulatedAdsMode mode = SimulatedAdsMode::Normal;
  AdReward reward{"reward", 1};
  AdValue impressionValue{"USD", 1000};
};

// The test network as a desktop run is started with: comma-separated key=value pairs of seed (a whole
// number), fill (0..1), load and watch (seconds, not negative) and mode (normal, fail-to-show, no-answer),
// for example "seed=7,fill=0.5,watch=3". Keys left out keep their defaults; anything else is an error.
Result<SimulatedAdsOptions> ParseSimulatedAdsOptions(std::string_view text);

// One fill draw: true with probability `fillRate` (always at 1 or more, never at 0 or less).
bool DrawAdFill(RandomSource& random, float fillRate);

// The test network's show of an ad of `kind` as the AdPanel, by `options`' mode and timing. `onClose` is
// told whether the watch countdown had ended; false when nothing could be shown (`onFailed` has run).
void PresentSimulatedAd(const SimulatedAdsOptions& options, AdKind kind, const std::string& unitId,
                        std::function<void()> onOpened, std::function<void(const AdError&)> onFailed,
                        std::function<void(bool watched)> onClose);

// The desktop's ad provider: loads fill at the configured rate, a shown ad is the AdPanel, and closing the
// panel after its watch countdown earns the reward of a rewarded kind; then the ad closes.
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

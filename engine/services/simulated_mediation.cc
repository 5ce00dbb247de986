#include "engine/services/simulated_mediation.h"

#include <algorithm>

#include "engine/services/ad_panel.h"
#include "engine/services/main_thread_dispatcher.h"

namespace engine {

SimulatedMediation::SimulatedMediation(SimulatedAdsOptions options)
    : options_(std::move(options)), random_(options_.seed) {}

bool SimulatedMediation::DrawFill() {
  return DrawAdFill(random_, options_.fillRate);
}

void SimulatedMediation::Later(const char* where, double delaySeconds,
                               std::function<void(SimulatedMediation&)> action) {
  // Held by weak pointer: the provider may be replaced while an answer is pending.
  std::weak_ptr<MediationSdk> weak = weak_from_this();
  MainThreadDispatcher::Post(
      where,
      [weak, action = std::move(action)] {
        if (auto self = weak.lock()) action(static_cast<SimulatedMediation&>(*self));
      },
      delaySeconds);
}

void SimulatedMediation::OnInitialized(const std::vector<MediationUnit>& units) {
  if (std::find(units.begin(), units.end(), MediationUnit::Rewarded) != units.end()) {
    RequestRewarded(options_.loadSeconds);
  }
}

void SimulatedMediation::RequestRewarded(double delaySeconds) {
  Later("mediation rewarded load", delaySeconds, [](SimulatedMediation& self) {
    if (self.DrawFill()) {
      self.SetRewardedAvailable(true);
    } else {
      self.RequestRewarded(kRewardedRetrySeconds);
    }
  });
}

void SimulatedMediation::RequestInterstitial() {
  const bool fill = DrawFill();
  Later("mediation interstitial load", options_.loadSeconds, [fill](SimulatedMediation& self) {
    self.CompleteInterstitialLoad(
        fill ? std::nullopt : std::optional<AdError>(AdError{AdErrorCode::NoFill, "no ad to show"}));
  });
}

void SimulatedMediation::PresentInterstitial(const std::string& placement) {
  std::weak_ptr<MediationSdk> weak = weak_from_this();
  if (!AdPanel::Open(AdKind::Interstitial, placement, options_.closeSeconds, [weak] {
        if (auto self = weak.lock()) self->interstitialClosed.Raise();
      })) {
    interstitialShowFailed.Raise({AdErrorCode::AlreadyShowing, "another ad is showing"});
    return;
  }
  interstitialOpened.Raise();
}

void SimulatedMediation::PresentRewarded(const std::string& placement) {
  std::weak_ptr<MediationSdk> weak = weak_from_this();
  if (!AdPanel::Open(AdKind::Rewarded, placement, options_.closeSeconds, [weak, placement] {
        auto self = std::static_pointer_cast<SimulatedMediation>(weak.lock());
        if (!self) return;
        self->rewardedRewarded.Raise(placement, self->options_.reward);
        self->rewardedClosed.Raise();
        self->RequestRewarded(self->options_.loadSeconds);
      })) {
    rewardedShowFailed.Raise({AdErrorCode::AlreadyShowing, "another ad is showing"});
    RequestRewarded(options_.loadSeconds);
    return;
  }
  rewardedOpened.Raise();
}

void SimulatedMediation::RequestBanner() {
  const bool fill = DrawFill();
  Later("mediation banner load", options_.loadSeconds, [fill](SimulatedMediation& self) {
    self.CompleteBannerLoad(fill ? std::nullopt
                                 : std::optional<AdError>(AdError{AdErrorCode::NoFill, "no banner to show"}));
  });
}

}  // namespace engine

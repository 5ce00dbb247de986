/*
 * Answers the base class's load and show requests with randomly drawn fills and delayed replies.
 * Loads go through Later, which posts the answer to the main thread dispatcher; shows go to
 * PresentSimulatedAd, whose callbacks raise the base class's events. Callbacks hold the provider
 * weakly, so it must be owned by a shared_ptr: without one, weak_from_this gives an empty pointer
 * and the answers are dropped.
 */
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
  // Nothing is posted in this mode, so a request stays pending with neither success nor error, and
  // the rewarded retry chain never starts.
  if (options_.mode == SimulatedAdsMode::NoAnswer) return;
  // Held by weak pointer: the provider may be replaced while an answer is pending.
  std::weak_ptr<MediationSdk> weak = weak_from_this();
  MainThreadDispatcher::Post(
      where,
      [weak, action = std::move(action)] {
        // The locked pointer keeps the provider alive while the action runs. The downcast holds
        // because the weak pointer was taken from this very object.
        if (auto self = weak.lock()) action(static_cast<SimulatedMediation&>(*self));
      },
      delaySeconds);
}

void SimulatedMediation::OnInitialized(const std::vector<MediationUnit>& units) {
  if (std::find(units.begin(), units.end(), MediationUnit::Rewarded) != units.end()) {
    RequestRewardedAfter(options_.loadSeconds);
  }
}

void SimulatedMediation::RequestRewarded() {
  RequestRewardedAfter(options_.loadSeconds);
}

void SimulatedMediation::RequestRewardedAfter(double delaySeconds) {
  // The fill is drawn when the answer is due, so each retry gets a new draw. A no fill raises no
  // error here; it only schedules the next attempt.
  Later("mediation rewarded load", delaySeconds, [](SimulatedMediation& self) {
    if (self.DrawFill()) {
      self.SetRewardedAvailable(true);
    } else {
      self.RequestRewardedAfter(kRewardedRetrySeconds);
    }
  });
}

void SimulatedMediation::RequestInterstitial() {
  // Drawn at the request, not in the callback, so this draw's place in the shared random sequence
  // does not depend on the load delay.
  const bool fill = DrawFill();
  Later("mediation interstitial load", options_.loadSeconds, [fill](SimulatedMediation& self) {
    self.CompleteInterstitialLoad(
        fill ? std::nullopt : std::optional<AdError>(AdError{AdErrorCode::NoFill, "no ad to show"}));
  });
}

void SimulatedMediation::PresentInterstitial(const std::string& placement) {
  std::weak_ptr<MediationSdk> weak = weak_from_this();
  PresentSimulatedAd(
      options_, AdKind::Interstitial, placement,
      [weak] {
        if (auto self = weak.lock()) self->interstitialOpened.Raise();
      },
      [weak](const AdError& error) {
        if (auto self = weak.lock()) self->interstitialShowFailed.Raise(error);
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->interstitialClosed.Raise();
      });
}

void SimulatedMediation::PresentRewarded(const std::string& placement) {
  std::weak_ptr<MediationSdk> weak = weak_from_this();
  // weak_from_this yields the base type; the cast gives the callbacks access to this class's
  // options and reload. It returns null once the provider is gone.
  auto self = [weak] { return std::static_pointer_cast<SimulatedMediation>(weak.lock()); };
  PresentSimulatedAd(
      options_, AdKind::Rewarded, placement,
      [self] {
        if (auto mediation = self()) mediation->rewardedOpened.Raise();
      },
      [self](const AdError& error) {
        if (auto mediation = self()) {
          mediation->rewardedShowFailed.Raise(error);
          mediation->RequestRewardedAfter(mediation->options_.loadSeconds);
        }
      },
      [self, placement](bool watched) {
        auto mediation = self();
        if (!mediation) return;
        // The reward is raised before the close, so a handler of the close already knows whether
        // one was earned. An ad closed early skips only the reward: the close and the reload still
        // follow.
        if (watched) mediation->rewardedRewarded.Raise(placement, mediation->options_.reward);
        mediation->rewardedClosed.Raise();
        mediation->RequestRewardedAfter(mediation->options_.loadSeconds);
      });
}

void SimulatedMediation::RequestBanner() {
  const bool fill = DrawFill();
  Later("mediation banner load", options_.loadSeconds, [fill](SimulatedMediation& self) {
    self.CompleteBannerLoad(fill ? std::nullopt
                                 : std::optional<AdError>(AdError{AdErrorCode::NoFill, "no banner to show"}));
  });
}

}  // namespace engine

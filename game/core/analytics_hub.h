#pragma once

#include <memory>

#include "game/core/analytics_trackers.h"

namespace tapline {

// The one analytics hub of the game: five trackers, made by the constructor and never replaced. Callers
// keep no reference: each call fetches Instance(), then the tracker, then calls the operation. Nothing
// stands between a call and the analytics service: no queue, no switch, no user identifier.
class AnalyticsHub {
 public:
  // Made at the first use, kept until the process ends.
  static AnalyticsHub& Instance();

  IGameEventTracker& GameEvents() const { return *gameEvents_; }
  IBannerClickTracker& BannerClicks() const { return *bannerClicks_; }
  IChallengeTracker& ChallengeEvents() const { return *challengeEvents_; }
  IFreePlayOptionTracker& FreePlayOptions() const { return *freePlayOptions_; }
  INavigationMenuTracker& NavigationMenu() const { return *navigationMenu_; }

  AnalyticsHub(const AnalyticsHub&) = delete;
  AnalyticsHub& operator=(const AnalyticsHub&) = delete;

 private:
  AnalyticsHub();

  const std::unique_ptr<IGameEventTracker> gameEvents_;
  const std::unique_ptr<IBannerClickTracker> bannerClicks_;
  const std::unique_ptr<IChallengeTracker> challengeEvents_;
  const std::unique_ptr<IFreePlayOptionTracker> freePlayOptions_;
  const std::unique_ptr<INavigationMenuTracker> navigationMenu_;
};

}  // namespace tapline

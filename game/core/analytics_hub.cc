/*
 * Creates the concrete trackers behind the hub's interfaces.
 */
#include "game/core/analytics_hub.h"

namespace tapline {

AnalyticsHub::AnalyticsHub()
    : gameEvents_(std::make_unique<GameEventTracker>()),
      bannerClicks_(std::make_unique<BannerClickTracker>()),
      challengeEvents_(std::make_unique<ChallengeTracker>()),
      freePlayOptions_(std::make_unique<FreePlayOptionTracker>()),
      navigationMenu_(std::make_unique<NavigationMenuTracker>()) {}

// The language initialises a local static once, even if several threads make the first call
// together.
AnalyticsHub& AnalyticsHub::Instance() {
  static AnalyticsHub hub;
  return hub;
}

}  // namespace tapline

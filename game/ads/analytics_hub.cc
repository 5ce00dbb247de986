#include "game/ads/analytics_hub.h"

#include "engine/services/services.h"

namespace tapline {

void AnalyticsTracker::TrackDesignEvent(const std::string& eventName, int value) {
  engine::Services::Analytics().DesignEvent(eventName, static_cast<float>(value));
}

AnalyticsTracker& AnalyticsHub::Tracker() {
  static AnalyticsTracker tracker;
  return tracker;
}

}  // namespace tapline

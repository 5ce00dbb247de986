/*
 * Forwards design and progression events to the engine's analytics service through one shared
 * tracker that keeps no state.
 */
#include "game/ads/analytics_hub.h"

#include "engine/services/services.h"

namespace tapline {

void AnalyticsTracker::TrackDesignEvent(const std::string& eventName, int value) {
  // The service takes a float, which holds whole numbers exactly up to 16777216.
  engine::Services::Analytics().DesignEvent(eventName, static_cast<float>(value));
}

void AnalyticsTracker::TrackProgressionStart(const std::string& progression) {
  engine::Services::Analytics().ProgressionEvent(engine::ProgressionStatus::Start, progression);
}

void AnalyticsTracker::TrackProgressionComplete(const std::string& progression, int score) {
  engine::Services::Analytics().ProgressionEvent(engine::ProgressionStatus::Complete, progression, score);
}

void AnalyticsTracker::TrackProgressionFail(const std::string& progression, int score) {
  engine::Services::Analytics().ProgressionEvent(engine::ProgressionStatus::Fail, progression, score);
}

AnalyticsTracker& AnalyticsHub::Tracker() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static AnalyticsTracker tracker;
  return tracker;
}

}  // namespace tapline

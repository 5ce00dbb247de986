#pragma once

#include <string>

namespace tapline {

// The game's analytics events, sent through the engine's analytics service.
class AnalyticsTracker {
 public:
  void TrackDesignEvent(const std::string& eventName, int value);
  void TrackProgressionStart(const std::string& progression);
  void TrackProgressionComplete(const std::string& progression, int score);
  void TrackProgressionFail(const std::string& progression, int score);
};

// The one analytics hub of the game.
class AnalyticsHub {
 public:
  static AnalyticsTracker& Tracker();
};

}  // namespace tapline

#pragma once

#include <string>

namespace tapline {

// The game's analytics events, sent through the engine's analytics service.
class AnalyticsTracker {
 public:
  void TrackDesignEvent(const std::string& eventName, int value);
  // A download that moved to its backup address: "Download:SongData:FromBackup:" + what it fetched.
  void TrackBackupDownload(const std::string& name);
  void TrackProgressionStart(const std::string& progression);
  void TrackProgressionComplete(const std::string& progression, int score);
  void TrackProgressionFail(const std::string& progression, int score);
};

// The design events of the challenges.
class ChallengeEventTracker {
 public:
  // A challenge got over by watching a rewarded ad instead of passing the step.
  void OnWatchAdsToGetOver(const std::string& challengeId, const std::string& stepId);
  // A step's play, from its start to its outcome.
  void OnStartedChallenge(const std::string& challengeId, const std::string& stepId);
  // A rewarded ad asked for before a step passed by an ad is played again.
  void OnWatchAdsToPlay(const std::string& challengeId, const std::string& stepId);
  void OnChallengeCollected(const std::string& challengeId, const std::string& stepId);
  // Broken mid-song, and finished without meeting the step.
  void OnBrokeChallengePlaying(const std::string& challengeId, const std::string& stepId);
  void OnBrokeChallengeEndGame(const std::string& challengeId, const std::string& stepId);

 private:
  static void Send(const std::string& event, const std::string& challengeId, const std::string& stepId,
                   const std::string& suffix = "");
};

// The design events of the achievements.
class AchievementEventTracker {
 public:
  void TrackCollectedAchievement(const std::string& achievementId);
};

// The one analytics hub of the game.
class AnalyticsHub {
 public:
  static AnalyticsTracker& Tracker();
  static ChallengeEventTracker& Challenges();
  static AchievementEventTracker& Achievements();

  // A menu screen opened: "INavigationMenu:click:" + its name.
  static void TrackMenuClick(const std::string& screenName);
};

}  // namespace tapline

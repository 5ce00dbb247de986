#include "game/core/analytics_hub.h"

#include "engine/services/services.h"

namespace tapline {

void AnalyticsTracker::TrackDesignEvent(const std::string& eventName, int value) {
  engine::Services::Analytics().DesignEvent(eventName, static_cast<float>(value));
}

void AnalyticsTracker::TrackBackupDownload(const std::string& name) {
  TrackDesignEvent("Download:SongData:FromBackup:" + name, 1);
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

void ChallengeEventTracker::Send(const std::string& event, const std::string& challengeId,
                                 const std::string& stepId, const std::string& suffix) {
  AnalyticsHub::Tracker().TrackDesignEvent(
      "IChallengeEvent:" + event + ":" + challengeId + ":" + stepId + suffix, 0);
}

void ChallengeEventTracker::OnWatchAdsToGetOver(const std::string& challengeId, const std::string& stepId) {
  Send("OnWatchAdsToGetOver", challengeId, stepId);
}

void ChallengeEventTracker::OnStartedChallenge(const std::string& challengeId, const std::string& stepId) {
  Send("OnStartedChallenge", challengeId, stepId);
}

void ChallengeEventTracker::OnWatchAdsToPlay(const std::string& challengeId, const std::string& stepId) {
  Send("OnWatchAdsToPlay", challengeId, stepId);
}

void ChallengeEventTracker::OnChallengeCollected(const std::string& challengeId, const std::string& stepId) {
  Send("OnChallengeCollected", challengeId, stepId);
}

void ChallengeEventTracker::OnBrokeChallengePlaying(const std::string& challengeId,
                                                    const std::string& stepId) {
  Send("OnBrokeChallenge", challengeId, stepId, ":playing");
}

void ChallengeEventTracker::OnBrokeChallengeEndGame(const std::string& challengeId,
                                                    const std::string& stepId) {
  Send("OnBrokeChallenge", challengeId, stepId, ":endGame");
}

void AchievementEventTracker::TrackCollectedAchievement(const std::string& achievementId) {
  engine::Services::Analytics().DesignEvent("ICustomGameEvent:OnCollectedAchievement:" + achievementId);
}

AnalyticsTracker& AnalyticsHub::Tracker() {
  static AnalyticsTracker tracker;
  return tracker;
}

ChallengeEventTracker& AnalyticsHub::Challenges() {
  static ChallengeEventTracker tracker;
  return tracker;
}

AchievementEventTracker& AnalyticsHub::Achievements() {
  static AchievementEventTracker tracker;
  return tracker;
}

void AnalyticsHub::TrackMenuClick(const std::string& screenName) {
  Tracker().TrackDesignEvent("INavigationMenu:click:" + screenName, 1);
}

}  // namespace tapline

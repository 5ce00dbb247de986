/*
 * Turns game events into calls of the analytics service. Play starts, fails and completions go out
 * as progression events, everything else as design events whose names carry the details. Apart
 * from LogDesignEvent, the methods go through the small helpers at the top. No state is kept, so
 * nothing here checks that a start precedes a fail or drops a repeated event.
 */
#include "game/core/analytics_trackers.h"

#include "engine/services/services.h"

namespace tapline {
namespace {

void Design(const std::string& name) {
  engine::Services::Analytics().DesignEvent(name);
}

// The empty default keeps "no score" distinct from a score of 0.
void Progression(engine::ProgressionStatus status, const std::string& progression,
                 std::optional<int> score = std::nullopt) {
  engine::Services::Analytics().ProgressionEvent(status, progression, score);
}

// The tail brings its own leading colon, so leaving it out adds no stray one. Event
// "OnBrokeChallenge" with ids "c1" and "s2" and tail ":endGame" gives
// "IChallengeEvent:OnBrokeChallenge:c1:s2:endGame".
void Challenge(const std::string& event, const std::string& challengeId, const std::string& stepId,
               const std::string& tail = "") {
  Design("IChallengeEvent:" + event + ":" + challengeId + ":" + stepId + tail);
}

}  // namespace

void GameEventTracker::LogPlayStart(const std::string& progression) {
  Progression(engine::ProgressionStatus::Start, progression);
}

// The name is sent as given, without a prefix. A float holds whole numbers exactly only up to
// 16,777,216, so larger values may be rounded.
void GameEventTracker::LogDesignEvent(const std::string& eventName, int value) {
  engine::Services::Analytics().DesignEvent(eventName, static_cast<float>(value));
}

void GameEventTracker::LogCollectedAchievement(const std::string& achievementId) {
  Design("ICustomGameEvent:OnCollectedAchievement:" + achievementId);
}

// The score is passed even when it is 0, unlike at the start of a play.
void GameEventTracker::LogPlayFail(const std::string& progression, int score) {
  Progression(engine::ProgressionStatus::Fail, progression, score);
}

void GameEventTracker::LogSongDataFromBackup(const std::string& text) {
  Design("Download:SongData:FromBackup:" + text);
}

void GameEventTracker::LogPlayComplete(const std::string& progression, int score) {
  Progression(engine::ProgressionStatus::Complete, progression, score);
}

// A hyphen joins the id to "Click", so "top" gives "BannerAds:Click-top" and adds no further
// colon-separated part.
void BannerClickTracker::LogBannerClick(const std::string& adsId) {
  Design("BannerAds:Click-" + adsId);
}

void ChallengeTracker::LogWatchAdsToGetOver(const std::string& challengeId, const std::string& stepId) {
  Challenge("OnWatchAdsToGetOver", challengeId, stepId);
}

// Shares its event name with LogBrokeChallengeWhilePlaying; only the tail tells the two apart.
void ChallengeTracker::LogBrokeChallengeAtEnd(const std::string& challengeId, const std::string& stepId) {
  Challenge("OnBrokeChallenge", challengeId, stepId, ":endGame");
}

void ChallengeTracker::LogBrokeChallengeWhilePlaying(const std::string& challengeId,
                                                     const std::string& stepId) {
  Challenge("OnBrokeChallenge", challengeId, stepId, ":playing");
}

void ChallengeTracker::LogStartedChallenge(const std::string& challengeId, const std::string& stepId) {
  Challenge("OnStartedChallenge", challengeId, stepId);
}

void ChallengeTracker::LogChallengeCollected(const std::string& challengeId, const std::string& stepId) {
  Challenge("OnChallengeCollected", challengeId, stepId);
}

void ChallengeTracker::LogChallengeFailed(const std::string& challengeId, const std::string& stepId) {
  Challenge("OnChallengeFailed", challengeId, stepId);
}

void ChallengeTracker::LogWatchAdsToPlay(const std::string& challengeId, const std::string& stepId) {
  Challenge("OnWatchAdsToPlay", challengeId, stepId);
}

void FreePlayOptionTracker::LogCustomTime(const std::string& text) {
  Design("FreePlay:CustomTime::" + text);
}

// As with the custom time, the double colon is part of the name: "on" gives
// "FreePlay:BotPlay::on".
void FreePlayOptionTracker::LogBotPlay(const std::string& text) {
  Design("FreePlay:BotPlay::" + text);
}

void NavigationMenuTracker::LogMenuClick(const std::string& menuName) {
  Design("INavigationMenu:click:" + menuName);
}

}  // namespace tapline

#pragma once

#include <string>

namespace tapline {

// The trackers of the analytics hub. Each operation makes exactly one call of the analytics service and
// returns; names are plain concatenations of literal pieces and the arguments, nothing escaped or trimmed.

// What every tracker is; it asks nothing of them.
class IAnalyticsTracker {
 public:
  virtual ~IAnalyticsTracker() = default;
};

class IGameEventTracker : public IAnalyticsTracker {
 public:
  // Progression "start" of `progression`, no score.
  virtual void LogPlayStart(const std::string& progression) = 0;
  // A design event named `eventName` with `value` as its float value.
  virtual void LogDesignEvent(const std::string& eventName, int value) = 0;
  // "ICustomGameEvent:OnCollectedAchievement:" + id, no value.
  virtual void LogCollectedAchievement(const std::string& achievementId) = 0;
  virtual void LogPlayFail(const std::string& progression, int score) = 0;
  // A download that moved to its backup address: "Download:SongData:FromBackup:" + what it fetched.
  virtual void LogSongDataFromBackup(const std::string& text) = 0;
  virtual void LogPlayComplete(const std::string& progression, int score) = 0;
};

class IBannerClickTracker : public IAnalyticsTracker {
 public:
  // "BannerAds:Click-" + the banner's placement kind, no value.
  virtual void LogBannerClick(const std::string& adsId) = 0;
};

// Each sends "IChallengeEvent:<event>:" + challenge id + ":" + step id (and a tail where named), no value.
class IChallengeTracker : public IAnalyticsTracker {
 public:
  virtual void LogWatchAdsToGetOver(const std::string& challengeId, const std::string& stepId) = 0;
  // "OnBrokeChallenge" with the tail ":endGame".
  virtual void LogBrokeChallengeAtEnd(const std::string& challengeId, const std::string& stepId) = 0;
  // "OnBrokeChallenge" with the tail ":playing".
  virtual void LogBrokeChallengeWhilePlaying(const std::string& challengeId, const std::string& stepId) = 0;
  virtual void LogStartedChallenge(const std::string& challengeId, const std::string& stepId) = 0;
  virtual void LogChallengeCollected(const std::string& challengeId, const std::string& stepId) = 0;
  virtual void LogChallengeFailed(const std::string& challengeId, const std::string& stepId) = 0;
  virtual void LogWatchAdsToPlay(const std::string& challengeId, const std::string& stepId) = 0;
};

// Two colons stand before the text of both names ("FreePlay:CustomTime::30"), no value.
class IFreePlayOptionTracker : public IAnalyticsTracker {
 public:
  virtual void LogCustomTime(const std::string& text) = 0;
  virtual void LogBotPlay(const std::string& text) = 0;
};

class INavigationMenuTracker : public IAnalyticsTracker {
 public:
  // "INavigationMenu:click:" + the menu's name, no value.
  virtual void LogMenuClick(const std::string& menuName) = 0;
};

class GameEventTracker final : public IGameEventTracker {
 public:
  void LogPlayStart(const std::string& progression) override;
  void LogDesignEvent(const std::string& eventName, int value) override;
  void LogCollectedAchievement(const std::string& achievementId) override;
  void LogPlayFail(const std::string& progression, int score) override;
  void LogSongDataFromBackup(const std::string& text) override;
  void LogPlayComplete(const std::string& progression, int score) override;
};

class BannerClickTracker final : public IBannerClickTracker {
 public:
  void LogBannerClick(const std::string& adsId) override;
};

class ChallengeTracker final : public IChallengeTracker {
 public:
  void LogWatchAdsToGetOver(const std::string& challengeId, const std::string& stepId) override;
  void LogBrokeChallengeAtEnd(const std::string& challengeId, const std::string& stepId) override;
  void LogBrokeChallengeWhilePlaying(const std::string& challengeId, const std::string& stepId) override;
  void LogStartedChallenge(const std::string& challengeId, const std::string& stepId) override;
  void LogChallengeCollected(const std::string& challengeId, const std::string& stepId) override;
  void LogChallengeFailed(const std::string& challengeId, const std::string& stepId) override;
  void LogWatchAdsToPlay(const std::string& challengeId, const std::string& stepId) override;
};

class FreePlayOptionTracker final : public IFreePlayOptionTracker {
 public:
  void LogCustomTime(const std::string& text) override;
  void LogBotPlay(const std::string& text) override;
};

class NavigationMenuTracker final : public INavigationMenuTracker {
 public:
  void LogMenuClick(const std::string& menuName) override;
};

}  // namespace tapline

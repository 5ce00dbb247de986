#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/storage/prefs_storage.h"

namespace tapline {

// The player's achievement progress: collected flags, play counters and, per story week, the songs played
// within a story-week filter's miss limit. Ids are used exactly as given; an empty id gives the bare
// prefix. The week's song set is shared by every achievement of that week, so the achievement id of the
// song-set operations is not part of the key.
class IAchievementStorage : public virtual IApplicationStorage {
 public:
  virtual void RemoveNoMissedSong(std::string_view achievementId, int week, std::string_view songId) = 0;
  virtual void MarkCollected(std::string_view achievementId) = 0;
  virtual int GetCounter(std::string_view achievementId) const = 0;
  virtual void IncreaseCounter(std::string_view achievementId) = 0;
  virtual bool IsCollected(std::string_view achievementId) const = 0;
  // Returns the week's set after the add, each id once in first-seen order.
  virtual std::vector<std::string> AddNoMissedSong(std::string_view achievementId, int week,
                                                   std::string_view songId) = 0;
  virtual std::vector<std::string> GetNoMissedSongs(std::string_view achievementId, int week) const = 0;
};

// Reads and writes the preferences on every call and keeps nothing; it gives the backup no entry.
class AchievementStorage final : public PrefsStorage, public IAchievementStorage {
 public:
  static std::string CollectedKey(std::string_view achievementId);
  static std::string CounterKey(std::string_view achievementId);
  static std::string NoMissedSongsKey(int week);

  void RemoveNoMissedSong(std::string_view achievementId, int week, std::string_view songId) override;
  void MarkCollected(std::string_view achievementId) override;
  int GetCounter(std::string_view achievementId) const override;
  void IncreaseCounter(std::string_view achievementId) override;
  bool IsCollected(std::string_view achievementId) const override;
  std::vector<std::string> AddNoMissedSong(std::string_view achievementId, int week,
                                           std::string_view songId) override;
  std::vector<std::string> GetNoMissedSongs(std::string_view achievementId, int week) const override;
};

}  // namespace tapline

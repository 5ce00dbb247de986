/*
 * Keeps achievement progress as single preference entries, whose keys are a fixed prefix plus the
 * achievement id or the week number. Flags and counters are integers, while a week's songs are one
 * comma-joined text that is split, changed and joined again on each edit. Nothing is cached
 * between calls, so each change is a read followed by a write of the whole value. Changing a
 * prefix or the separator would orphan what is already stored.
 */
#include "game/storage/achievement_storage.h"

#include <algorithm>
#include <limits>

#include "engine/text/strings.h"
#include "game/core/analytics_hub.h"
#include "game/storage/saturated_sum.h"

namespace tapline {
namespace {

constexpr std::string_view kCollectedPrefix = "AchievementStorage_Collected_";
constexpr std::string_view kCounterPrefix = "AchievementCounterKey_";
constexpr std::string_view kNoMissedSongsPrefix = "NoMissedSongsInWeekKey";

// Searches the result linearly to keep first-seen order: a, b, a gives a, b.
std::vector<std::string> WithoutDuplicates(const std::vector<std::string>& songs) {
  std::vector<std::string> unique;
  for (const std::string& song : songs)
    if (std::find(unique.begin(), unique.end(), song) == unique.end()) unique.push_back(song);
  return unique;
}

// The text must split back into the same ids, so an id must hold no comma. The comma depends on
// earlier text, so the first id has none before it.
std::string JoinSongs(const std::vector<std::string>& songs) {
  std::string text;
  for (const std::string& song : songs) {
    if (!text.empty()) text += ',';
    text += song;
  }
  return text;
}

}  // namespace

std::string AchievementStorage::CollectedKey(std::string_view achievementId) {
  return std::string(kCollectedPrefix).append(achievementId);
}

std::string AchievementStorage::CounterKey(std::string_view achievementId) {
  return std::string(kCounterPrefix).append(achievementId);
}

std::string AchievementStorage::NoMissedSongsKey(int week) {
  return std::string(kNoMissedSongsPrefix) + "_" + std::to_string(week);
}

bool AchievementStorage::IsCollected(std::string_view achievementId) const {
  return GetValue(CollectedKey(achievementId), 0) == 1;
}

// Logs the event on each call, also when the flag was already set; callers that want one event
// check IsCollected first.
void AchievementStorage::MarkCollected(std::string_view achievementId) {
  SetValue(CollectedKey(achievementId), 1);
  AnalyticsHub::Instance().GameEvents().LogCollectedAchievement(std::string(achievementId));
}

int AchievementStorage::GetCounter(std::string_view achievementId) const {
  return GetValue(CounterKey(achievementId), 0);
}

void AchievementStorage::IncreaseCounter(std::string_view achievementId) {
  SetValue(CounterKey(achievementId), SaturatedSum(GetCounter(achievementId), 1));
}

// An absent key reads as empty text, which splits into no songs because empty parts are dropped.
std::vector<std::string> AchievementStorage::GetNoMissedSongs(std::string_view /*achievementId*/,
                                                              int week) const {
  return engine::Strings::Split(GetValue(NoMissedSongsKey(week), std::string_view()), ",",
                                engine::SplitOptions::kRemoveEmpty);
}

std::vector<std::string> AchievementStorage::AddNoMissedSong(std::string_view achievementId, int week,
                                                             std::string_view songId) {
  std::vector<std::string> songs = GetNoMissedSongs(achievementId, week);
  // An empty id would vanish at the next split, so the set is returned unwritten.
  if (songId.empty()) return songs;
  songs.emplace_back(songId);
  songs = WithoutDuplicates(songs);
  SetValue(NoMissedSongsKey(week), JoinSongs(songs));
  return songs;
}

void AchievementStorage::RemoveNoMissedSong(std::string_view achievementId, int week,
                                            std::string_view songId) {
  std::vector<std::string> songs = GetNoMissedSongs(achievementId, week);
  if (songId.empty()) return;
  // Removing the last song stores an empty text and leaves the key in place; it reads back as an
  // empty set.
  std::erase(songs, std::string(songId));
  SetValue(NoMissedSongsKey(week), JoinSongs(songs));
}

}  // namespace tapline

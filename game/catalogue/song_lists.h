#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/date_time.h"
#include "game/catalogue/song.h"
#include "game/catalogue/week_info.h"
#include "game/core/game_mode.h"

namespace tapline {

// The song lists and weeks of a catalogue, built apart from the ones in use so that the level controller
// can swap them in whole. Everything a build reads besides the catalogue is taken beforehand on the frame
// thread (the configuration and the game mode's sources), so a build may run on a worker; it writes into
// the catalogue's records (prices, week numbers), so it must run alone on a catalogue nobody else reads.

// The configuration the lists are built with.
struct SongListSettings {
  // Mod ids whose songs lead the full list, in this order (comma-separated).
  std::string modOrder;
  // Every `coinEvery`-th song from the first is sold for coins, the rest are unlocked by ads; 0 for none.
  int coinEvery = 0;
  int64_t firstPrice = 0;
  int64_t priceStep = 0;
  int priceCap = 0;
  int version = 0;
  int newSongs = 0;
  int maxWeekShown = 0;

  static SongListSettings Current();
};

// Where the game mode's list comes from.
struct SongListMode {
  GameMode mode = GameMode::FreePlay;
  // Event mode: the running event's week ids; none without an event.
  std::optional<std::vector<std::string>> eventWeeks;
  // The list a mode shows as it is: the character-test catalogue, the web games, or the list shown now
  // (practice, and event mode without an event).
  std::vector<SongPtr> fixed;
  // Practice: the current song's id, looked up in the full list; none without a current song.
  std::optional<std::string> practiceSongId;
};

// The game mode's list, and where the selection moves (practice selects in the full list).
struct ShownSongs {
  std::vector<SongPtr> list;
  std::optional<int> selection;

  static ShownSongs Of(const SongListMode& mode, const std::vector<SongPtr>& all, int version);
};

// A song's week where it differs from the record's (a build not written yet); none: the record's.
using WeekOf = std::function<int(const Song&)>;

// Positions in a week list by number and by id, the first of equals.
class WeekIndex {
 public:
  static WeekIndex Of(const std::vector<WeekInfo>& weeks);
  std::optional<size_t> Number(int week) const;
  std::optional<size_t> Id(std::string_view weekId) const;

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<int, size_t> byNumber_;
  std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> byId_;
};

// The first two songs of each week from 0 to `last` that has songs, in one pass over the list.
struct WeekHead {
  const Song* first = nullptr;
  const Song* second = nullptr;
};
std::map<int, WeekHead> WeekHeads(const std::vector<SongPtr>& list, int last, const WeekOf& weekOf = {});
// The last week shown: the list's last week, at most `maxWeekShown`; 0 for an empty list.
int LastWeekShown(const std::vector<SongPtr>& list, int maxWeekShown, const WeekOf& weekOf = {});
// The list from newest to oldest (stable), its first `count`.
std::vector<SongPtr> NewestSongs(const std::vector<SongPtr>& list, int count);

// The weeks of a list: a row per week from its first song (the tutorial gives way to the second), their
// index, and each week's relations: the catalogue's authored ones (their next weeks sorted in place, weeks
// the list lacks left out), else the neighbours in the list.
struct SongWeeks {
  std::vector<WeekInfo> infos;
  WeekIndex index;
  std::vector<WeekRelationship> relationships;

  static std::vector<WeekInfo> InfosOf(const std::vector<SongPtr>& list, int last, const WeekOf& weekOf = {});
  static SongWeeks Of(std::vector<WeekInfo> infos, std::vector<WeekRelationship>* authored);
};

// What a build writes into a song's record: how it unlocks, its coin price and its week.
struct SongRecordValues {
  SongUnlockType unlockType = SongUnlockType::BY_ADS;
  int coinPrice = -1;
  int week = 0;
};

struct SongLists {
  // The full catalogue in the configured mod order, priced and numbered into weeks.
  std::vector<SongPtr> all;
  ShownSongs shown;
  // The creation date from which a song counts as new; none when the list is empty.
  std::optional<engine::DateTime> newFrom;
  size_t newCount = 0;
  // The values of `all`'s records, by position, while they wait to be written (see Unwritten).
  std::vector<SongRecordValues> unwritten;

  // The lists, their records written.
  static SongLists Of(const std::vector<SongPtr>& songs, const SongListSettings& settings,
                      const SongListMode& mode);
  // The same lists with no record written, for a catalogue whose records the lists in use read meanwhile
  // (so this may run on a worker while they do): the records take their values in WriteRecords, in the
  // frame that swaps these lists in.
  static SongLists Unwritten(const std::vector<SongPtr>& songs, const SongListSettings& settings,
                             const SongListMode& mode);
  void WriteRecords();
  // The weeks of the shown list, as they are once the records are written.
  SongWeeks Weeks(int maxWeekShown, std::vector<WeekRelationship>* authored) const;
};

}  // namespace tapline

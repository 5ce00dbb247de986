#include "game/catalogue/song_lists.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/game/catalogue/song_list.h"

namespace tapline::testing {
namespace {

// Twelve songs in four weeks, the second mod's listed first; one authored coin price, one story-hidden.
std::vector<SongPtr> Catalogue() {
  std::vector<Song> songs;
  for (int i = 0; i < 12; ++i) {
    Song song = FixtureSong("s" + std::to_string(i), "week" + std::to_string(i / 3));
    song.modId = i < 6 ? "first" : "second";
    song.createdDate = "2026-01-" + std::to_string(10 + i);
    song.isFreePlayOnly = i == 7;
    if (i == 2) {
      song.unlockType = SongUnlockType::BY_COIN;
      song.numCoinUnlock = 75;
    }
    songs.push_back(std::move(song));
  }
  return SongList(std::move(songs));
}

struct Seen {
  std::string id;
  SongUnlockType unlockType;
  int price;
  int week;
  bool operator==(const Seen&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.id << " unlock " << static_cast<int>(seen.unlockType) << " price " << seen.price
               << " week " << seen.week;
  }
};

std::vector<Seen> SeenIn(const std::vector<SongPtr>& list) {
  std::vector<Seen> seen;
  for (const SongPtr& song : list)
    seen.push_back({song->id, song->unlockType, song->NumCoinUnlockRuntime(), song->week});
  return seen;
}

std::vector<std::string> WeekIdsOf(const SongWeeks& weeks) {
  std::vector<std::string> ids;
  for (const WeekInfo& info : weeks.infos) ids.push_back(info.weekId + "@" + std::to_string(info.week));
  return ids;
}

// A build that writes no record until asked gives what a build writing them at once gives: the same
// records, lists, copies and weeks in every kind of mode, and the records stay as they were until then.
TEST(SongListsTest, AnUnwrittenBuildWritesTheSameRecordsListsAndWeeksOnlyWhenAsked) {
  SongListSettings settings;
  settings.modOrder = "second,first";
  settings.coinEvery = 4;
  settings.firstPrice = 40;
  settings.priceStep = 20;
  settings.priceCap = 70;
  settings.newSongs = 3;
  settings.maxWeekShown = 2;
  struct Case {
    const char* name;
    SongListMode mode;
  };
  const Case cases[] = {
      {"free play", {GameMode::FreePlay, std::nullopt, {}, std::nullopt}},
      {"story", {GameMode::StoryMode, std::nullopt, {}, std::nullopt}},
      {"an event's weeks, copied", {GameMode::EventMode, std::vector<std::string>{"week3", "week0"}, {}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<SongPtr> written = Catalogue();
    const std::vector<SongPtr> later = Catalogue();
    const std::vector<Seen> before = SeenIn(later);
    const SongLists now = SongLists::Of(written, settings, c.mode);
    SongLists waiting = SongLists::Unwritten(later, settings, c.mode);
    EXPECT_EQ(SeenIn(later), before) << "no record written yet";
    const SongWeeks weeksNow = now.Weeks(settings.maxWeekShown, nullptr);
    const SongWeeks weeksWaiting = waiting.Weeks(settings.maxWeekShown, nullptr);
    EXPECT_EQ(WeekIdsOf(weeksWaiting), WeekIdsOf(weeksNow));
    EXPECT_EQ(waiting.newCount, now.newCount);
    waiting.WriteRecords();
    // An event's copies were made with their values; the other lists hold the records, now written.
    EXPECT_EQ(SeenIn(waiting.shown.list), SeenIn(now.shown.list));
    EXPECT_EQ(SeenIn(later), SeenIn(written));
    EXPECT_EQ(SeenIn(waiting.all), SeenIn(now.all));
    EXPECT_NE(SeenIn(later), before) << "the settings change prices and weeks";
  }
}

}  // namespace
}  // namespace tapline::testing

// A big catalogue's lists are built off the frame thread and swapped in whole: between any two frames the
// lists, the weeks and songData all belong to the old catalogue or all to the new one.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/net/remote/remote_config.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline::testing {
namespace {

// Song i falls in week i / 10, so record 12345 belongs to week 1234, the number both big-catalogue
// tests expect.
constexpr int kSongsPerWeek = 10;

// The helpers build on one another: Catalogue makes the data, ExpectWhole judges the level at one
// moment, and StepThroughTheSwap calls it after each frame to show that no mixed state appears.
class SongListHandOverTest : public CatalogueTest {
 protected:
  // `songs` songs named `prefix`N in weeks of ten; every seventh is for free play only.
  static std::unique_ptr<SongData> Catalogue(const std::string& prefix, int songs) {
    std::vector<Song> records;
    for (int i = 0; i < songs; ++i) {
      Song song =
          FixtureSong(prefix + std::to_string(i), prefix + "week" + std::to_string(i / kSongsPerWeek));
      // Songs 3, 10, 17 and so on are for free play only, which lets a change of game mode alter
      // the length of the shown list.
      song.isFreePlayOnly = i % 7 == 3;
      records.push_back(std::move(song));
    }
    // The test owns the SongData and hands the level just an engine::Ref to it, so the returned
    // pointer has to be held for as long as the level uses the catalogue.
    auto catalogue = std::make_unique<SongData>();
    catalogue->listSong = SongList(std::move(records));
    return catalogue;
  }

  // What a reader of the lists sees is wholly the catalogue's: every list, the weeks and their look-ups.
  static void ExpectWhole(const LevelController& level, const SongData& catalogue, size_t shown) {
    // The address is compared, not the contents, so an equal copy of the catalogue would fail. The
    // size checks are fatal because front() and back() below need lists that are not empty.
    ASSERT_EQ(level.songData.Get(), &catalogue);
    ASSERT_EQ(level.listSongAll.size(), catalogue.listSong.size());
    ASSERT_EQ(level.listSong.size(), shown);
    // SongPtr compares by pointer: the level's lists must share the catalogue's own records.
    EXPECT_EQ(level.listSongAll.front(), catalogue.listSong.front());
    EXPECT_EQ(level.listSongAll.back(), catalogue.listSong.back());
    EXPECT_EQ(level.listSong.back()->week, level.GetMaxWeekLocal());
    // The expected number of weeks is counted from the records themselves, and the set drops
    // repeats: oldweek0, oldweek0 and oldweek1 make two weeks.
    std::set<std::string> weekIds;
    for (const SongPtr& song : catalogue.listSong) weekIds.insert(song->weekId);
    const size_t weeks = weekIds.size();
    ASSERT_EQ(level.weeksInfo.size(), weeks);
    EXPECT_EQ(level.listWeekRelationships.size(), weeks);
    // Weeks count from zero, so with two weeks the last is number 1. The look-ups are then tried
    // in both directions, id by number and number by id.
    const int last = static_cast<int>(weeks) - 1;
    EXPECT_EQ(level.GetWeekIdByWeek(last), catalogue.listSong.back()->weekId);
    EXPECT_EQ(level.GetWeekByWeekId(catalogue.listSong.back()->weekId), last);
    EXPECT_EQ(level.GetWeekSong(last).back(), catalogue.listSong.back());
  }

  // Steps frames until the listing is swapped in, checking between frames that `before` is shown whole
  // until the lists become `after` whole; `listed` counts the hand-over's callbacks.
  void StepThroughTheSwap(LevelController& level, const SongData& before, size_t beforeShown,
                          const SongData& after, size_t afterShown, const int& listed) {
    // Stays false if the listing had already ended on entry, and the assertion after the loop then
    // fails.
    bool swapped = false;
    // The limit turns a listing that never ends into a failure: 20000 frames with a sleep of at
    // least 1 ms give the worker 20 seconds or more.
    for (int frame = 0; frame < 20000 && level.IsListingSongData(); ++frame) {
      Step();
      swapped = level.songData.Get() == &after;
      SCOPED_TRACE("frame " + std::to_string(frame));
      if (swapped) {
        ExpectWhole(level, after, afterShown);
        // `listed` refers to the caller's counter, which the callback raises, so it is read afresh
        // here: the callback must have run by the very frame that shows the new lists.
        EXPECT_EQ(listed, 1);
      } else {
        ExpectWhole(level, before, beforeShown);
        EXPECT_EQ(listed, 0);
      }
      // A fatal failure inside ExpectWhole returns from that helper alone. Without this check the
      // loop would go on and could repeat the same failure for thousands of frames.
      if (::testing::Test::HasFatalFailure()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop also ends at its frame limit, so the reason for leaving it is checked before the
    // final state.
    ASSERT_FALSE(level.IsListingSongData()) << "the listing never ended";
    ASSERT_TRUE(swapped);
    ExpectWhole(level, after, afterShown);
    EXPECT_EQ(listed, 1);
  }
};

// Large enough that the tests expect PrepareListSong to return before the lists are built. It must
// also stay above 12345, because that record is looked up by index.
constexpr int kBig = static_cast<int>(LevelController::kSongsListedAtOnce) * 4;

TEST_F(SongListHandOverTest, ABigCatalogueIsSwappedInWholeOnALaterFrame) {
  LevelController* level = LevelWith(
      {FixtureSong("old0", "oldweek0"), FixtureSong("old1", "oldweek0"), FixtureSong("old2", "oldweek1")});
  // This has to be the very object the level shows, since ExpectWhole compares its address with
  // songData.
  const SongData& before = *catalogue_;
  std::unique_ptr<SongData> big = Catalogue("big", kBig);
  int listed = 0;
  // The callback writes to a local by reference, so `listed` has to outlive the listing.
  level->PrepareListSong(engine::Ref<SongData>(big.get()), [&] { ++listed; });
  EXPECT_TRUE(level->IsListingSongData()) << "a big catalogue is not listed within the hand-over";
  // No frame has run since the hand-over, so the three old songs and their two weeks must still be
  // there in full.
  ExpectWhole(*level, before, 3);
  EXPECT_EQ(listed, 0);
  StepThroughTheSwap(*level, before, 3, *big, kBig, listed);
  EXPECT_EQ(level->GetSong("big12345"), big->listSong[12345]);
  EXPECT_EQ(big->listSong[12345]->week, 1234) << "the records are numbered into weeks";
}

// What changes while a catalogue is being listed reaches the lists swapped in: they are built again first.
TEST_F(SongListHandOverTest, RequestsDuringTheListingReachTheSwappedLists) {
  // Half of kBig is still twice kSongsListedAtOnce. It is made once, outside the loop, because a
  // case captures it by reference and compares against its address.
  const std::unique_ptr<SongData> third = Catalogue("third", kBig / 2);
  // Counts the indices with i % 7 == 3: one for each full seven, and one more when the remainder
  // reaches past index 3. For 18 songs that is 18 / 7 = 2 plus 1, since 18 % 7 = 4: songs 3, 10
  // and 17.
  const int freePlayOnly = kBig / 7 + (kBig % 7 > 3);
  // `during` runs between the hand-over and the first frame; `swapped` and `shown` say what must
  // appear in the end, and `check` looks at what the request itself changed.
  struct Case {
    const char* name;
    std::function<void(LevelController&)> during;
    const SongData* swapped;  // null: the big catalogue
    size_t shown;
    std::function<void(const LevelController&)> check;
  };
  const Case cases[] = {
      {"the configuration changes and the lists are rebuilt",
       [](LevelController& level) {
         GameConfig::IS_COIN_SYSTEM_ENABLED = 1;
         GameConfig::NUM_SONG_BEFORE_SONG_MUST_UNLOCK_BY_COIN = 4;
         GameConfig::NUM_COIN_UNLOCK_EACH_SONG = 40;
         level.PrepareListSong();
       },
       nullptr, kBig,
       [](const LevelController& level) {
         EXPECT_EQ(level.listSongAll[4]->unlockType, SongUnlockType::BY_COIN);
         EXPECT_EQ(level.listSongAll[4]->GetUnlockCoinPrice(), 40);
         EXPECT_EQ(level.listSongAll[5]->unlockType, SongUnlockType::BY_ADS);
       }},
      {"the game mode changes", [](LevelController& level) { level.SetGameMode(GameMode::StoryMode); },
       nullptr, static_cast<size_t>(kBig - freePlayOnly),
       [](const LevelController& level) {
         for (const SongPtr& song : level.listSong) ASSERT_FALSE(song->isFreePlayOnly) << song->id;
       }},
      {"another catalogue is handed over",
       [&](LevelController& level) { level.PrepareListSong(engine::Ref<SongData>(third.get())); },
       third.get(), static_cast<size_t>(kBig / 2), [](const LevelController&) {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    LevelController* level = LevelWith({FixtureSong("old0", "oldweek0")});
    // Starting in free play puts the free-play-only songs in the shown list, as the expected kBig
    // requires, and makes the story case a real change of mode.
    level->SetGameMode(GameMode::FreePlay);
    std::unique_ptr<SongData> big = Catalogue("big", kBig);
    int listed = 0;
    level->PrepareListSong(engine::Ref<SongData>(big.get()), [&] { ++listed; });
    test.during(*level);
    // The first callback must run exactly once in all three cases, even where the third catalogue,
    // handed over without a callback, replaces the big one. The old list's length is read after
    // the request, as that is what must last until the swap.
    StepThroughTheSwap(*level, *catalogue_, level->listSong.size(), test.swapped ? *test.swapped : *big,
                       test.shown, listed);
    test.check(*level);
    // The level goes before `big` is released at the end of the iteration, and before the next
    // case makes its own.
    engine::DestroyImmediate(level->GetGameObject());
  }
}

// A rebuild of the big catalogue shown (the remote configuration's arrival, free play's refresh) is built
// on a worker too: until the swap the lists and the records' prices are the old ones, then all the new.
TEST_F(SongListHandOverTest, ARebuildOfTheShownBigCatalogueIsSwappedInWhole) {
  struct Case {
    const char* name;
    std::function<void(LevelController&)> rebuild;
  };
  const Case cases[] = {
      {"the remote configuration arrives",
       [](LevelController&) { RemoteConfig::ins->onRemoteConfigLoad.Invoke("test"); }},
      {"free play refreshes its lists",
       [](LevelController& level) { level.PrepareListSong(level.songData); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The case before leaves the coin system on, and the BY_ADS check below needs it off while the
    // first listing is built.
    GameConfig::IS_COIN_SYSTEM_ENABLED = 0;
    // The first case reaches the level through this object's onRemoteConfigLoad event, so one must
    // exist before the rebuild.
    if (!RemoteConfig::ins) engine::GameObject::Create("remote")->AddComponent<RemoteConfig>();
    LevelController* level = LevelWith({FixtureSong("old0", "oldweek0")});
    std::unique_ptr<SongData> big = Catalogue("big", kBig);
    level->PrepareListSong(engine::Ref<SongData>(big.get()));
    for (int frame = 0; frame < 20000 && level->IsListingSongData(); ++frame) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(level->IsListingSongData());
    // A copy of the shared pointer, so the same record can be watched across the swap after the
    // list it came from is replaced. Index 4 is the first song the coin settings below affect.
    const SongPtr fourth = level->listSongAll[4];
    ASSERT_EQ(fourth->unlockType, SongUnlockType::BY_ADS);
    const int price = fourth->NumCoinUnlockRuntime();

    // Set before the rebuild starts: from here the settings are new while the records must keep
    // their old values until the swap.
    GameConfig::IS_COIN_SYSTEM_ENABLED = 1;
    GameConfig::NUM_SONG_BEFORE_SONG_MUST_UNLOCK_BY_COIN = 4;
    GameConfig::NUM_COIN_UNLOCK_EACH_SONG = 40;
    // songData is the same catalogue before and after, so it cannot show the swap; the address of
    // the list's storage can. The pointer is compared and not read through.
    const SongPtr* oldList = level->listSongAll.data();
    test.rebuild(*level);
    EXPECT_TRUE(level->IsListingSongData()) << "not rebuilt within the frame";
    bool swapped = false;
    // The state is checked before a frame is stepped, so the first pass sees the level straight
    // after the request.
    for (int frame = 0; frame < 20000 && !swapped; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      swapped = level->listSongAll.data() != oldList;
      EXPECT_EQ(level->songData.Get(), big.get());
      if (swapped) {
        EXPECT_EQ(fourth->unlockType, SongUnlockType::BY_COIN);
        EXPECT_EQ(fourth->GetUnlockCoinPrice(), 40);
        EXPECT_EQ(level->listSongAll[5]->unlockType, SongUnlockType::BY_ADS);
        ExpectWhole(*level, *big, kBig);
      } else {
        // Lists and records must change in the same frame, so a new unlock type or price under the
        // old list ends the test at once.
        ASSERT_EQ(fourth->unlockType, SongUnlockType::BY_ADS) << "a record changed before its lists";
        ASSERT_EQ(fourth->NumCoinUnlockRuntime(), price);
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    ASSERT_TRUE(swapped);
    EXPECT_FALSE(level->IsListingSongData());
    EXPECT_EQ(level->GetSong("big12345"), big->listSong[12345]);
    EXPECT_EQ(big->listSong[12345]->week, 1234);
    engine::DestroyImmediate(level->GetGameObject());
  }
}

}  // namespace
}  // namespace tapline::testing

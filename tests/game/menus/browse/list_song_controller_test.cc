#include "game/menus/browse/freeplay/list_song_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/song_list_fixture.h"

namespace tapline {
namespace {

using testing::BrowseSong;
using IdList = std::vector<std::string>;

class ListSongControllerTest : public testing::SongListTest {
 protected:
  // Mira's mod (two songs), Orin's mod (one), a song whose mod is the part of its id before "_", and an
  // advertised song beside the catalogue.
  void SetUp() override {
    Song advertised = BrowseSong("ad1", "adsmod", "Neon Tide", "Vex");
    advertised.songType = SongType::ADS;
    UseCatalogue(
        {BrowseSong("m1", "mira", "Abyss Light", "Mira"), BrowseSong("o1", "orin", "Cobalt Run", "Orin"),
         BrowseSong("m2", "mira", "Amber Sky", "Mira"), BrowseSong("lumi_1", "", "Drift", "Lumi")},
        {advertised, BrowseSong("m1", "mira", "Duplicate", "Mira")});
  }
};

TEST_F(ListSongControllerTest, EachKindListsItsRowsAndSetsTheCurrentTab) {
  PlayerDataStore::SetFavoriteSong(GameMode::FreePlay, "o1", 1);
  PlayerDataStore::SetFavoriteSong(GameMode::FreePlay, "ad1", 1);
  PlayerDataStore::SetFavoriteSong(GameMode::StoryMode, "m2", 1);
  struct Case {
    int kind;
    std::string id;
    std::string search;
    IdList rows;
    int currentTab;
  };
  const std::vector<Case> cases = {
      // Advertised songs join the prepared songs unless the catalogue has their id.
      {SongListKind::ALL_SONGS, "", "", {"m1", "o1", "m2", "lumi_1", "ad1"}, 1},
      {SongListKind::FAVOURITE_SONGS, "", "", {"o1", "ad1"}, 2},
      {SongListKind::MOD_SONGS, "mira", "", {"m1", "m2"}, 7},
      // An empty id lists the mod loaded last.
      {SongListKind::MOD_SONGS, "", "", {"m1", "m2"}, 7},
      {SongListKind::MOD_SONGS, "lumi", "", {"lumi_1"}, 7},
      // A search keeps the kind it searched from.
      {SongListKind::SEARCH_SONGS, "", "a", {"m1", "o1", "m2", "ad1"}, 7},
      {SongListKind::SEARCH_SONGS, "", "vex", {"ad1"}, 7},
      // An empty search text loads the current kind again.
      {SongListKind::SEARCH_SONGS, "", "", {"lumi_1"}, 7},
      {SongListKind::YOUTUBE_SONGS, "", "", {}, 4},
      // The strip's own kinds give nothing and keep the current tab.
      {1002, "", "", {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " '" + c.search + "'");
    list_->searchText = c.search;
    list_->loadListSong(c.kind, c.id, 0);
    EXPECT_EQ(RowIds(), c.rows);
    EXPECT_EQ(list_->currentTab, c.currentTab);
  }
}

TEST_F(ListSongControllerTest, BeforeAnyLoadAnEmptySearchListsNothing) {
  list_->loadListSong(SongListKind::SEARCH_SONGS, "", 0);
  EXPECT_TRUE(RowIds().empty());
  EXPECT_EQ(list_->currentTab, 0);
}

TEST_F(ListSongControllerTest, PracticeModePreparesNoAdvertisedSongs) {
  list_->gameMode = GameMode::PracticeFreePlay;
  list_->PrepareListSong();
  EXPECT_EQ(Ids(list_->preparedSongs), (IdList{"m1", "o1", "m2", "lumi_1"}));
}

TEST_F(ListSongControllerTest, SearchMatchesNameThenSingerThenIdAndNarrowsThePreviousResult) {
  UseCatalogue({BrowseSong("s1", "x", "Moon", "Abby"), BrowseSong("s2", "x", "Abacus", "Orin"),
                BrowseSong("ab_3", "x", "Zeal", "Vex"), BrowseSong("s4", "x", "Tab", "Mira")});
  // Names first, then singers, then ids; each pass in source order.
  EXPECT_EQ(Ids(list_->FindSongs("AB")), (IdList{"s2", "s4", "s1", "ab_3"}));
  // A query that contains the last one scans only the last result, in its order.
  list_->listSongsSearched = {list_->preparedSongs[3], list_->preparedSongs[1]};
  EXPECT_EQ(Ids(list_->FindSongs("AB")), (IdList{"s4", "s2"}));
  EXPECT_EQ(Ids(list_->FindSongs("ABA")), (IdList{"s2"}));
  // The containment test is case-sensitive: "ab" does not extend "ABA".
  EXPECT_EQ(Ids(list_->FindSongs("ab")), (IdList{"s2", "s4", "s1", "ab_3"}));
  list_->listSongsSearched.clear();
  list_->onToggleSearchBySinger();
  EXPECT_EQ(Ids(list_->FindSongs("ab")), (IdList{"s2", "s4", "s1", "ab_3"})) << "a toggle starts afresh";
}

TEST_F(ListSongControllerTest, OnlyTheQueryLosesItsDiacritics) {
  UseCatalogue({BrowseSong("v1", "x", "Sao Mai", "Lumi"), BrowseSong("v2", "x", "Sáo Mây", "Lumi"),
                BrowseSong("v3", "x", "ĐÊM", "Orin")});
  EXPECT_EQ(Ids(list_->FindSongs("SÁO")), (IdList{"v1"}));
  // Stored names keep theirs: a plain query never matches an accented name.
  EXPECT_EQ(Ids(list_->FindSongs("ĐÊM")), (IdList{}));
  EXPECT_EQ(Ids(list_->FindSongs("mây")), (IdList{}));
  EXPECT_EQ(Ids(list_->FindSongs("MAI")), (IdList{"v1"}));
}

TEST_F(ListSongControllerTest, InvalidUtf8SearchTextFindsNothingAndKeepsTheSongs) {
  list_->FindSongs(std::string("\xff\xfe\xc3", 3));
  list_->FindSongs(std::string("a\xc3", 2));
  EXPECT_EQ(list_->preparedSongs.size(), 5u);
}

TEST_F(ListSongControllerTest, NoticeRowStandsBeforeTheFirstSongLockedBehindAdsAndStars) {
  GameConfig::CAN_UNLOCK_SONG_WHEN_PLAY_STORY_MODE = 1;  // the fixture puts it back
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 2;             // the fixture puts it back
  std::vector<Song> songs;
  for (int i = 0; i < 8; ++i) songs.push_back(BrowseSong("s" + std::to_string(i), "x", "Song", "Lumi"));
  UseCatalogue(songs);
  // Songs 0-4 are unlocked; song 5 is locked with stars below the threshold, and so is its predecessor.
  for (int i = 0; i < 5; ++i)
    PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, "s" + std::to_string(i), 1);
  list_->loadListSong(SongListKind::ALL_SONGS, "", 0);
  ASSERT_EQ(list_->noticeRowIndex, 5);
  EXPECT_EQ(RowIds()[5], ListSongController::kNoticeSongId);
  EXPECT_EQ(RowIds()[6], "s5");
  EXPECT_EQ(list_->CellSize(5), 120);
  EXPECT_EQ(list_->CellSize(6), 300);
  const std::vector<int> numbers = {list_->RowNumber(0), list_->RowNumber(4), list_->RowNumber(6),
                                    list_->RowNumber(7)};
  EXPECT_EQ(numbers, (std::vector<int>{1, 5, 6, 7}));
  const IdList rows = RowIds();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), ListSongController::kNoticeSongId), 1);

  // A song whose predecessor has enough stars is passed over, so the notice moves on.
  engine::PlayerPrefs::SetInt("high_score_star_s4", 3);
  list_->loadListSong(SongListKind::ALL_SONGS, "", 0);
  EXPECT_EQ(list_->noticeRowIndex, 6);
  // Never before the first row, and never in another kind.
  PlayerDataStore::SetFavoriteSong(GameMode::FreePlay, "s6", 1);
  list_->loadListSong(SongListKind::FAVOURITE_SONGS, "", 0);
  EXPECT_EQ(list_->noticeRowIndex, ListSongController::kNoNoticeRow);
}

TEST_F(ListSongControllerTest, NoNoticeRowWithTheDefaults) {
  list_->loadListSong(SongListKind::ALL_SONGS, "", 0);
  EXPECT_EQ(list_->noticeRowIndex, ListSongController::kNoNoticeRow);
}

TEST_F(ListSongControllerTest, NewestSongsComeInBlocksOfOneModNewestBlockFirst) {
  UseCatalogue(
      {BrowseSong("a1", "a", "A1", "Mira", "2026-01-01"), BrowseSong("b1", "b", "B1", "Orin", "2026-03-01"),
       BrowseSong("a2", "a", "A2", "Mira", "2026-05-01"), BrowseSong("c1", "c", "C1", "Vex", "2026-03-01"),
       BrowseSong("b2", "b", "B2", "Orin", "not a date"), BrowseSong("c2", "c", "C2", "Vex", "")});
  list_->loadListSong(SongListKind::NEWS_SONGS, "", 0);
  // Mod a holds the newest song; b and c share their newest date, b first in the date-sorted order;
  // each block in catalogue order; an unreadable date counts as the oldest.
  EXPECT_EQ(RowIds(), (IdList{"a1", "a2", "b1", "b2", "c1", "c2"}));
  EXPECT_EQ(list_->currentTab, SongListKind::NEWS_SONGS);

  GameConfig::NUM_SONGS_NEW_IN_LIST = 2;  // the fixture puts it back
  list_->loadListSong(SongListKind::NEWS_SONGS, "", 0);
  EXPECT_EQ(RowIds(), (IdList{"a2", "b1"}));
}

TEST_F(ListSongControllerTest, RandomSongStartsAPlayableRowOrBuysTheFirstAffordableOne) {
  // No cell template: the start is refused after the choice, which is what is looked at here.
  for (const SongPtr& song : level_->listSong) song->NumCoinUnlockRuntime(50);
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 1;  // the fixture puts it back
  PlayerDataStore::SetCoins(60);
  list_->loadListSong(SongListKind::MOD_SONGS, "mira", 0);
  list_->OnClickPlayRandomSong();
  // Nothing playable: the first affordable row is bought, once.
  EXPECT_TRUE(PlayerDataStore::IsSongIdUnlocked(GameMode::FreePlay, "m1"));
  EXPECT_FALSE(PlayerDataStore::IsSongIdUnlocked(GameMode::FreePlay, "m2"));
  EXPECT_EQ(PlayerDataStore::GetCoins(), 10);
  // Now m1 is playable and is the only candidate; nothing more is bought.
  list_->OnClickPlayRandomSong();
  EXPECT_EQ(PlayerDataStore::GetCoins(), 10);
}

TEST_F(ListSongControllerTest, RandomSongNeverBuysOrPicksTheNoticeRow) {
  GameConfig::CAN_UNLOCK_SONG_WHEN_PLAY_STORY_MODE = 1;  // the fixture puts it back
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 1;             // the fixture puts it back
  for (const SongPtr& song : level_->listSong) song->NumCoinUnlockRuntime(500);
  PlayerDataStore::SetCoins(0);
  list_->gameMode = GameMode::PracticeFreePlay;
  list_->PrepareListSong();
  list_->loadListSong(SongListKind::ALL_SONGS, "", 0);
  ASSERT_NE(list_->noticeRowIndex, ListSongController::kNoNoticeRow);
  for (int i = 0; i < 20; ++i) list_->OnClickPlayRandomSong();
  // The notice row costs 0 coins: had it been a purchase candidate, it would have been "bought".
  EXPECT_FALSE(
      PlayerDataStore::IsSongIdUnlocked(GameMode::PracticeFreePlay, ListSongController::kNoticeSongId));
  EXPECT_EQ(PlayerDataStore::GetCoins(), 0);
}

TEST_F(ListSongControllerTest, CatalogueQueries) {
  EXPECT_EQ(list_->getNextSong("m1")->id, "o1");
  EXPECT_EQ(list_->getNextSong("lumi_1"), nullptr);
  EXPECT_EQ(list_->getPreviousSong("m1"), nullptr);
  EXPECT_EQ(list_->getPreviousSong("o1")->id, "m1");
  EXPECT_EQ(list_->getNextSong("absent"), nullptr);
  engine::PlayerPrefs::SetInt("high_score_star_o1", 2);
  EXPECT_EQ(list_->getStarOfNextSong("m1"), 2);
  EXPECT_EQ(list_->getStarOfLastSong("m2"), 2);
  EXPECT_EQ(ListSongController::GetSongIndex("m2"), 2);
  EXPECT_EQ(ListSongController::GetSongIndex("absent"), -1);
  EXPECT_EQ(list_->getFirstSongLock(), 0) << "every song unlocked";
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 1;  // the fixture puts it back
  EXPECT_EQ(list_->getFirstSongLock(), 0) << "the first song locked";
  PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, "m1", 1);
  PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, "o1", 1);
  EXPECT_EQ(list_->getFirstSongLock(), 1);
}

TEST_F(ListSongControllerTest, UnlockAllWritesTheFreePlayKeysWhateverTheMode) {
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 1;  // the fixture puts it back
  list_->gameMode = GameMode::TwoMarlix;
  list_->unlockAllSong();
  EXPECT_TRUE(PlayerDataStore::IsSongIdUnlocked(GameMode::FreePlay, "lumi_1"));
  EXPECT_FALSE(PlayerDataStore::IsSongIdUnlocked(GameMode::TwoMarlix, "lumi_1"));
  EXPECT_EQ(list_->currentTab, SongListKind::ALL_SONGS);
}

}  // namespace
}  // namespace tapline

/*
 * Drives the level controller through whole plays: a catalogue is prepared into lists, a song is
 * started or continued in a mode, scores are added, and the next song is asked for. Lists, weeks
 * and the selection are held by the controller, while scores, unlocked weeks and the last level go
 * to the player preferences, where the tests read them back by key. Preparation reads the game
 * configuration, so a test sets that before it builds the controller. Songs are shared records, so
 * a change made through one list shows in the others, except for the copies made for events.
 */
#include "game/catalogue/level_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/scenes/level_controller_hooks.h"
#include "game/storage/player_data_store.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using Mode = GameMode;

// Builds on the catalogue fixture, which supplies songs, controllers and access to the stored
// values. Indices into the standard catalogue recur in the tests: 0 w1a, 1 w1b, 2 w2a, 3 w2b, 4
// w3a, 5 fp.
class LevelControllerTest : public CatalogueTest {
 protected:
  // Wired to the floors above as the game is, so the played song's score reaches ReplaySong.
  LevelControllerTest() { ConnectLevelController(); }

  // Weeks w1 (2 songs), w2 (2 songs), w3 (1 song), and a free-play-only song.
  LevelController* Standard() {
    Song free = FixtureSong("fp", "free");
    free.isFreePlayOnly = true;
    return LevelWith({FixtureSong("w1a", "w1"), FixtureSong("w1b", "w1"), FixtureSong("w2a", "w2"),
                      FixtureSong("w2b", "w2"), FixtureSong("w3a", "w3"), free});
  }

  // Makes `event` the current event the way a player's tap does: listed in the song data and chosen by id.
  static void ChooseEvent(LevelController& level, EventDataMaster& event) {
    // The event must be listed before it is chosen, since the choice is made by id. The list is
    // given the caller's own object, so that object has to stay alive while the event is in use.
    level.songData->eventDataMasters.emplace_back(&event);
    level.eventService.SetCurrentEvent(event.eventId);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(level.eventService.currentEvent(), &event);
  }

  static std::string CurrentId(LevelController& level) {
    // With no current song a comparison fails with a readable text instead of dereferencing null.
    const SongPtr song = level.GetCurrentSong();
    return song ? song->id : "(none)";
  }
};

TEST_F(LevelControllerTest, SceneNamePerModeAndSongGameType) {
  LevelController* level = Standard();
  struct Case {
    Mode mode;
    SongGameType type;
    Mode challengeBase;
    const char* scene;
  };
  // The third column matters to the Challenge rows and is plain FreePlay in all others. Free play
  // shows how the song type picks the scene: the same mode gives Game for a VANTOR song and
  // GameContainer for a WUMBIX one.
  const Case cases[] = {
      {Mode::FreePlay, SongGameType::VANTOR, Mode::FreePlay, "Game"},
      {Mode::FreePlay, SongGameType::WUMBIX, Mode::FreePlay, "GameContainer"},
      {Mode::StoryMode, SongGameType::WUMBIX_BATTLE, Mode::FreePlay, "GameContainer"},
      {Mode::EventMode, SongGameType::WUMBIX_HTML, Mode::FreePlay, "GameMusicLoopHtml"},
      {Mode::PracticeFreePlay, SongGameType::VANTOR, Mode::FreePlay, "Game"},
      {Mode::FreePlayHtml5, SongGameType::WUMBIX_HTML, Mode::FreePlay, "GameMusicLoopHtml"},
      {Mode::RiduzIvuFreePlay, SongGameType::WUMBIX, Mode::FreePlay, "RiduzIvuGame"},
      {Mode::FreePlayShottingGame, SongGameType::VANTOR, Mode::FreePlay, "ShottingGame"},
      {Mode::CharacterTest, SongGameType::VANTOR, Mode::FreePlay, "GameCharTestSimulator"},
      {Mode::CharacterTestV2, SongGameType::VANTOR, Mode::FreePlay, "GameCharTestSimulatorV2"},
      {Mode::FreePlayNoteUp, SongGameType::WUMBIX, Mode::FreePlay, "GameDownToUp"},
      {Mode::StoryModeNoteUp, SongGameType::VANTOR, Mode::FreePlay, "GameDownToUp"},
      {Mode::TwoMarlix, SongGameType::VANTOR, Mode::FreePlay, "GameTwoMarlix"},
      {Mode::FreePlayLandscape, SongGameType::WUMBIX, Mode::FreePlay, "GameContainerLandscape"},
      {Mode::FreePlayLandscape, SongGameType::VANTOR, Mode::FreePlay, "GameLandscape"},
      {Mode::FreePlayNoteUpLandscape, SongGameType::WUMBIX, Mode::FreePlay, "GameDownToUpLandscape"},
      {Mode::Food, SongGameType::VANTOR, Mode::FreePlay, "GameFood"},
      {Mode::Challenge, SongGameType::VANTOR, Mode::FreePlay, "GameChallenge"},
      {Mode::Challenge, SongGameType::VANTOR, Mode::StoryMode, "GameChallenge"},
      {Mode::Challenge, SongGameType::VANTOR, Mode::RiduzIvuFreePlay, "GameChallengeRiduzIvu"},
      {Mode::Challenge, SongGameType::VANTOR, Mode::FreePlayShottingGame, "GameChallengeShooting"},
      {Mode::Challenge, SongGameType::VANTOR, Mode::FreePlayNoteUp, "GameChallengeDownToUp"},
      // A base mode without a challenge scene of its own plays the plain challenge scene.
      {Mode::Challenge, SongGameType::VANTOR, Mode::TwoMarlix, "GameChallenge"},
  };
  for (const Case& c : cases) {
    level->gameMode = c.mode;
    level->gameModeChallenge = c.challengeBase;
    // A fresh list of one song per case, so the type written next does not carry over from the
    // case before.
    level->listSong = SongList({FixtureSong("s", "w")});
    level->listSong[0]->gameType = c.type;
    // Despite its name this is an index into listSong, so 0 is the single song just listed.
    level->currentSongId = 0;
    EXPECT_EQ(LevelController::GetSceneGameName(), c.scene)
        << engine::EnumToName(c.mode) << " / " << engine::EnumToName(c.type) << " / "
        << engine::EnumToName(c.challengeBase);
  }
  // Without a current song the song-typed modes play the arrow game scene.
  level->gameMode = Mode::FreePlay;
  // The last pass left one song in the list, so index 5 is past its end.
  level->currentSongId = 5;
  EXPECT_EQ(LevelController::GetSceneGameName(), "Game");
}

TEST_F(LevelControllerTest, DifficultyChartSuffixHellPlaysTheHardChart) {
  // The last entry is a value outside the named difficulties; it gets no suffix, as normal does.
  const std::pair<DifficultMode, const char*> cases[] = {{DifficultMode::easy, "-easy"},
                                                         {DifficultMode::normal, ""},
                                                         {DifficultMode::hard, "-hard"},
                                                         {DifficultMode::hell, "-hard"},
                                                         {static_cast<DifficultMode>(7), ""}};
  LevelController* level = Standard();
  for (const auto& [difficulty, suffix] : cases) {
    EXPECT_EQ(LevelController::GetDifficultyText(difficulty), suffix) << static_cast<int>(difficulty);
    level->gameDifficultMode = difficulty;
    // The asset id is the song id followed by the suffix, so on hell w1a asks for w1a-hard.
    EXPECT_EQ(level->listSong[0]->GetDifficultyAssetId(), std::string("w1a") + suffix);
  }
}

TEST_F(LevelControllerTest, StartGameStoresTheCleanIdAndResetsTheScores) {
  LevelController* level = Standard();
  // The scores start from values other than their reset ones, otherwise the zeros checked below
  // would prove nothing.
  level->currentScore = 50;
  level->weekScore = 40;
  level->weekScoreWeek = 2;
  // The (Clone) ending is cut off before the id is stored or looked up, so both the preference and
  // the selection use w2a.
  level->StartGame(Mode::FreePlay, "w2a(Clone)", false);
  EXPECT_EQ(engine::PlayerPrefs::GetString("last-level-FreePlay"), "w2a");
  EXPECT_EQ(CurrentId(*level), "w2a");
  EXPECT_EQ(level->currentWeek, 1) << "free play follows the song's week";
  EXPECT_EQ(level->currentScore, 0);
  EXPECT_EQ(level->weekScore, 0);
  // -1 means that the week score belongs to no week yet.
  EXPECT_EQ(level->weekScoreWeek, -1);
  EXPECT_EQ(level->GetLastLevel(Mode::FreePlay), "w2a");
  // The last level is kept per mode, so the song stored for free play has no effect on story mode.
  EXPECT_EQ(level->GetLastLevel(Mode::StoryMode), "w1a") << "nothing stored: the first song";
}

TEST_F(LevelControllerTest, ContinueGameSelectsByModeRules) {
  LevelController* level = Standard();
  // Story mode: an empty id is the first song of the current week; free-play-only songs are not listed.
  level->currentWeek = 1;
  // Set beforehand so the check below shows that continuing a game clears it.
  level->isSwapCharacter = true;
  level->ContinueGame(Mode::StoryMode, "", false);
  EXPECT_EQ(CurrentId(*level), "w2a");
  EXPECT_FALSE(level->isSwapCharacter);
  // GetSong searches the list of the current mode. The song is still in the catalogue but not in
  // the story list.
  EXPECT_EQ(level->GetSong("fp"), nullptr);

  // An unknown id selects the first song.
  level->ContinueGame(Mode::StoryMode, "nope", false);
  // The selection was on w2a, so index 0 shows that it really moved.
  EXPECT_EQ(level->currentSongId, 0);

  // A level change inside the game keeps the index once.
  LevelController::ChangeLevel(3);
  // The level change asked for index 3, which is w2b. The flag is used up by this call, so a later
  // continue goes by its id again. The last argument marks the week as tried, which IsTryWeek
  // reports.
  level->ContinueGame(Mode::StoryMode, "w2b", true);
  EXPECT_EQ(CurrentId(*level), "w2b");
  EXPECT_TRUE(level->IsTryWeek());
  EXPECT_FALSE(level->isLevelChanged);
}

TEST_F(LevelControllerTest, LookupsByIndexWrapAndBySubstring) {
  LevelController* level = Standard();
  const int count = static_cast<int>(level->listSong.size());
  // Lookups by index wrap at both ends: the count itself leads back to the first song and -1 to
  // the last.
  EXPECT_EQ(level->GetSongByIndex(count)->id, "w1a");
  EXPECT_EQ(level->GetSongByIndex(-1)->id, level->listSong.back()->id);
  // Part of an id is enough here, and 2b occurs only in w2b at index 3. No match gives -1, which a
  // caller must not use as an index.
  EXPECT_EQ(level->GetCurrentSongIndex("2b"), 3);
  EXPECT_EQ(level->GetCurrentSongIndex("zz"), -1);
  LevelController::NextLevel();
  level->currentSongId = count;
  // Unlike GetSongByIndex, the current song does not wrap.
  EXPECT_EQ(level->GetCurrentSong(), nullptr)
      << "an index past the end is no song, never a read past the list";
  // With an empty list there is nothing to wrap around to, so the lookup must give null.
  level->listSong.clear();
  EXPECT_EQ(level->GetSongByIndex(3), nullptr);
}

// A random song is one to play a chart over: a loop-mixing song of the list is never drawn.
TEST_F(LevelControllerTest, ARandomSongIsNeverALoopSong) {
  LevelController* level = Standard();
  for (const SongPtr& song : level->listSong) song->gameType = SongGameType::VANTOR;
  // One loop song among six. If it could be drawn with equal chance, 200 draws would almost
  // certainly hit it.
  level->listSong[2]->gameType = SongGameType::WUMBIX;
  const int before = level->currentSongId;
  for (int draw = 0; draw < 200; ++draw) {
    const SongPtr song = level->SetRandomSong();
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->gameType, SongGameType::VANTOR) << song->id;
  }
  EXPECT_EQ(level->currentSongId, before) << "the selection does not move";
  // The records are changed in place, leaving no song that may be drawn. The answer is then null,
  // so callers have to check for it.
  for (const SongPtr& song : level->listSong) song->gameType = SongGameType::WUMBIX;
  EXPECT_EQ(level->SetRandomSong(), nullptr) << "no song with a chart";
}

TEST_F(LevelControllerTest, StoryWeekScoresAndNextSongAcrossTheWeekEnd) {
  LevelController* level = Standard();
  // The finished play's data lives in this shared object. ReplaySong takes the score to subtract
  // from it.
  DataTransaction* played = DataTransaction::Instance();
  ASSERT_NE(played, nullptr);
  level->StartGame(Mode::StoryMode, "w1a", false);
  level->AddScore(100, false);
  // NextSong does more than answer: it moves the selection, so the 200 points that follow are
  // booked to w1b.
  EXPECT_EQ(level->NextSong()->id, "w1b");
  level->AddScore(200, false);
  // The mode and week keys hold the running sum of 100 + 200, while a song's key holds just that
  // song's own 200.
  EXPECT_EQ(StoredInt("high_score_StoryMode_mode-story"), 300);
  EXPECT_EQ(StoredInt("high_score_StoryMode_week-w1"), 300);
  EXPECT_EQ(StoredInt("high_score_FreePlay_w1b"), 200) << "song scores of story play count for free play";
  // -12345 is what StoredInt answers for a key that holds nothing. Story play writes song scores
  // under the free play key, so this one stays unused.
  EXPECT_EQ(StoredInt("high_score_StoryMode_w1b"), -12345);

  // Replaying takes the replayed song's score back out of the running scores.
  played->songScore = 200;
  // The running scores stood at 300. Taking off the replayed 200 leaves 100 in both, so the second
  // attempt is not counted on top of the first.
  EXPECT_EQ(level->ReplaySong()->id, "w1b");
  EXPECT_EQ(level->currentScore, 100);
  EXPECT_EQ(level->weekScore, 100);

  // The week's last song: the next week is unlocked and the selection moves onto its first song.
  const SongPtr next = level->NextSong();
  // An ASSERT, because the id is read through the handle on the next line.
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->id, "w2a");
  EXPECT_EQ(level->currentWeek, 1);
  EXPECT_EQ(StoredInt("WeekUnlock-w2-StoryMode"), 1);
  // Only the week that directly follows is opened.
  EXPECT_EQ(StoredInt("WeekUnlock-w3-StoryMode"), -12345);
}

TEST_F(LevelControllerTest, NextSongBranches) {
  LevelController* level = Standard();
  // Free play on the last song gives that song again.
  level->StartGame(Mode::FreePlay, "fp", false);
  // fp is the last song of the list, so there is nothing after it to move on to.
  EXPECT_EQ(level->NextSong()->id, "fp");

  // A tried story week ends with its last song and unlocks nothing.
  level->currentWeek = 1;
  // The last argument makes this a tried week. Without it, finishing w2b would open w3.
  level->StartGame(Mode::StoryMode, "w2b", true);
  EXPECT_EQ(level->NextSong(), nullptr);
  EXPECT_EQ(StoredInt("WeekUnlock-w3-StoryMode"), -12345);

  // The event mode ends at the end of its week and advances the stored week of the event.
  EventDataMaster event;
  event.eventId = "ev";
  // The event has two weeks of its own: w2 with two songs and w3 with one, which makes the three
  // songs expected in the list.
  event.eventWeeksData = {{"w2"}, {"w3"}};
  ChooseEvent(*level, event);
  level->gameMode = Mode::StoryMode;
  level->EnterEventMode();
  ASSERT_EQ(level->listSong.size(), 3u);
  // Index 2 is the copy of w3a. Its week is 1 in the event, though it is 2 in the catalogue, so
  // the copy must not write back to the shared record.
  EXPECT_EQ(level->listSong[2]->week, 1) << "event copies carry the event week's position";
  level->ContinueGame(Mode::EventMode, "w2b", false);
  EXPECT_EQ(CurrentId(*level), "w2b");
  // w2b ends the event's first week. The player gets no next song, but the current week has
  // already moved to 1 and the same number is stored.
  EXPECT_EQ(level->NextSong(), nullptr);
  EXPECT_EQ(level->currentWeek, 1);
  // The key is the event id directly followed by the rest, so ev and current-week-unlock run
  // together.
  EXPECT_EQ(StoredInt("evcurrent-week-unlock"), 1);
  // Leaving the event clears its id, which would otherwise stay part of every score key.
  level->QuitEventMode();
  EXPECT_EQ(level->eventId, "");
}

TEST_F(LevelControllerTest, AddScoreKeysAndWhatStoresNothing) {
  LevelController* level = Standard();
  level->StartGame(Mode::FreePlay, "w2a", false);

  // With bot play on, AddScore must change nothing at all, not even the running score.
  level->isBotPlay = true;
  level->AddScore(999, false);
  EXPECT_EQ(level->currentScore, 0);
  level->isBotPlay = false;

  // The second argument marks a custom play.
  level->AddScore(70, true);
  EXPECT_EQ(level->currentScore, 70) << "a custom play counts in the running scores";
  EXPECT_EQ(level->weekScore, 70);
  EXPECT_EQ(StoredInt("high_score_FreePlay_w2a"), -12345) << "and stores nothing";

  level->AddScore(30, false);
  // The custom 70 was never stored itself but is part of the running sum, so the mode and week
  // keys get 70 + 30 = 100. The song key gets only the 30 of this play.
  EXPECT_EQ(StoredInt("high_score_FreePlay_mode-story"), 100);
  EXPECT_EQ(StoredInt("high_score_FreePlay_week-w2"), 100);
  EXPECT_EQ(StoredInt("high_score_FreePlay_w2a"), 30);

  // A song of another week starts the week score afresh.
  level->ContinueGame(Mode::FreePlay, "w3a", false);
  level->AddScore(5, false);
  // The week score restarts at 5 because w3a is in another week than w2a, while the running score
  // goes on to 105.
  EXPECT_EQ(level->weekScore, 5);
  EXPECT_EQ(level->weekScoreWeek, 2);

  // The event id joins the keys without a separator.
  level->eventId = "ev";
  level->AddScore(500, false);
  // 105 from before plus 500 gives 605. The song key below holds the 500 alone.
  EXPECT_EQ(StoredInt("high_score_FreePlay_evmode-story"), 605);
  EXPECT_EQ(StoredInt("high_score_FreePlay_evw3a"), 500);

  // The mode is set directly, without a new start, so the scores are not reset and an unchanged
  // 605 shows that nothing was added.
  level->gameMode = Mode::PracticeFreePlay;
  level->AddScore(1000, false);
  EXPECT_EQ(level->currentScore, 605) << "practice records nothing";
}

TEST_F(LevelControllerTest, PreparedListOrderPricesAndWeeks) {
  // The part of a song id before the underscore names its mod. Listed mods come first in this
  // order, and the others follow in the order in which they first appear.
  GameConfig::LIST_MOD_ID_SORTED = "b,a";
  GameConfig::IS_COIN_SYSTEM_ENABLED = 1;
  GameConfig::NUM_SONG_BEFORE_SONG_MUST_UNLOCK_BY_COIN = 3;
  GameConfig::NUM_COIN_UNLOCK_EACH_SONG = 100;
  GameConfig::NUM_COIN_INCREASE_FOR_EACH_SONG_NEED_UNLOCK = 30;
  GameConfig::MAX_COIN_NEED_TO_UNLOCK_SONG = 150;
  std::vector<Song> songs;
  for (const char* id : {"a_1", "x_1", "b_1", "a_2", "b_2", "x_2", "x_3", "a_3", "y_1", "y_2"})
    songs.push_back(FixtureSong(id, std::string(id).substr(0, 1)));
  // Order, weeks and prices are worked out while the list is prepared, so the configuration above
  // has to be complete by now.
  LevelController* level = LevelWith(songs);

  std::vector<std::string> order;
  std::vector<int> weeks, prices;
  for (const SongPtr& record : level->listSongAll) {
    const Song& song = *record;
    order.push_back(song.id);
    weeks.push_back(song.week);
    // Songs that are not sold for coins are noted as 0, which keeps the positions of the sold ones
    // visible. Their own price need not be 0, as the ads song below shows.
    prices.push_back(song.unlockType == SongUnlockType::BY_COIN ? song.GetUnlockCoinPrice() : 0);
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"b_1", "b_2", "a_1", "a_2", "a_3", "x_1", "x_2", "x_3", "y_1", "y_2"}));
  // Weeks are numbered after sorting, so b, which came third in the input, is week 0 here.
  EXPECT_EQ(weeks, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3}));
  // Every third position from 3 is sold for coins: 100, then 130, then 160 cut to the cap of 150.
  EXPECT_EQ(prices, (std::vector<int>{0, 0, 0, 100, 0, 0, 130, 0, 0, 150}));
  EXPECT_EQ(level->listSongAll[1]->unlockType, SongUnlockType::BY_ADS);
  EXPECT_EQ(level->listSongAll[1]->GetUnlockCoinPrice(), 100) << "ads songs carry the configured price";
}

// Week scores once stored by week number move to the week id, once; without weeks the move waits and says so.
TEST_F(LevelControllerTest, HighScoresMoveFromWeekNumbersToWeekIdsOnce) {
  // The old form of the key, with the week's number in it.
  engine::PlayerPrefs::SetInt("high_score_StoryMode_week-1", 500);
  {
    // An empty catalogue is put where the cached one is looked for, so the first controller starts
    // without any weeks.
    const std::string cached = SongData::AbsoluteCachedSongDataAssetPath();
    ASSERT_TRUE(engine::Files::CreateDirectories(std::filesystem::path(cached).parent_path(),
                                                 engine::DataFolder::Path()));
    ASSERT_TRUE(engine::Files::WriteAllBytes(cached, CatalogueBundle(CatalogueJson({}).dump()),
                                             engine::DataFolder::Path()));
    // Capturing begins before the controller is built, because the warning is logged during its
    // start.
    engine::LogCapture log;
    LevelController* empty = MakeLevelController();
    EXPECT_TRUE(empty->weeksInfo.empty());
    EXPECT_TRUE(log.Contains("High scores not converted yet", engine::LogLevel::kWarning));
    // The conversion must not be marked as done here, or the old scores would never be moved once
    // the weeks are known.
    EXPECT_FALSE(PlayerDataStore::IsHighScoreConverted());
    // The first controller is removed at once and the cached catalogue deleted, so that the next
    // one starts alone and falls back to the built-in catalogue.
    engine::DestroyImmediate(empty->GetGameObject());
    ASSERT_TRUE(engine::Files::Delete(cached, engine::DataFolder::Path()));
  }
  MakeLevelController();  // the built-in catalogue, whose week 1 is "week1"
  EXPECT_TRUE(PlayerDataStore::IsHighScoreConverted());
  // The 500 stored under week-1 is now found under the id of that week.
  EXPECT_EQ(StoredInt("high_score_StoryMode_week-week1"), 500);
}

// The catalogue and every list hold one record per song, so what the preparation works out (prices, unlock
// types, week numbers) and any later write are seen through each of them.
TEST_F(LevelControllerTest, EveryListSharesTheCataloguesRecords) {
  // With a step of 2 the first song sold for coins is at index 2, which is w2a, for the starting
  // price of 70.
  GameConfig::IS_COIN_SYSTEM_ENABLED = 1;
  GameConfig::NUM_SONG_BEFORE_SONG_MUST_UNLOCK_BY_COIN = 2;
  GameConfig::NUM_COIN_UNLOCK_EACH_SONG = 70;
  LevelController* level = Standard();
  const SongData& catalogue = *catalogue_;
  ASSERT_EQ(catalogue.listSong.size(), 6u);
  EXPECT_EQ(catalogue.listSong[2]->unlockType, SongUnlockType::BY_COIN) << "the price reaches the catalogue";
  EXPECT_EQ(catalogue.listSong[2]->GetUnlockCoinPrice(), 70);
  EXPECT_EQ(catalogue.listSong[1]->unlockType, SongUnlockType::BY_ADS);
  EXPECT_EQ(catalogue.listSong[4]->week, 2) << "so does the week number";

  const std::vector<SongPtr> offline = catalogue.listSongOffline();
  // Week 1 is w2, so its first song is w2a again.
  const std::vector<SongPtr> week = level->GetWeekSong(1);
  struct View {
    const char* name;
    SongPtr record;
  };
  // Six ways to reach the same song. The handles are taken before the rename, so a lookup that
  // handed out a copy would still show the old name.
  const View views[] = {{"listSongAll", level->listSongAll[2]}, {"listSong", level->listSong[2]},
                        {"listSongOffline", offline[2]},        {"GetWeekSong", week.front()},
                        {"GetSong", level->GetSong("w2a")},     {"GetSongByIndex", level->GetSongByIndex(2)}};
  level->listSong[2]->songName = "Renamed";
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    ASSERT_NE(view.record, nullptr);
    // Compares addresses, since equal contents alone would not prove that the record is shared.
    EXPECT_EQ(view.record.get(), catalogue.listSong[2].get());
    EXPECT_EQ(view.record->songName, "Renamed");
    EXPECT_EQ(view.record->week, 1);
  }
}

TEST_F(LevelControllerTest, AHandedOutSongOutlivesEveryRebuild) {
  LevelController* level = Standard();
  level->StartGame(Mode::FreePlay, "w2a", false);
  // The handle shares ownership of the record, which is what the rest of the test relies on.
  const SongPtr chosen = level->GetCurrentSong();

  // The list is rebuilt twice, once for the new mode and once on request.
  level->SetGameMode(Mode::StoryMode);
  level->PrepareListSong();
  EXPECT_EQ(level->GetSong("w2a"), chosen) << "a rebuild lists the same record again";

  EventDataMaster event;
  event.eventId = "ev";
  event.eventWeeksData = {{"w2"}};
  ChooseEvent(*level, event);
  level->EnterEventMode();
  // The event has w2 only, so index 0 is its copy of w2a. It has the same id as the chosen song
  // but is a different object.
  const SongPtr eventCopy = level->GetSongByIndex(0);
  ASSERT_NE(eventCopy, chosen) << "the event list holds copies";
  level->QuitEventMode();
  EXPECT_EQ(eventCopy->id, "w2a") << "the copy lives on after its list is gone";

  // A new catalogue replaces the lists and the old catalogue; the handles keep their records.
  auto replacement = std::make_unique<SongData>();
  replacement->listSong = SongList({FixtureSong("n1", "n")});
  // The controller is moved to the new catalogue before the old one is destroyed below, so at no
  // point does it refer to a catalogue that is gone.
  level->PrepareListSong(engine::Ref<SongData>(replacement.get()));
  catalogue_.reset();
  EXPECT_EQ(chosen->id, "w2a");
  // The song keeps the week number worked out for the old catalogue; the new one does not renumber
  // it.
  EXPECT_EQ(chosen->week, 1);
}

TEST_F(LevelControllerTest, ModeListsFilterBySongFlagsAndVersion) {
  Song noNoteUp = FixtureSong("nn", "w1");
  noNoteUp.hasNoteUpMode = false;
  Song hidden = FixtureSong("hidden", "w1");
  hidden.isShow = false;
  Song future = FixtureSong("future", "w1");
  // One above the running version, the smallest value that must hide the song.
  future.minEngineVersion = GameConfig::GAME_VERSION_INT() + 1;
  Song free = FixtureSong("fp", "w2");
  free.isFreePlayOnly = true;
  LevelController* level = LevelWith({FixtureSong("s", "w1"), noNoteUp, hidden, future, free});
  // Setting the mode rebuilds listSong, so the ids are collected only after that. Hidden and
  // future songs must be missing in every mode.
  auto ids = [&](Mode mode) {
    level->SetGameMode(mode);
    std::vector<std::string> listed;
    for (const SongPtr& song : level->listSong) listed.push_back(song->id);
    return listed;
  };
  EXPECT_EQ(ids(Mode::FreePlay), (std::vector<std::string>{"s", "nn", "fp"}));
  EXPECT_EQ(ids(Mode::StoryMode), (std::vector<std::string>{"s", "nn"}));
  // Besides nn, which lacks this mode, fp is missing too: a song for free play only is not listed
  // in this variant of free play.
  EXPECT_EQ(ids(Mode::FreePlayNoteUp), (std::vector<std::string>{"s"}));
}

TEST_F(LevelControllerTest, WebMiniGameListBecomesSongsOfTheWebGameType) {
  LevelController* level = Standard();
  level->MakeListSongHtml5FromText(
      R"([{"isStreamming": true, "fileUrl": "https://games.tapline.example/a.zip", "bannerUrl": "https://img/a.png",
           "bannerText": "Game A", "bannerId": "game_a", "createdDate": "2026-01-01"},
          {"bannerId": "game_b"}])");
  // The second entry has nothing but an id and still becomes a song.
  ASSERT_EQ(level->listSongsHtml5.size(), 2u);
  const Song& game = *level->listSongsHtml5[0];
  // bannerId serves as both song id and week id, so each game is a week of its own.
  EXPECT_EQ(game.id, "game_a");
  EXPECT_EQ(game.weekId, "game_a");
  EXPECT_EQ(game.singer, "Game A");
  EXPECT_EQ(game.gameType, SongGameType::WUMBIX_HTML);
  // A web game has a single address, which is given for the hard difficulty as well.
  EXPECT_EQ(game.songUrlCollection().GetAssetUrl(DifficultMode::hard), "https://games.tapline.example/a.zip");
  EXPECT_TRUE(game.isIncludeInBuild);
  level->SetGameMode(Mode::FreePlayHtml5);
  EXPECT_EQ(level->listSong.size(), 2u);

  // The list still holds two games when the first bad text comes in. Any error empties it
  // entirely: text that is not JSON, an object where an array is expected, or one entry with a
  // value of the wrong type.
  for (const char* bad : {"not json", R"({"bannerId": "x"})", R"([{"isStreamming": "maybe"}])"}) {
    level->MakeListSongHtml5FromText(bad);
    EXPECT_TRUE(level->listSongsHtml5.empty()) << bad;
  }
}

// A served game named by a path is a file of the list's own server, which the desktop may then open; a
// package game's path and any full address stay as listed.
TEST_F(LevelControllerTest, AServedWebGameNamedByAPathLivesOnTheListsServer) {
  // Set before the list is read, because paths are completed with the scheme, host and port of
  // this address. The override lasts for the whole test.
  ConfigOverride<std::string> list(GameConfig::HTML5_GAME_URL, "https://localhost:4431/files/web_games.json");
  LevelController* level = Standard();
  level->MakeListSongHtml5FromText(
      R"([{"isStreamming": false, "fileUrl": "/files/tide.html", "bannerUrl": "/files/tide.png", "bannerId": "tide"},
          {"isStreamming": false, "fileUrl": "https://games.tapline.example/b.html", "bannerId": "b"},
          {"isStreamming": true, "fileUrl": "WebGames/c.html", "bannerUrl": "Sprites/c.png", "bannerId": "c"},
          {"isStreamming": false, "fileUrl": "//elsewhere.example/d.html", "bannerId": "d"}])");
  ASSERT_EQ(level->listSongsHtml5.size(), 4u);
  // Asks for the address under one difficulty, which is enough as a game has only one.
  const auto address = [&](size_t i) {
    return level->listSongsHtml5[i]->songUrlCollection().GetAssetUrl(DifficultMode::normal);
  };
  EXPECT_EQ(address(0), "https://localhost:4431/files/tide.html");
  EXPECT_EQ(level->listSongsHtml5[0]->backgroundAssetUrl, "https://localhost:4431/files/tide.png");
  EXPECT_EQ(address(1), "https://games.tapline.example/b.html");
  // This game comes with the package, so its relative path is kept and is not turned into a server
  // address.
  EXPECT_EQ(address(2), "WebGames/c.html");
  EXPECT_EQ(level->listSongsHtml5[2]->backgroundAssetUrl, "Sprites/c.png");
  // Two leading slashes name a host, not a path on the list's server, so the address must not be
  // joined to localhost.
  EXPECT_EQ(address(3), "//elsewhere.example/d.html");
  // Reading the list is what makes its server known to the opener. The match includes the port, so
  // 4432 on the same host is refused.
  EXPECT_TRUE(engine::Services::Urls().Check("https://localhost:4431/files/tide.html"));
  EXPECT_FALSE(engine::Services::Urls().Check("https://localhost:4432/files/tide.html")) << "another port";
}

TEST_F(LevelControllerTest, AStageReordersAWeekOrTheWholeList) {
  LevelController* level = Standard();
  // The text is a week id, a colon and the song ids for that week. The two songs of w2 are
  // replaced by w3a and w1a, and the unknown id is skipped. Both songs also stay in their own
  // weeks, so they appear twice in the list.
  level->ChangeListSongWeek("w2:w3a,missing,w1a");
  std::vector<std::string> ids;
  for (const SongPtr& song : level->listSong) ids.push_back(song->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"w1a", "w1b", "w3a", "w1a", "w3a", "fp"}));
  // The word all replaces the whole list instead of one week, and again the unknown id is left
  // out.
  level->ChangeListSongWeek("all:fp,nope,w2b");
  ASSERT_EQ(level->listSong.size(), 2u);
  EXPECT_EQ(level->listSong[0]->id, "fp");
  EXPECT_EQ(level->listSong[1]->week, 1) << "the records keep their week numbers";
  // Text without a colon is ignored and the two songs from before remain.
  level->ChangeListSongWeek("no colon here");
  EXPECT_EQ(level->listSong.size(), 2u);
}

TEST_F(LevelControllerTest, RecommendationsPutTheNextSongFirstAndFillToTen) {
  std::vector<Song> songs;
  for (int i = 0; i < 14; ++i)
    songs.push_back(FixtureSong("s" + std::to_string(i), "w" + std::to_string(i / 2)));
  // Two songs share each week, so s4 and s5 are both in w2. With s4 excluded, 13 songs are left to
  // fill the ten places.
  LevelController* level = LevelWith(songs);
  level->StartGame(Mode::FreePlay, "s4", false);
  // The newest and the hot songs include the one just played; the picks are random, so many draws.
  for (uint32_t seed = 0; seed < 40; ++seed) {
    // A fixed seed per pass makes a failure repeatable, and the messages name the seed.
    engine::Random::InitState(seed);
    const std::vector<SongPtr> recommended = level->GetListSongRecommend(*level->GetCurrentSong());
    ASSERT_GE(recommended.size(), 10u);
    EXPECT_EQ(recommended[0]->id, "s5") << "the next song leads";
    std::set<std::string> ids;
    for (const SongPtr& song : recommended) {
      EXPECT_NE(song->id, "s4") << "not the song just played, seed " << seed;
      // insert reports false for an id already in the set, which catches a song that was picked by
      // more than one rule.
      EXPECT_TRUE(ids.insert(song->id).second) << song->id << " twice, seed " << seed;
    }
  }
}

// Adds nothing to the fixture; it gives the week tests a suite name of their own.
class WeekProgressionTest : public LevelControllerTest {};

TEST_F(WeekProgressionTest, ClearingAWeekUnlocksTheNextMovesTheSelectionAndPaysTheBonus) {
  GameConfig::IS_COIN_SYSTEM_ENABLED = 1;
  GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HARD = 10;
  std::vector<Song> songs = {FixtureSong("w1a", "w1"), FixtureSong("w1b", "w1"), FixtureSong("w2a", "w2")};
  // w1a has no bonus of its own and takes the configured 10, and w1b brings 4, hence the 14 for
  // the week.
  songs[1].numCoinBonusHard = 4;
  LevelController* level = LevelWith(songs);
  level->gameDifficultMode = DifficultMode::hard;
  level->StartGame(Mode::StoryMode, "w1b", false);
  // The start was on w1b, the last song of w1, so the week counts as cleared.
  ASSERT_TRUE(level->IsClearWeek());
  EXPECT_EQ(level->GetCoinBonusWhenClearWeek(), 14) << "the song's own bonus, the configured one where unset";
  // Read before the week is cleared, so the check does not depend on how many coins the player
  // starts with.
  const int coins = PlayerDataStore::GetCoins();
  level->ClearWeek();
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 14);
  EXPECT_EQ(level->weekScoreWeek, -1);

  // ClearWeek pays the bonus but opens nothing. It is NextSong that unlocks the following week and
  // moves the selection there.
  EXPECT_FALSE(level->IsWeekUnlocked(Mode::StoryMode, 1));
  EXPECT_EQ(level->NextSong()->id, "w2a");
  EXPECT_TRUE(level->IsWeekUnlocked(Mode::StoryMode, 1));
  EXPECT_EQ(level->GetMaxWeekUnlocked(Mode::StoryMode), 1);

  // The setting is read at each call, so switching coins off takes effect on a controller that
  // already exists.
  GameConfig::IS_COIN_SYSTEM_ENABLED = 0;
  EXPECT_EQ(level->GetCoinBonusWhenClearWeek(), 0);
}

TEST_F(WeekProgressionTest, AuthoredRelationsAreSortedAndUnknownWeeksSkipped) {
  catalogue_ = std::make_unique<SongData>();
  catalogue_->listSong =
      SongList({FixtureSong("w1a", "w1"), FixtureSong("w2a", "w2"), FixtureSong("w3a", "w3")});
  // Both lists name their weeks out of order and include ghost, which no song belongs to.
  catalogue_->weeksRelationships = {{"w1", {"w3", "ghost", "w2"}, {}, {"ghost", "w3", "w2"}}};
  LevelController* level = MakeLevelController();
  level->PrepareListSong(engine::Ref<SongData>(catalogue_.get()));

  // The weeks come back in catalogue order, w2 before w3, without the unknown one.
  EXPECT_EQ(LevelController::GetNextWeeksId(0), (std::vector<std::string>{"w2", "w3"}));
  // With two weeks to choose from, the later one is given. NextSong below therefore moves on to
  // w3a, although w2 is unlocked along with it.
  EXPECT_EQ(LevelController::GetNextWeekIdCanUnlock(0), "w3");
  EXPECT_EQ(LevelController::GetNextWeekId(2), "") << "the last week of the chain has none";

  level->StartGame(Mode::StoryMode, "w1a", false);
  EXPECT_EQ(level->NextSong()->id, "w3a");
  EXPECT_EQ(StoredInt("WeekUnlock-w3-StoryMode"), 1);
  EXPECT_EQ(StoredInt("WeekUnlock-w2-StoryMode"), 1);
  EXPECT_EQ(StoredInt("WeekUnlock-ghost-StoryMode"), -12345) << "a relation that names no week is skipped";
}

TEST_F(WeekProgressionTest, ClearingTheLastWeekUnlocksNothingAndKeepsTheSelection) {
  LevelController* level = LevelWith({FixtureSong("w1a", "w1"), FixtureSong("w2a", "w2")});
  level->StartGame(Mode::StoryMode, "w2a", false);
  // Saved first, so that values still waiting to be written are part of the count.
  engine::PlayerPrefs::Save();
  const size_t keys = store_->Entries().size();
  // Index 1 is the last week and 7 is no week at all. Neither may move the selection or add a key.
  LevelController::CheckAndUnlockNextWeek(1);
  LevelController::CheckAndUnlockNextWeek(7);
  EXPECT_EQ(CurrentId(*level), "w2a");
  engine::PlayerPrefs::Save();
  EXPECT_EQ(store_->Entries().size(), keys);
}

TEST_F(WeekProgressionTest, FirstWeekOfALargeModIsOpenWithoutAFlag) {
  // A mod needs at least two weeks for its first to be open. Mod m has m1 and m2 and meets this,
  // while solo has just one.
  GameConfig::MIN_WEEK_IN_MOD_TO_UNLOCK_FIRST_WEEK = 2;
  std::vector<Song> songs = {FixtureSong("m_1", "m1"), FixtureSong("m_2", "m2"), FixtureSong("solo_1", "s1")};
  LevelController* level = LevelWith(songs);
  EXPECT_TRUE(level->IsWeekUnlocked(Mode::StoryMode, 0));
  // The second week of the mod is closed until its own flag is stored.
  EXPECT_FALSE(level->IsWeekUnlocked(Mode::StoryMode, 1));
  EXPECT_FALSE(level->IsWeekUnlocked(Mode::StoryMode, 2)) << "a mod of one week has no free first week";
  // An index past the last week is answered with false.
  EXPECT_FALSE(level->IsWeekUnlocked(Mode::StoryMode, 9));
}

}  // namespace
}  // namespace tapline::testing

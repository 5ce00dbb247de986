// Values written in one run read back equal in the next, through the real preference file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/storage/challenge_storage.h"
#include "game/storage/game_intro_storage.h"
#include "game/storage/player_data_store.h"
#include "game/storage/player_selection_storage.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using P = PlayerDataStore;

class StorageRestart : public testing::StorageTest {
 protected:
  // A run: the preferences of the folder's file, as a new process opens them.
  void StartRun() {
    auto store = engine::SqlitePreferenceStore::Open(folder_.Path());
    ASSERT_TRUE(store) << store.ErrorMessage();
    PlayerPrefs::Use(std::move(store).Value());
  }
  // The end of a run: the last frame's changes are committed and the file is closed.
  void EndRun() {
    Step();
    PlayerPrefs::Use(nullptr);
  }

  engine::testing::TempFolder folder_;
};

TEST_F(StorageRestart, ProgressSettingsAndSelectionsSurvive) {
  const engine::DateTime login = engine::DateTime::FromParts(2026, 2, 1, 8, 15).Value();
  StartRun();
  P::SetCoins(1234);
  P::SetSongUnlocked(GameMode::TwoMarlix, "s1", 1);
  P::TrySetHighScore(GameMode::StoryMode, "s1", 98765);
  P::TrySetRating("s1", DifficultMode::hard, 4, GameMode::StoryMode);
  P::SetLastLevel(GameMode::FreePlay, "week3-song2");
  P::SetWeekComplete(GameMode::StoryMode, "w1", 1);
  P::SetCharacterUnlocked("SK-", "pal", 1);
  P::SetNoteColor("note_1", engine::Color(0.2f, 0.4f, 0.6f), 0);
  P::SetLastLoginTime(login);
  P::SetRecordedList("plays", {"a", "b"});
  P::SetBoostItemCount(BoostItemType::GhostTap, 3);
  PlayerSelectionStorage selections;
  selections.SetPlayerName("Ann");
  const std::string backupId = selections.BackupDataId();
  ChallengeStorage().SetPassed("ch", "st");
  GameIntroStorage().MarkIntroSeen("intro");
  EndRun();

  StartRun();
  EXPECT_EQ(P::GetCoins(), 1234);
  EXPECT_TRUE(P::IsSongIdUnlocked(GameMode::TwoMarlix, "s1"));
  EXPECT_EQ(P::GetHighScore(GameMode::StoryMode, "s1"), 98765);
  EXPECT_EQ(P::GetRating("s1", DifficultMode::hard, GameMode::StoryMode), 4);
  EXPECT_EQ(P::GetLastLevel(GameMode::FreePlay), "week3-song2");
  EXPECT_TRUE(P::IsWeekComplete(GameMode::StoryMode, "w1"));
  EXPECT_TRUE(P::IsCharacterUnlocked("SK-", "pal"));
  EXPECT_EQ(P::GetNoteColor("note_1", 0), engine::Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(P::GetLastLoginTime(), login);
  EXPECT_EQ(P::GetRecordedList("plays"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(P::GetBoostItemCount(BoostItemType::GhostTap), 3);
  EXPECT_EQ(PlayerSelectionStorage().PlayerName(), "Ann");
  EXPECT_EQ(PlayerSelectionStorage().BackupDataId(), backupId);
  EXPECT_TRUE(ChallengeStorage().IsPassed("ch", "st"));
  EXPECT_TRUE(GameIntroStorage().IsIntroSeen("intro"));
  EndRun();
}

TEST_F(StorageRestart, SavingOperationsReachTheFileBeforeTheFrameEnds) {
  StartRun();
  P::SetSongUnlocked(GameMode::FreePlay, "s", 1);  // saves at once
  P::SetCoins(5);                                  // waits for the frame
  // The process dies here: nothing else is committed. A second connection sees what reached the file.
  auto other = engine::SqlitePreferenceStore::Open(folder_.Path());
  ASSERT_TRUE(other);
  auto entries = other.Value()->LoadAll();
  ASSERT_TRUE(entries);
  EXPECT_TRUE(entries->contains("unlock_song_FreePlay_s"));
  EXPECT_FALSE(entries->contains("PlayerCoin"));
  EndRun();
}

}  // namespace
}  // namespace tapline

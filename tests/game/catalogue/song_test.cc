/*
 * Checks what a Song works out from its fields: file names, values per difficulty, the display
 * name, unlocking, download needs and preview addresses, along with its working copy and its
 * reading from JSON. Many tests change a field and ask the same record again, so their statements
 * build on one another and cannot be reordered freely. Some answers also depend on state outside
 * the record, namely GameConfig and the level controller, which the tests set up themselves.
 */
#include "game/catalogue/song.h"

#include <gtest/gtest.h>

#include "engine/data/record_json.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline::testing {
namespace {

using SongTest = CatalogueTest;

// A fileId takes the place of the id, and a song without vocals has one file for both, so the
// _Inst and _Voices endings go. ModOrWeekId gives the weekId until a modId is set, which then
// wins.
TEST_F(SongTest, FileNamesFollowTheFileIdAndTheVocals) {
  Song song = FixtureSong("week1_dawn", "week1");
  EXPECT_EQ(song.GetInstrumentalFileName(), "week1_dawn_Inst");
  EXPECT_EQ(song.GetVoicesFileName(), "week1_dawn_Voices");
  song.fileId = "dawn";
  song.hasVocal = false;
  EXPECT_EQ(song.GetInstrumentalFileName(), "dawn");
  EXPECT_EQ(song.GetVoicesFileName(), "dawn");
  EXPECT_EQ(song.ModOrWeekId(), "week1");
  song.id = "plain";
  song.weekId = "wk";
  EXPECT_EQ(song.ModOrWeekId(), "wk");
  song.modId = "mod";
  EXPECT_EQ(song.ModOrWeekId(), "mod");
}

TEST_F(SongTest, PerDifficultyValuesFallBackToNormal) {
  Song song;
  song.speedMultipleEasy = 0.5f;
  song.speedMultiple = 1.5f;
  song.speedMultipleHard = 2.5f;
  song.speedMultipleHell = 3.5f;
  song.numCoinBonusHell = 9;
  EXPECT_EQ(song.GetSpeedMultiple(DifficultMode::easy), 0.5f);
  EXPECT_EQ(song.GetSpeedMultiple(DifficultMode::hell), 3.5f);
  // 7 is no named difficulty, so it takes the normal value.
  EXPECT_EQ(song.GetSpeedMultiple(static_cast<DifficultMode>(7)), 1.5f);
  EXPECT_EQ(song.GetCoinBonus(DifficultMode::hell), 9);
  // The hard bonus was not set; -1 is how an unset bonus reads.
  EXPECT_EQ(song.GetCoinBonus(DifficultMode::hard), -1);
}

TEST_F(SongTest, TheWorkingCopyDropsHellSpeedBonusesAndPrices) {
  Song source = FixtureSong("s", "w");
  source.speedMultipleHard = 2;
  source.speedMultipleHell = 3;
  source.numCoinBonusNormal = 4;
  source.numCoinUnlock = 50;
  source.createdDate = "2026-01-02";
  // Index 1 is the fixture's entry for normal, as the look-up through the copy shows.
  source.songUrlCollection().SongUrls()[1].assetUrl = "https://cdn.tapline.example/s";
  const Song copy = Song::Copy(source);
  EXPECT_EQ(copy.id, "s");
  EXPECT_EQ(copy.speedMultipleHard, 2);
  // The hell speed goes back to 1 although the source has 3, while the hard speed of 2 is carried
  // over.
  EXPECT_EQ(copy.speedMultipleHell, 1);
  EXPECT_EQ(copy.numCoinBonusNormal, -1);
  EXPECT_EQ(copy.numCoinUnlock, -1);
  EXPECT_EQ(copy.createdDate, "");
  EXPECT_EQ(copy.songUrlCollection().GetAssetUrl(DifficultMode::normal), "https://cdn.tapline.example/s");
  // Set on the source after the copy was made, yet read back through the copy: a change of address
  // on one shows on the other.
  source.SetSongUrl(DifficultMode::hard, "https://cdn.tapline.example/s-hard",
                    "https://backup.tapline.example/h");
  EXPECT_EQ(&copy.songUrlCollection(), &source.songUrlCollection()) << "the copy shares the addresses";
  EXPECT_EQ(copy.songUrlCollection().GetBackupAssetUrl(DifficultMode::hard),
            "https://backup.tapline.example/h");
}

// The record read here has a single entry, for hard (2). Setting the normal address neither adds
// an entry nor falls back on the hard one, and AllUrls leaves out the empty backup.
TEST_F(SongTest, SettingAnAddressNeedsAnEntryOfTheDifficulty) {
  engine::Result<Song> read =
      engine::FromJson<Song>(R"({"id": "s", "songUrlCollection": {"songUrls": [{"difficultMode": 2}]}})");
  ASSERT_TRUE(read) << read.ErrorMessage();
  Song& song = read.Value();
  song.SetSongUrl(DifficultMode::hard, "https://cdn.tapline.example/h", "");
  song.SetSongUrl(DifficultMode::normal, "https://cdn.tapline.example/n", "https://backup.tapline.example/n");
  EXPECT_EQ(song.songUrlCollection().AllUrls(), std::vector<std::string>{"https://cdn.tapline.example/h"})
      << "without a normal entry nothing is set for normal";
}

TEST_F(SongTest, TheDisplayNameRefreshesFromTheFields) {
  Song song("s", "", "Dawn Run", "Mira", false, false, true, true);
  // The 1 is the week a new song starts with. Empty texts keep their separators, whereas an unset
  // bundle size takes its separator away with it.
  EXPECT_EQ(song.name, "☑1 - Dawn Run - Mira -  -  -  - ");
  song.week = 3;
  song.weekId = "week1";
  song.bundleFileSize = 2.5f;
  // `name` is a stored text, so assigning the fields leaves it as it was until this call builds it
  // again.
  song.RefreshName();
  EXPECT_EQ(song.name, "☑3 - 2.5MB - Dawn Run - Mira - week1 -  -  - ");
}

TEST_F(SongTest, SwappedCharacterUnlocksByConfigurationFlagOrDefaultList) {
  GameConfig::IS_LOCK_SWAP_CHARACTER = 1;
  struct Case {
    const char* id;
    bool stored;
    bool unlocked;
  };
  // The first two ids are open by default. The locked week1_drift row comes before the stored one,
  // so an unlock kept for that id cannot reach it.
  const Case cases[] = {{"tutorial", false, true},
                        {"week1_dawn", false, true},
                        {"week1_drift", false, false},
                        {"week1_drift", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.stored ? " stored" : ""));
    const Song song = FixtureSong(c.id, "w");
    if (c.stored) song.UnlockSwapCharacter();
    EXPECT_EQ(song.IsSwapCharacterUnlocked(), c.unlocked);
  }
  // With the flag off, even an id that is on no list and has no stored unlock is open.
  GameConfig::IS_LOCK_SWAP_CHARACTER = 0;
  EXPECT_TRUE(FixtureSong("anything", "w").IsSwapCharacterUnlocked());
}

TEST_F(SongTest, DownloadNeedsFollowTheCurrentDifficultysEntry) {
  // The questions below take no difficulty, so the answer comes from the controller's current one
  // and the controller must exist first.
  MakeLevelController()->gameDifficultMode = DifficultMode::hard;
  Song song = FixtureSong("s", "w");
  // Index 2 is the hard entry. It gets a backup address and no primary one, which is enough to
  // call for a download link later on.
  song.songUrlCollection().SongUrls()[2].backupAssetUrl = "https://backup.tapline.example/s-hard";
  EXPECT_FALSE(song.NeedToDownloadAsset()) << "a song of the build needs no download";
  EXPECT_FALSE(song.HasCachedAsset());
  song.isIncludeInBuild = false;
  EXPECT_TRUE(song.NeedToDownloadAsset());
  EXPECT_TRUE(song.NeedToAddDownloadLink()) << "the hard entry has no primary address";
  EXPECT_EQ(song.GetCachedAssetPath(DifficultMode::hard), (folder_.Path() / "bundles" / "s-hard").string());
}

TEST_F(SongTest, PreviewAddressesAndNewness) {
  Song song;
  song.musicPreviewAssetUrl = "https://cdn.tapline.example/p.MP3";
  song.musicPreviewAssetBackupUrl = "https://cdn.tapline.example/p.ogg?v=2";
  // The primary is passed over for its upper-case .MP3, and the backup is accepted although a
  // query follows its .ogg.
  EXPECT_EQ(song.MusicPreviewAssetUrl(), song.musicPreviewAssetBackupUrl) << "extensions are case-sensitive";
  song.musicPreviewAssetBackupUrl = "https://cdn.tapline.example/page";
  // Neither address now ends in a sound file's extension, so the answer is empty.
  EXPECT_EQ(song.MusicPreviewAssetUrl(), "");

  // Has to come before MakeLevelController, since the date that decides newness is the
  // controller's.
  EXPECT_FALSE(song.IsNew()) << "no level controller";
  LevelController* level = MakeLevelController();
  level->NewSongCreatedDate = engine::DateTime::Parse("2026-02-01").Value();
  song.createdDate = "2026-02-01";
  // A song made on the very date of NewSongCreatedDate still counts as new.
  EXPECT_TRUE(song.IsNew());
  song.createdDate = "not a date";
  // A date that cannot be parsed makes the song not new and raises no error.
  EXPECT_FALSE(song.IsNew());
}

TEST_F(SongTest, StoredFieldsReadByTheirNamesWithDefaults) {
  // The game type is read from its name and the unlock type from its number, 2 being BY_COIN. Keys
  // left out of the text, such as week and hasVocal, keep the defaults checked below.
  engine::Result<Song> read = engine::FromJson<Song>(R"({"id": "x", "gameType": "VANTOR", "unlockType": 2,
      "songUrlCollection": {"songUrls": [{"difficultMode": 1, "assetUrl": "u"}]}, "gameModesAvailable": [7]})");
  ASSERT_TRUE(read) << read.ErrorMessage();
  const Song& song = read.Value();
  EXPECT_EQ(song.gameType, SongGameType::VANTOR);
  EXPECT_EQ(song.unlockType, SongUnlockType::BY_COIN);
  EXPECT_EQ(song.week, 1);
  EXPECT_TRUE(song.hasVocal);
  EXPECT_EQ(song.maxEngineVersion, 99999);
  // There is no entry for hell, so the normal one answers.
  EXPECT_EQ(song.songUrlCollection().GetAssetUrl(DifficultMode::hell), "u");
  EXPECT_TRUE(song.IsGameModeAvailable(GameMode::FreePlayNoteUp));
  EXPECT_FALSE(song.IsGameModeAvailable(GameMode::FreePlay));
}

}  // namespace
}  // namespace tapline::testing

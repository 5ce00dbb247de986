#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "engine/text/date_time.h"
#include "game/catalogue/song_url.h"
#include "game/core/difficult_mode.h"
#include "game/core/game_mode.h"
#include "game/core/song_unlock_type.h"

namespace tapline {

// The kind of game a song is played in; it chooses the game scene.
enum class SongGameType { VANTOR = 0, WUMBIX = 1, WUMBIX_HTML = 2, WUMBIX_BATTLE = 3 };

// A song of the catalogue, or one of the advertised-song data.
enum class SongType { NORMAL = 0, ADS = 1 };

// The catalogue record of one song. Stored fields are read and written by these exact names. The
// catalogue and every song list hold one shared record per song (`SongPtr`), so what the list
// preparation writes into a record is seen through all of them. `Copy` makes the reduced working copy a
// play uses; it shares the source's address collection.
struct Song {
  // The id of the tutorial song.
  static constexpr std::string_view TutorialId = "tutorial";

  std::string name;
  std::string modId;
  std::string modName;
  std::string songName;
  std::string singer;
  std::string id;
  // Base name of the chart and audio files when it differs from `id`.
  std::string fileId;
  float speedMultipleEasy = 1;
  float speedMultiple = 1;
  float speedMultipleHard = 1;
  float speedMultipleHell = 1;
  // The audio is split into an instrumental and a vocal file.
  bool hasVocal = true;
  // Renumbered by the song-list preparation from the order of the week ids.
  int week = 1;
  std::string weekId;
  engine::Ref<engine::Sprite> myCharacterIcon;
  engine::Ref<engine::Sprite> opCharacterIcon;
  engine::Ref<engine::Sprite> modIcon;
  // The chart's sides are stored swapped.
  bool isDataSwap = false;
  bool isSelectBackground = true;
  // The stage bundle ships with the app; otherwise it is downloaded.
  bool isIncludeInBuild = true;
  bool isFastFollow = false;
  bool isInstallTime = false;
  bool isMappingNote = false;
  bool hasNoteUpMode = true;
  bool isFreePlayOnly = false;
  // The played range of the song in seconds.
  float startTime = 0;
  float endTime = 0;
  bool isConvertData = false;
  // Coin bonus of a win per difficulty; -1 is unset.
  int numCoinBonusEasy = -1;
  int numCoinBonusNormal = -1;
  int numCoinBonusHard = -1;
  int numCoinBonusHell = -1;
  SongUnlockType unlockType = SongUnlockType::BY_ADS;
  // Authored price; -1 is unset.
  int numCoinUnlock = -1;
  SongType songType = SongType::NORMAL;
  std::string songAdsUrl;
  std::string dvIconAssetUrl;
  std::string opIconAssetUrl;
  std::string musicPreviewAssetUrl;
  std::string musicPreviewAssetBackupUrl;
  std::string backgroundAssetUrl;
  std::string StartAnimationPrefabId;
  // Megabytes; shown in the download progress when above 0.
  float bundleFileSize = 0;
  // Date-time text of the song's addition.
  std::string createdDate;
  int specialMaxPPBonus = 0;
  // 0: the gameplay controller computes it.
  int maxPP = 0;
  int bpm = 0;
  // Empty: every mode.
  std::vector<GameMode> gameModesAvailable;
  SongGameType gameType = SongGameType::WUMBIX;
  // Listed only while minEngineVersion <= GameConfig::GAME_VERSION_INT() <= maxEngineVersion.
  int minEngineVersion = 0;
  int maxEngineVersion = 99999;
  bool isShow = true;
  // The song's folder under the data folder's "imported/" for a song made from a beatmap file; empty for a
  // catalogue song. Set at run time only: no catalogue names it, so none can point a song at a folder.
  std::string importedFolder;

  // The data folder's folder of the imported songs.
  static constexpr std::string_view kImportedFolder = "imported";

  Song() = default;
  // A placeholder row of a song list.
  Song(std::string_view id, std::string_view fileId, std::string_view songName, std::string_view singer,
       bool unlock, bool isOnline, bool hasSongData, bool hasVocal);
  // The working copy of a play: identity, speeds (hell excepted), week, icons, flags, range, type, address
  // collection and game type; every other field keeps its default.
  static Song Copy(const Song& source);
  // Sets `name` to the display label again.
  void RefreshName() { name = BuildDisplayName(); }

  static void Describe(engine::RecordBuilder<Song>& r);

  // The level controller's difficulty; normal without one.
  static DifficultMode gameDifficultMode();

  std::string GetFileIdOrId() const { return fileId.empty() ? id : fileId; }
  // Whether the id and the file id may form file names (they come with downloaded catalogues).
  bool HasSafeFileIds() const {
    return SongUrl::IsSafeFileName(id) && SongUrl::IsSafeFileName(GetFileIdOrId());
  }
  bool IsImported() const { return !importedFolder.empty(); }
  // A chart played on a stage; the loop-mixing kinds play clips in slots instead.
  bool PlaysChart() const { return gameType == SongGameType::VANTOR; }
  // The chart's name as the chart loader takes it: the file id and the difficulty's suffix, or for an
  // imported song its one chart under the data folder ("imported/<folder>/<file id>").
  std::string ChartFileName(std::string_view difficultySuffix) const;
  std::string GetInstrumentalFileName() const;
  std::string GetVoicesFileName() const;
  std::string ModOrWeekId() const;
  // One of four values by difficulty (easy, normal, hard, hell); a value outside them reads normal's.
  template <class T>
  static T ForDifficulty(DifficultMode difficulty, T easy, T normal, T hard, T hell) {
    switch (difficulty) {
      case DifficultMode::hell:
        return hell;
      case DifficultMode::hard:
        return hard;
      case DifficultMode::easy:
        return easy;
      default:
        return normal;
    }
  }
  float GetSpeedMultiple(DifficultMode difficulty) const;
  int GetCoinBonus(DifficultMode difficulty) const;
  // `id` and the current difficulty's chart suffix ("-hard" for hell too).
  std::string GetDifficultyAssetId() const;
  int GetUnlockCoinPrice() const;
  int NumCoinUnlockRuntime() const { return numCoinUnlockRuntime_; }
  void NumCoinUnlockRuntime(int price) { numCoinUnlockRuntime_ = price; }

  bool IsNoteUpUnlocked(GameMode mode) const;
  void UnlockNoteUp(GameMode mode) const;
  // Open by its stored flag, for every song while the lock is off, and always for `kSwapOpenSongIds`.
  bool IsSwapCharacterUnlocked() const;
  void UnlockSwapCharacter() const;
  // The tutorial and the first song of the first week.
  inline static const std::vector<std::string> kSwapOpenSongIds = {"tutorial", "week1_dawn"};
  bool IsGameModeAvailable(GameMode mode) const;

  SongUrlCollection& songUrlCollection() { return *songUrlCollection_; }
  const SongUrlCollection& songUrlCollection() const { return *songUrlCollection_; }
  // Both addresses of the difficulty's first entry; nothing when the collection has none.
  void SetSongUrl(DifficultMode difficulty, std::string_view assetUrl, std::string_view backupAssetUrl);
  std::string AssetUrl() const;
  std::string BackupAssetUrl() const;
  // The difficulty is passed where the level controller is not to be asked (off the main thread).
  bool NeedToDownloadAsset(DifficultMode difficulty = gameDifficultMode()) const;
  bool NeedToAddDownloadLink() const;
  bool HasCachedAsset() const;
  std::string GetCachedAssetPath(DifficultMode difficulty) const;
  std::string GetStreamingAssetUrl(DifficultMode difficulty) const;
  bool IsAssetExpired() const;
  void DeleteCachedAssets() const;

  // The preview's address by the main-server choice, falling back to the other one. An address without a
  // scheme that names a file shipped in the package (a built-in song's preview) becomes its package address.
  std::string MusicPreviewAssetUrl() const;
  static bool IsAudioFileUrl(std::string_view url);
  engine::DateTime CreatedDate() const;
  bool IsNew() const;
  // Ads needed to unlock the song; never set, so always 0.
  int costAds() const { return costAds_; }
  // The catalogue's own flags: the song needs no unlocking; it is an online song.
  bool unlock() const { return unlock_; }
  bool IsOnline() const { return isOnline_; }
  std::string BuildDisplayName() const;
  void LogInfo() const;

 private:
  bool unlock_ = false;
  bool isOnline_ = false;
  bool hasSongData_ = true;
  int costAds_ = 0;
  int numCoinUnlockRuntime_ = 0;
  // Shared by a song's C++ copies and its working copies (`Copy`); never null.
  std::shared_ptr<SongUrlCollection> songUrlCollection_ = std::make_shared<SongUrlCollection>();
};

// The one record of a song, shared by the catalogue and the song lists that hold it.
using SongPtr = std::shared_ptr<Song>;

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::SongGameType> {
  static constexpr engine::EnumName<tapline::SongGameType> kNames[] = {
      {tapline::SongGameType::VANTOR, "VANTOR"},
      {tapline::SongGameType::WUMBIX, "WUMBIX"},
      {tapline::SongGameType::WUMBIX_HTML, "WUMBIX_HTML"},
      {tapline::SongGameType::WUMBIX_BATTLE, "WUMBIX_BATTLE"},
  };
};

template <>
struct engine::EnumNames<tapline::SongType> {
  static constexpr engine::EnumName<tapline::SongType> kNames[] = {
      {tapline::SongType::NORMAL, "NORMAL"},
      {tapline::SongType::ADS, "ADS"},
  };
};

/*
 * Answers questions about one catalogue song: which chart, audio and bundle files it uses, what it
 * costs, whether its extras are unlocked and whether its asset has to be downloaded. Catalogue
 * values sit in the record itself, while unlocks are kept in the player preferences under keys
 * built from the song id, and asset expiry is kept in the storage registry. Several answers depend
 * on the difficulty currently selected in the level controller, so the same song can give another
 * address or asset id after the player changes it. Without a controller these fall back to normal
 * difficulty.
 */
#include "game/catalogue/song.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/text/number_format.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/local_file_urls.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

// Free play uses the bare key and other modes put their name in front, so each mode unlocks
// separately: id "abc" gives "unlock-note_up-abc" in free play and
// "PracticeFreePlay-unlock-note_up-abc" in practice. Changing this format would orphan unlocks
// already stored.
std::string NoteUpKey(GameMode mode, std::string_view id) {
  std::string key = mode == GameMode::FreePlay ? std::string() : engine::EnumToName(mode) + "-";
  return key.append("unlock-note_up-").append(id);
}

std::string SwapCharacterKey(std::string_view id) {
  return "IsUnlockChar2" + std::string(id);
}

}  // namespace

Song::Song(std::string_view id, std::string_view fileId, std::string_view songName, std::string_view singer,
           bool unlock, bool isOnline, bool hasSongData, bool hasVocal)
    : songName(songName),
      singer(singer),
      id(id),
      fileId(fileId),
      hasVocal(hasVocal),
      unlock_(unlock),
      isOnline_(isOnline),
      hasSongData_(hasSongData) {
  // Built last because the label reads the members set above; week, mod and size still have their
  // defaults here, so the label shows those.
  name = BuildDisplayName();
}

// Starts from a default song and takes over just the fields listed. Mod id and name, hell speed,
// coin values, creation date, available modes and the unlock flags keep their defaults, so a new
// field has to be added here if copies need it.
Song Song::Copy(const Song& source) {
  Song copy;
  copy.songName = source.songName;
  copy.singer = source.singer;
  copy.id = source.id;
  copy.fileId = source.fileId;
  copy.speedMultipleEasy = source.speedMultipleEasy;
  copy.speedMultiple = source.speedMultiple;
  copy.speedMultipleHard = source.speedMultipleHard;
  copy.hasVocal = source.hasVocal;
  copy.week = source.week;
  copy.weekId = source.weekId;
  copy.myCharacterIcon = source.myCharacterIcon;
  copy.opCharacterIcon = source.opCharacterIcon;
  copy.isDataSwap = source.isDataSwap;
  copy.isSelectBackground = source.isSelectBackground;
  copy.isIncludeInBuild = source.isIncludeInBuild;
  copy.isFastFollow = source.isFastFollow;
  copy.isInstallTime = source.isInstallTime;
  copy.isMappingNote = source.isMappingNote;
  copy.hasNoteUpMode = source.hasNoteUpMode;
  copy.isFreePlayOnly = source.isFreePlayOnly;
  copy.startTime = source.startTime;
  copy.endTime = source.endTime;
  copy.songType = source.songType;
  copy.songUrlCollection_ = source.songUrlCollection_;
  copy.gameType = source.gameType;
  copy.importedFolder = source.importedFolder;
  // Rebuilt rather than copied, since the label includes the mod and bundle size, which the copy
  // does not take over.
  copy.name = copy.BuildDisplayName();
  return copy;
}

// The imported folder, the runtime coin price and the unlock, online and song-data flags are not
// registered, so they are not part of the described record.
void Song::Describe(engine::RecordBuilder<Song>& r) {
  r.Field("name", &Song::name)
      .Field("modId", &Song::modId)
      .Field("modName", &Song::modName)
      .Field("songName", &Song::songName)
      .Field("singer", &Song::singer)
      .Field("id", &Song::id)
      .Field("fileId", &Song::fileId)
      .Field("speedMultipleEasy", &Song::speedMultipleEasy)
      .Field("speedMultiple", &Song::speedMultiple)
      .Field("speedMultipleHard", &Song::speedMultipleHard)
      .Field("speedMultipleHell", &Song::speedMultipleHell)
      .Field("hasVocal", &Song::hasVocal)
      .Field("week", &Song::week)
      .Field("weekId", &Song::weekId)
      .Field("myCharacterIcon", &Song::myCharacterIcon)
      .Field("opCharacterIcon", &Song::opCharacterIcon)
      .Field("modIcon", &Song::modIcon)
      .Field("isDataSwap", &Song::isDataSwap)
      .Field("isSelectBackground", &Song::isSelectBackground)
      .Field("isIncludeInBuild", &Song::isIncludeInBuild)
      .Field("isFastFollow", &Song::isFastFollow)
      .Field("isInstallTime", &Song::isInstallTime)
      .Field("isMappingNote", &Song::isMappingNote)
      .Field("hasNoteUpMode", &Song::hasNoteUpMode)
      .Field("isFreePlayOnly", &Song::isFreePlayOnly)
      .Field("startTime", &Song::startTime)
      .Field("endTime", &Song::endTime)
      .Field("isConvertData", &Song::isConvertData)
      .Field("numCoinBonusEasy", &Song::numCoinBonusEasy)
      .Field("numCoinBonusNormal", &Song::numCoinBonusNormal)
      .Field("numCoinBonusHard", &Song::numCoinBonusHard)
      .Field("numCoinBonusHell", &Song::numCoinBonusHell)
      .Field("unlockType", &Song::unlockType)
      .Field("numCoinUnlock", &Song::numCoinUnlock)
      .Field("songType", &Song::songType)
      .Field("songAdsUrl", &Song::songAdsUrl)
      .Field("dvIconAssetUrl", &Song::dvIconAssetUrl)
      .Field("opIconAssetUrl", &Song::opIconAssetUrl)
      .Field("musicPreviewAssetUrl", &Song::musicPreviewAssetUrl)
      .Field("musicPreviewAssetBackupUrl", &Song::musicPreviewAssetBackupUrl)
      .Field("backgroundAssetUrl", &Song::backgroundAssetUrl)
      .Field("songUrlCollection", &Song::songUrlCollection_)
      .Field("StartAnimationPrefabId", &Song::StartAnimationPrefabId)
      .Field("bundleFileSize", &Song::bundleFileSize)
      .Field("createdDate", &Song::createdDate)
      .Field("specialMaxPPBonus", &Song::specialMaxPPBonus)
      .Field("maxPP", &Song::maxPP)
      .Field("bpm", &Song::bpm)
      .Field("gameModesAvailable", &Song::gameModesAvailable)
      .Field("gameType", &Song::gameType)
      .Field("minEngineVersion", &Song::minEngineVersion)
      .Field("maxEngineVersion", &Song::maxEngineVersion)
      .Field("isShow", &Song::isShow);
}

DifficultMode Song::gameDifficultMode() {
  const LevelController* level = LevelController::ins.Get();
  return level ? level->gameDifficultMode : DifficultMode::normal;
}

// An imported song has one chart file in its own folder, so the difficulty suffix is ignored for
// it. Otherwise file id "abc" with "-hard" gives "abc-hard".
std::string Song::ChartFileName(std::string_view difficultySuffix) const {
  if (IsImported()) return std::string(kImportedFolder) + "/" + importedFolder + "/" + GetFileIdOrId();
  return GetFileIdOrId() + std::string(difficultySuffix);
}

// Without a separate vocal track, this and the voices name are both the plain file id, so callers
// get the same file from either.
std::string Song::GetInstrumentalFileName() const {
  return hasVocal ? GetFileIdOrId() + "_Inst" : GetFileIdOrId();
}

std::string Song::GetVoicesFileName() const {
  return hasVocal ? GetFileIdOrId() + "_Voices" : GetFileIdOrId();
}

// The mod id wins; without one, the part of the song id before its first underscore is used, so
// "week1_abc" gives "week1". An id with no underscore falls back to the week id.
std::string Song::ModOrWeekId() const {
  if (!modId.empty()) return modId;
  const size_t cut = id.find('_');
  return cut != std::string::npos ? id.substr(0, cut) : weekId;
}

float Song::GetSpeedMultiple(DifficultMode difficulty) const {
  return ForDifficulty(difficulty, speedMultipleEasy, speedMultiple, speedMultipleHard, speedMultipleHell);
}

int Song::GetCoinBonus(DifficultMode difficulty) const {
  return ForDifficulty(difficulty, numCoinBonusEasy, numCoinBonusNormal, numCoinBonusHard, numCoinBonusHell);
}

// Hard and hell share the "-hard" suffix, so both give the same asset id although their speeds and
// bonuses are separate.
std::string Song::GetDifficultyAssetId() const {
  return id + LevelController::GetDifficultyText(gameDifficultMode());
}

int Song::GetUnlockCoinPrice() const {
  // -1 means no runtime price was set and selects the configured default; a runtime price of 0 is
  // kept as 0.
  return numCoinUnlockRuntime_ == -1 ? GameConfig::NUM_COIN_UNLOCK_EACH_SONG : numCoinUnlockRuntime_;
}

bool Song::IsNoteUpUnlocked(GameMode mode) const {
  // With the lock configured below 1 the song counts as unlocked in every mode, whatever the
  // preferences hold.
  if (GameConfig::IS_LOCK_NOTE_UP < 1) return true;
  return engine::PlayerPrefs::GetInt(NoteUpKey(mode, id), 0) > 0;
}

void Song::UnlockNoteUp(GameMode mode) const {
  engine::PlayerPrefs::SetInt(NoteUpKey(mode, id), 1);
}

// Any one of three conditions is enough: the lock is configured off, the player's stored unlock is
// set, or the id is on the fixed open list. Unlike note-up, this unlock does not depend on the
// mode.
bool Song::IsSwapCharacterUnlocked() const {
  if (GameConfig::IS_LOCK_SWAP_CHARACTER < 1 || engine::PlayerPrefs::GetInt(SwapCharacterKey(id), 0) > 0)
    return true;
  const std::vector<std::string>& open = kSwapOpenSongIds;
  return std::find(open.begin(), open.end(), id) != open.end();
}

void Song::UnlockSwapCharacter() const {
  engine::PlayerPrefs::SetInt(SwapCharacterKey(id), 1);
}

bool Song::IsGameModeAvailable(GameMode mode) const {
  // An empty list means no restriction, so a song without listed modes is available in all of
  // them.
  return gameModesAvailable.empty() ||
         std::find(gameModesAvailable.begin(), gameModesAvailable.end(), mode) != gameModesAvailable.end();
}

std::string Song::AssetUrl() const {
  return songUrlCollection_->GetAssetUrl(gameDifficultMode());
}

std::string Song::BackupAssetUrl() const {
  return songUrlCollection_->GetBackupAssetUrl(gameDifficultMode());
}

void Song::SetSongUrl(DifficultMode difficulty, std::string_view assetUrl, std::string_view backupAssetUrl) {
  songUrlCollection_->SetAssetUrl(difficulty, assetUrl);
  songUrlCollection_->SetBackupAssetUrl(difficulty, backupAssetUrl);
}

// A song shipped in the build never needs a download; for others, either a main or a backup
// address for this difficulty is enough.
bool Song::NeedToDownloadAsset(DifficultMode difficulty) const {
  return !isIncludeInBuild && (!songUrlCollection_->GetAssetUrl(difficulty).empty() ||
                               !songUrlCollection_->GetBackupAssetUrl(difficulty).empty());
}

// Looks only at the main address for the selected difficulty, so a song with just a backup address
// still counts as lacking a link.
bool Song::NeedToAddDownloadLink() const {
  return !isIncludeInBuild && AssetUrl().empty();
}

bool Song::HasCachedAsset() const {
  // A song that needs no download reports no cached asset, and the file system is not asked.
  if (!NeedToDownloadAsset()) return false;
  const std::string path = GetCachedAssetPath(gameDifficultMode());
  return !path.empty() && StorageRegistry::Instance().Files().Exists(path);
}

std::string Song::GetCachedAssetPath(DifficultMode difficulty) const {
  return songUrlCollection_->GetCachedBundlePath(id, difficulty);
}

std::string Song::GetStreamingAssetUrl(DifficultMode difficulty) const {
  return LocalFileUrls::PackageAssetUrl("maps/" + songUrlCollection_->GetBundleFileName(id, difficulty));
}

bool Song::IsAssetExpired() const {
  return StorageRegistry::Instance().PlayerSelections().IsSongAssetExpired(id);
}

// Clears the stored asset time together with the bundles, so no time stays behind for files that
// were removed.
void Song::DeleteCachedAssets() const {
  songUrlCollection_->DeleteCachedBundles(id);
  StorageRegistry::Instance().PlayerSelections().DeleteSongAssetTime(id);
}

// Tries the preferred server's address first and the other second, skipping any that is not an
// audio file. With the preference at 0, an empty backup address and a main address ending in
// ".mp3", the main one is still returned. The result is empty when neither qualifies.
std::string Song::MusicPreviewAssetUrl() const {
  // The settings' main-server choice: preference "is_use_main_server", on above 0 (default 1).
  const bool mainServer = engine::PlayerPrefs::GetInt("is_use_main_server", 1) > 0;
  const std::string& first = mainServer ? musicPreviewAssetUrl : musicPreviewAssetBackupUrl;
  const std::string& second = mainServer ? musicPreviewAssetBackupUrl : musicPreviewAssetUrl;
  for (const std::string* address : {&first, &second}) {
    if (!IsAudioFileUrl(*address)) continue;
    // A file shipped with the game is addressed inside the package instead of by its catalogue
    // address.
    if (LocalFileUrls::ShippedFile(*address)) return LocalFileUrls::PackageAssetUrl(*address);
    return *address;
  }
  return {};
}

bool Song::IsAudioFileUrl(std::string_view url) {
  // The extension may stand anywhere in the address, so "a.mp3?v=2" passes; the match is
  // case-sensitive, so "a.MP3" does not.
  for (std::string_view extension : {".mp3", ".wav", ".ogg"})
    if (url.find(extension) != std::string_view::npos) return true;
  return false;
}

engine::DateTime Song::CreatedDate() const {
  engine::Result<engine::DateTime> parsed = engine::DateTime::Parse(createdDate);
  // A missing or malformed date becomes the default date instead of an error, so callers can
  // compare it without a check.
  return parsed ? parsed.Value() : engine::DateTime();
}

bool Song::IsNew() const {
  const LevelController* level = LevelController::ins.Get();
  // The limit is inclusive: a song created exactly on that date is new. Without a controller no
  // song is.
  return level && level->NewSongCreatedDate <= CreatedDate();
}

// Week 3 of a song not in the build, with size 0, gives "☐3 - A - B - w3 -  - M - m"; a size above
// 0 adds its "MB" part after the week. The label is a snapshot, so later changes to these fields
// do not reach a name already built.
std::string Song::BuildDisplayName() const {
  std::string label = isIncludeInBuild ? "☑" : "☐";
  label += std::to_string(week) + " - ";
  if (bundleFileSize > 0) label += engine::NumberFormat::ToString(bundleFileSize) + "MB - ";
  return label + songName + " - " + singer + " - " + weekId + " -  - " + modName + " - " + modId;
}

void Song::LogInfo() const {
  engine::Log::Info("id :: " + id + " - fileID :: " + fileId + " - songName :: " + songName +
                    " - singer :: " + singer + " - unlock :: " + BoolText(unlock_) +
                    " - isOnline :: " + BoolText(isOnline_) + " - hasSongData :: " + BoolText(hasSongData_));
}

}  // namespace tapline

/*
 * Loads a song catalogue from a bundle and answers questions about its songs. ReadBundle extracts
 * the catalogue's name and text, ReadBundleNow also runs them through SongCatalogueReader, and
 * Keep takes ownership of a finished catalogue so that handles to it stay usable. The remaining
 * methods work on the shared records of listSong: they pick the offline songs, delete cached
 * assets, and build the avatar list from which the icon lookups are served.
 */
#include "game/catalogue/song_data.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/bundle/bundle_manifest.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "game/catalogue/song_catalogue_reader.h"
#include "game/catalogue/song_download_state.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/storage/storage_registry.h"

namespace tapline {

// The strings are the names under which the fields are stored, so a renamed one no longer matches
// existing documents. The icon caches and the sweep position are run-time state and are left out.
void SongData::Describe(engine::RecordBuilder<SongData>& r) {
  r.Field("listSong", &SongData::listSong)
      .Field("tempSong", &SongData::tempSong)
      .Field("eventData", &SongData::eventData)
      .Field("listNewSongsID", &SongData::listNewSongsID)
      .Field("listHotSongsID", &SongData::listHotSongsID)
      .Field("weeksRelationships", &SongData::weeksRelationships)
      .Field("modInfos", &SongData::modInfos)
      .Field("cloudSongDataUrl", &SongData::cloudSongDataUrl)
      .Field("cloudSongDataBackupUrl", &SongData::cloudSongDataBackupUrl)
      .Field("cloudSongDataGamePackageId", &SongData::cloudSongDataGamePackageId)
      .Field("cloudSongDataGameVersion", &SongData::cloudSongDataGameVersion)
      .Field("bundleFileSize", &SongData::bundleFileSize)
      .Field("buildVersion", &SongData::buildVersion)
      .Field("numSongBuild", &SongData::numSongBuild)
      .Field("localAdsBanners", &SongData::localAdsBanners)
      .Field("eventDataMasters", &SongData::eventDataMasters);
}

engine::Result<SongData::BundleCatalogue> SongData::ReadBundle(
    const std::string& file, const std::function<void(const std::string&)>& eachAsset) {
  engine::Result<engine::Ref<engine::AssetBundle>> bundle = engine::AssetBundle::Open(file);
  if (!bundle) return engine::Error{"the bundle does not open: " + bundle.ErrorMessage()};
  engine::AssetBundle& open = *bundle.Value();
  // The steps sit in a lambda so that each early error return still reaches the Unload below, just
  // as success does.
  auto read = [&]() -> engine::Result<BundleCatalogue> {
    if (eachAsset)
      for (const std::string& name : open.AssetNames()) eachAsset(name);
    std::optional<std::string> main = open.FirstNameContaining(".asset");
    if (!main) return engine::Error{"the bundle holds no catalogue"};
    // An asset listed without a type name passes here; whether its text really is a SongData is
    // then settled by the reader's cast.
    const engine::BundleAssetInfo* info = open.FindAsset(*main);
    if (!info || info->kind != engine::BundleAssetKind::DataAsset ||
        (!info->type.empty() && info->type != "SongData"))
      return engine::Error{"the bundle's " + *main + " is not listed as a SongData"};
    engine::Result<std::vector<uint8_t>> bytes = open.LoadBytes(*main, SongCatalogueReader::kMaxBytes);
    if (!bytes) return engine::Error{bytes.ErrorMessage()};
    // The stem drops folder and extension: "data/songs.asset" gives the name "songs".
    return BundleCatalogue{std::filesystem::path(*main).stem().string(),
                           std::string(bytes.Value().begin(), bytes.Value().end())};
  };
  engine::Result<BundleCatalogue> catalogue = read();
  open.Unload(false);
  return catalogue;
}

engine::Result<std::unique_ptr<SongData>> SongData::ReadBundleNow(
    const std::string& file, const std::function<void(const std::string&)>& eachAsset) {
  engine::Result<BundleCatalogue> read = ReadBundle(file, eachAsset);
  if (!read) return engine::Error{read.ErrorMessage()};
  // Only the text is moved out of the result; its name is still needed below, for the error
  // message and for SetName. StepToEnd blocks the calling thread until the worker is done, then
  // resolves the references on that thread.
  SongCatalogueReader reader(std::move(read->text));
  reader.StepToEnd();
  engine::Result<std::unique_ptr<SongData>> catalogue = reader.Take();
  if (!catalogue) return engine::Error{"the bundle's " + read->name + ": " + catalogue.ErrorMessage()};
  catalogue.Value()->SetName(read->name);
  return catalogue;
}

// The handle is made before the move, which leaves the pointer null. The list only grows, and
// growing it moves the owning pointers, not the catalogues, so earlier handles keep their targets.
// A null catalogue gives an empty handle and is not stored.
engine::Ref<SongData> SongData::Keep(std::unique_ptr<SongData> catalogue) {
  static std::vector<std::unique_ptr<SongData>> kept;
  engine::Ref<SongData> handle(catalogue.get());
  if (catalogue) kept.push_back(std::move(catalogue));
  return handle;
}

std::string SongData::AbsoluteCachedSongDataAssetPath() {
  return engine::DataFolder::Path().string() + "/" + std::string(ResourceCachedSongDataAssetPath);
}

std::string SongData::AbsoluteCachedSongDataAdsAssetPath() {
  return engine::DataFolder::Path().string() + "/" + std::string(ResourceCachedSongDataAdsAssetPath);
}

std::string SongData::CloudSongDataUrl() const {
  return GameConfig::SONG_DATA_URL.empty() ? cloudSongDataUrl : GameConfig::SONG_DATA_URL;
}

std::string SongData::CloudSongDataBackupUrl() const {
  return GameConfig::SONG_DATA_BACKUP_URL.empty() ? cloudSongDataBackupUrl : GameConfig::SONG_DATA_BACKUP_URL;
}

// The fallback is the same cloudSongDataUrl that CloudSongDataUrl uses; the record has no separate
// field for an ads address.
std::string SongData::CloudSongDataAdsUrl() const {
  return GameConfig::SONG_DATA_ADS_URL.empty() ? cloudSongDataUrl : GameConfig::SONG_DATA_ADS_URL;
}

bool SongData::IsExpired() {
  return StorageRegistry::Instance().PlayerSelections().IsSongDataExpired();
}

bool SongData::IsSongDataAdsExpired() {
  return StorageRegistry::Instance().PlayerSelections().IsSongDataAdsExpired();
}

std::vector<SongPtr> SongData::listSongOffline() const {
  std::vector<SongPtr> songs;
  for (const SongPtr& song : listSong)
    if (song->isIncludeInBuild || SongDownloadState::IsDownloaded(*song)) songs.push_back(song);
  return songs;
}

void SongData::ClearAllSongAssets() const {
  for (const SongPtr& song : listSong) song->DeleteCachedAssets();
}

bool SongData::ClearExpiredSongAssets(size_t songs) const {
  // The inner min keeps the subtraction from wrapping below zero if listSong has become shorter
  // than the position reached. With 12000 songs and 5000 a call, the sweep stops at 5000, 10000
  // and 12000, and the third call returns true. The position is not reset here, so later calls
  // look only at songs added beyond it.
  const size_t end =
      expirySwept_ + std::min(songs, listSong.size() - std::min(expirySwept_, listSong.size()));
  for (; expirySwept_ < end; ++expirySwept_) {
    const Song& song = *listSong[expirySwept_];
    if (song.IsAssetExpired()) {
      song.DeleteCachedAssets();
      DebugLogger::Log("ClearExpiredSongAssets: " + song.songName);
    }
  }
  return expirySwept_ >= listSong.size();
}

const std::vector<AvatarIconRecord>& SongData::CharacterIconDatas() {
  if (!characterIconDatas_.empty()) return characterIconDatas_;
  // The sprite's name serves as the record's id, and the first song to use it wins: if two songs
  // share the icon "hero", one record results, with the texts of the earlier song. Without any
  // icon the list stays empty, and the next call scans the songs again.
  for (const SongPtr& song : listSong)
    for (const engine::Ref<engine::Sprite>& icon : {song->myCharacterIcon, song->opCharacterIcon})
      if (const engine::Sprite* sprite = icon.Get())
        AddCharacterIconData(icon, sprite->Name(), song->id, song->songName, song->singer, song->weekId,
                             song->modId);
  return characterIconDatas_;
}

const std::vector<engine::Ref<engine::Sprite>>& SongData::CharacterIcons() {
  if (characterIcons_.empty())
    for (const AvatarIconRecord& data : CharacterIconDatas()) characterIcons_.push_back(data.sprite);
  return characterIcons_;
}

void SongData::AddCharacterIconData(engine::Ref<engine::Sprite> sprite, std::string_view id,
                                    std::string_view songId, std::string_view songName,
                                    std::string_view singer, std::string_view weekId,
                                    std::string_view modId) {
  engine::Guarded("SongData.AddCharacterIconData", [&] {
    std::string key(id);
    if (characterIconsHash_.contains(key)) return;
    // The record copies the key before the insert below moves it into the set, so these two steps
    // must keep their order.
    characterIconDatas_.push_back({sprite, key, std::string(songName), std::string(singer),
                                   std::string(songId), std::string(weekId), std::string(modId)});
    characterIconsHash_.insert(std::move(key));
  });
}

engine::Sprite* SongData::GetCharacterIcon(std::string_view iconId) {
  const std::vector<engine::Ref<engine::Sprite>>& icons = CharacterIcons();
  // AddCharacterIconData takes a sprite without testing it for null, so the test is needed here
  // before the name is read. An unknown id falls through to the first icon, so a result does not
  // prove that the id exists.
  for (const engine::Ref<engine::Sprite>& icon : icons)
    if (const engine::Sprite* sprite = icon.Get(); sprite && sprite->Name() == iconId) return icon.Get();
  return icons.empty() ? nullptr : icons.front().Get();
}

}  // namespace tapline

#include "game/catalogue/song_data.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "game/catalogue/song_download_state.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/storage/storage_registry.h"

namespace tapline {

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

void SongData::OpenedBundle::Close(bool keepCatalogue) {
  if (engine::AssetBundle* open = bundle.Get()) open->Unload(keepCatalogue);
  if (!keepCatalogue) catalogue = nullptr;
}

SongData::OpenedBundle SongData::OpenBundle(const std::string& file,
                                            const std::function<void(const std::string&)>& eachAsset) {
  OpenedBundle opened;
  engine::Result<engine::Ref<engine::AssetBundle>> bundle = engine::AssetBundle::Open(file);
  if (!bundle) {
    engine::Log::Error("The song data bundle does not open: " + bundle.ErrorMessage());
    return opened;
  }
  opened.bundle = bundle.Value();
  engine::AssetBundle& open = *opened.bundle;
  if (eachAsset)
    for (const std::string& name : open.AssetNames()) eachAsset(name);
  std::optional<std::string> main = open.FirstNameContaining(".asset");
  if (!main) return opened;
  engine::Result<engine::Ref<SongData>> catalogue = open.LoadDataAsset<SongData>(*main);
  if (!catalogue) {
    engine::Log::Error("The song data bundle holds no catalogue: " + catalogue.ErrorMessage());
    return opened;
  }
  opened.catalogue = catalogue.Value();
  return opened;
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

void SongData::ClearExpiredSongAssets() const {
  for (const SongPtr& song : listSong)
    if (song->IsAssetExpired()) {
      song->DeleteCachedAssets();
      DebugLogger::Log("ClearExpiredSongAssets: " + song->songName);
    }
}

const std::vector<CharacterAvatarData>& SongData::CharacterIconDatas() {
  if (!characterIconDatas_.empty()) return characterIconDatas_;
  for (const SongPtr& song : listSong)
    for (const engine::Ref<engine::Sprite>& icon : {song->myCharacterIcon, song->opCharacterIcon})
      if (const engine::Sprite* sprite = icon.Get())
        AddCharacterIconData(icon, sprite->Name(), song->id, song->songName, song->singer, song->weekId,
                             song->modId);
  return characterIconDatas_;
}

const std::vector<engine::Ref<engine::Sprite>>& SongData::CharacterIcons() {
  if (characterIcons_.empty())
    for (const CharacterAvatarData& data : CharacterIconDatas()) characterIcons_.push_back(data.sprite);
  return characterIcons_;
}

void SongData::AddCharacterIconData(engine::Ref<engine::Sprite> sprite, std::string_view id,
                                    std::string_view songId, std::string_view songName,
                                    std::string_view singer, std::string_view weekId,
                                    std::string_view modId) {
  engine::Guarded("SongData.AddCharacterIconData", [&] {
    std::string key(id);
    if (characterIconsHash_.contains(key)) return;
    characterIconDatas_.push_back({sprite, key, std::string(songName), std::string(singer),
                                   std::string(songId), std::string(weekId), std::string(modId)});
    characterIconsHash_.insert(std::move(key));
  });
}

engine::Sprite* SongData::GetCharacterIcon(std::string_view iconId) {
  const std::vector<engine::Ref<engine::Sprite>>& icons = CharacterIcons();
  for (const engine::Ref<engine::Sprite>& icon : icons)
    if (const engine::Sprite* sprite = icon.Get(); sprite && sprite->Name() == iconId) return icon.Get();
  return icons.empty() ? nullptr : icons.front().Get();
}

}  // namespace tapline

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "game/catalogue/events/event_data.h"
#include "game/catalogue/events/event_data_master.h"
#include "game/catalogue/song.h"
#include "game/catalogue/week_info.h"
#include "game/ranking/avatar_icon_record.h"
#include "game/storage/house_banners/raw_cloud_ads_banner.h"

namespace tapline {

// The song catalogue: the songs with the catalogue-wide lists that go with them and the default cloud
// addresses of a newer copy. One copy of each catalogue ships as a data asset; newer copies arrive as the
// main asset of a downloaded bundle. The catalogue owns its song records; the level controller's lists
// share them.
class SongData : public engine::DataAsset {
 public:
  static constexpr std::string_view ResourceCachedSongDataAssetPath = "Cached/SongData/cachedSongData";
  static constexpr std::string_view ResourceCachedSongDataAdsAssetPath =
      "Cached/SongDataAds/cachedSongDataAds";

  std::vector<SongPtr> listSong;
  // A spare record.
  Song tempSong;
  // The timed event of an event catalogue.
  EventData eventData;
  std::vector<std::string> listNewSongsID;
  std::vector<std::string> listHotSongsID;
  std::vector<WeekRelationship> weeksRelationships;
  std::vector<ModInfo> modInfos;
  std::string cloudSongDataUrl;
  std::string cloudSongDataBackupUrl;
  std::string cloudSongDataGamePackageId;
  std::string cloudSongDataGameVersion;
  float bundleFileSize = 0;
  int buildVersion = 0;
  int numSongBuild = 0;
  // House banners the local banner list shows.
  std::vector<RawCloudAdsBanner> localAdsBanners;
  std::vector<engine::Ref<EventDataMaster>> eventDataMasters;

  static void Describe(engine::RecordBuilder<SongData>& r);

  // The main asset of a catalogue bundle: the first asset whose name contains ".asset", listed as a
  // SongData data asset; its name (for the catalogue's) and its text. `eachAsset` sees every asset name
  // first. The bundle is closed again before this returns; the text is read with SongCatalogueReader.
  struct BundleCatalogue {
    std::string name;
    std::string text;
  };
  static engine::Result<BundleCatalogue> ReadBundle(
      const std::string& file, const std::function<void(const std::string&)>& eachAsset = {});
  // ReadBundle and the reading of its text at once, the catalogue named after its asset: for a catalogue
  // needed within the frame.
  static engine::Result<std::unique_ptr<SongData>> ReadBundleNow(
      const std::string& file, const std::function<void(const std::string&)>& eachAsset = {});
  // Keeps a catalogue read from a bundle or a download for the rest of the run (handles to a replaced
  // catalogue may still be held) and gives its handle.
  static engine::Ref<SongData> Keep(std::unique_ptr<SongData> catalogue);

  // The data folder, "/", then the resource path.
  static std::string AbsoluteCachedSongDataAssetPath();
  static std::string AbsoluteCachedSongDataAdsAssetPath();

  // The remote address when the configuration sets one, else this catalogue's own.
  std::string CloudSongDataUrl() const;
  std::string CloudSongDataBackupUrl() const;
  std::string CloudSongDataAdsUrl() const;
  // Whether the cached copy's download stamp is missing, unreadable or older than the configured hours.
  static bool IsExpired();
  static bool IsSongDataAdsExpired();

  // A new list of the songs playable without a download.
  std::vector<SongPtr> listSongOffline() const;
  void ClearAllSongAssets() const;
  // Deletes the cached assets of the songs whose download has expired: at most `songs` songs from where
  // the last call stopped, so a big catalogue is swept over several frames; true once every song is.
  bool ClearExpiredSongAssets(size_t songs = SIZE_MAX) const;

  // One avatar record per distinct icon name over the songs' player then opponent icons, the first song
  // with an icon giving its texts. Built on first use and kept, also when the songs change afterwards.
  const std::vector<AvatarIconRecord>& CharacterIconDatas();
  // The sprites of CharacterIconDatas, in the same order; built once like it.
  const std::vector<engine::Ref<engine::Sprite>>& CharacterIcons();
  // Adds an avatar record unless one with the id is there.
  void AddCharacterIconData(engine::Ref<engine::Sprite> sprite, std::string_view id, std::string_view songId,
                            std::string_view songName, std::string_view singer, std::string_view weekId,
                            std::string_view modId);
  // The icon named `iconId`, else the first icon; null without icons.
  engine::Sprite* GetCharacterIcon(std::string_view iconId);

 private:
  std::vector<engine::Ref<engine::Sprite>> characterIcons_;
  std::vector<AvatarIconRecord> characterIconDatas_;
  std::unordered_set<std::string> characterIconsHash_;
  mutable size_t expirySwept_ = 0;
};

}  // namespace tapline

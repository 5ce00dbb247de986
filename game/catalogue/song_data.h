#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/object.h"
#include "engine/data/data_asset.h"
#include "engine/data/value_type.h"
#include "game/catalogue/song.h"
#include "game/catalogue/week_info.h"
#include "game/progression/event_data_master.h"

namespace tapline {

// The song catalogue: the songs with the catalogue-wide lists that go with them and the default cloud
// addresses of a newer copy. One copy of each catalogue ships as a data asset; newer copies arrive as the
// main asset of a downloaded bundle.
class SongData : public engine::DataAsset {
 public:
  static constexpr std::string_view ResourceCachedSongDataAssetPath = "Cached/SongData/cachedSongData";
  static constexpr std::string_view ResourceCachedSongDataAdsAssetPath =
      "Cached/SongDataAds/cachedSongDataAds";

  std::vector<Song> listSong;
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
  std::vector<engine::Ref<EventDataMaster>> eventDataMasters;

  static void Describe(engine::RecordBuilder<SongData>& r);

  // A catalogue bundle opened from a file, with its main asset loaded.
  struct OpenedBundle {
    engine::Ref<engine::AssetBundle> bundle;
    engine::Ref<SongData> catalogue;
    // Unloads the bundle; the catalogue stays alive only when kept.
    void Close(bool keepCatalogue);
  };
  // Opens the bundle file and loads, as a catalogue, the first asset whose name contains ".asset".
  // `eachAsset` sees every asset name first. Either handle reads null when that step failed (logged).
  static OpenedBundle OpenBundle(const std::string& file,
                                 const std::function<void(const std::string&)>& eachAsset = {});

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
  std::vector<Song> listSongOffline() const;
  void ClearAllSongAssets() const;
  void ClearExpiredSongAssets() const;
};

}  // namespace tapline

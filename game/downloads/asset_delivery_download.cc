#include "game/downloads/asset_delivery_download.h"

#include "engine/core/date_time.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/net/application_client.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

std::string BuiltInMapPath(const Song& song) {
  return "maps/" + song.id;
}

}  // namespace

bool AssetDeliveryDownload::IsDownloaded(const Song& song) {
  IFileStorage& files = StorageRegistry::Instance().Files();
  if (song.AssetUrl().empty() && song.BackupAssetUrl().empty()) {
    if (!PlayerDataStore::IsDebugMode) return false;
    return song.isIncludeInBuild || engine::PlayerPrefs::GetInt("IsDownloaded" + song.weekId, 0) >= 1;
  }
  if (song.gameType == SongGameType::WUMBIX_HTML) {
    const std::string local = FileDownloaderClient().GetLocalFilePath(song.AssetUrl());
    return !local.empty() && files.Exists(local);
  }
  const std::string cached = song.GetCachedAssetPath(Song::gameDifficultMode());
  return !cached.empty() && files.Exists(cached);
}

engine::Routine AssetDeliveryDownload::CheckAndDownloadMap(Song song, bool autoUnloadAsset,
                                                           bool unloadAllLoadedObjects,
                                                           std::function<void(float)> progressCallback) {
  auto report = [&](float progress) {
    if (progressCallback)
      engine::Guarded("AssetDeliveryDownload progress", [&] { progressCallback(progress); });
  };
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  if (song.isIncludeInBuild || !song.NeedToDownloadAsset() || path.empty() ||
      (bundle_ && bundlePath_ == path)) {
    report(1);
    co_return;
  }
  if (!StorageRegistry::Instance().Files().Exists(path)) {
    ApplicationClient* client = ApplicationClient::Instance();
    if (!client) {
      report(1);
      co_return;
    }
    engine::Routine download =
        client->AssetClient().Download(song.AssetUrl(), path, {}, {}, report, false, song.BackupAssetUrl());
    co_yield std::move(download);
    if (StorageRegistry::Instance().Files().Exists(path))
      StorageRegistry::Instance().PlayerSelections().SetSongAssetTime(song.id, engine::DateTime::Now());
  }
  if (autoUnloadAsset) UnloadBundle(unloadAllLoadedObjects);
  if (StorageRegistry::Instance().Files().Exists(path)) {
    engine::Result<engine::Ref<engine::AssetBundle>> opened = engine::AssetBundle::Open(path);
    if (opened) {
      bundle_ = opened.Value();
      bundlePath_ = path;
    } else {
      engine::Log::Error("Stage bundle of " + song.id + " does not open: " + opened.ErrorMessage());
    }
  }
  report(1);
}

bool AssetDeliveryDownload::IsLoaded(const Song& song) const {
  if (song.isIncludeInBuild) return true;
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  if (path.empty()) return false;
  return (bundle_ && bundlePath_ == path) || StorageRegistry::Instance().Files().Exists(path);
}

engine::GameObject* AssetDeliveryDownload::GetMap(const Song& song) {
  if (song.isIncludeInBuild) return engine::Templates::Load(BuiltInMapPath(song));
  engine::AssetBundle* bundle = bundle_.Get();
  if (!bundle || bundlePath_ != song.GetCachedAssetPath(Song::gameDifficultMode())) return nullptr;
  // The stage is the bundle's first template.
  for (const engine::BundleAssetInfo& asset : bundle->Manifest().assets)
    if (asset.kind == engine::BundleAssetKind::Template) {
      engine::Result<engine::Ref<engine::GameObject>> map = bundle->LoadTemplate(asset.name);
      return map ? map.Value().Get() : nullptr;
    }
  return nullptr;
}

void AssetDeliveryDownload::OnDestroy() {
  UnloadBundle(true);
}

void AssetDeliveryDownload::UnloadBundle(bool unloadAllLoadedObjects) {
  if (engine::AssetBundle* bundle = bundle_.Get()) bundle->Unload(!unloadAllLoadedObjects);
  bundle_ = nullptr;
  bundlePath_.clear();
}

}  // namespace tapline

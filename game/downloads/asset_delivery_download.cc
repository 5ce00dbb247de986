#include "game/downloads/asset_delivery_download.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <system_error>
#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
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

// Whether the cached bundle at `path` opens. One that does not is deleted, so that it reads as not
// downloaded and the next fetch replaces it. Each version of a file (its size and time) is read once per
// run: the song lists ask for every song.
bool CachedBundleOpens(const std::string& path) {
  IFileStorage& files = StorageRegistry::Instance().Files();
  if (path.empty() || !files.Exists(path)) return false;
  using Version = std::pair<uintmax_t, std::filesystem::file_time_type>;
  static std::map<std::string, Version> opened;
  std::error_code error;
  const Version version{std::filesystem::file_size(path, error),
                        std::filesystem::last_write_time(path, error)};
  if (const auto known = opened.find(path); !error && known != opened.end() && known->second == version)
    return true;
  if (engine::Status checked = engine::AssetBundle::Check(std::filesystem::path(path)); !checked) {
    opened.erase(path);
    engine::Log::Error("Cached stage bundle " + path +
                       " does not open and is deleted: " + checked.ErrorMessage());
    (void)engine::Files::Delete(path, engine::DataFolder::Path());
    return false;
  }
  if (!error) opened[path] = version;
  return true;
}

// Fetches the song's bundle from its primary, then its backup address into `path`; a body that does not
// open as a bundle is never kept.
engine::Routine FetchBundle(Song song, std::string path, std::function<void(float)> progress) {
  ApplicationClient* client = ApplicationClient::Instance();
  if (!client) co_return;
  auto opens = [](std::span<const uint8_t> bytes) { return engine::AssetBundle::Check(bytes); };
  engine::Routine download = client->AssetClient().Download(
      song.AssetUrl(), path, {}, {}, std::move(progress), false, song.BackupAssetUrl(), opens);
  co_yield std::move(download);
}

void StampDownload(const Song& song) {
  StorageRegistry::Instance().PlayerSelections().SetSongAssetTime(song.id, engine::DateTime::Now());
}

}  // namespace

bool AssetDeliveryDownload::IsDownloaded(const Song& song) {
  // A stage of the build is always at hand: there is nothing to download.
  if (song.isIncludeInBuild) return true;
  IFileStorage& files = StorageRegistry::Instance().Files();
  if (song.AssetUrl().empty() && song.BackupAssetUrl().empty())
    return PlayerDataStore::IsDebugMode && engine::PlayerPrefs::GetInt("IsDownloaded" + song.weekId, 0) >= 1;
  if (song.gameType == SongGameType::WUMBIX_HTML) {
    const std::string local = FileDownloaderClient().GetLocalFilePath(song.AssetUrl());
    return !local.empty() && files.Exists(local);
  }
  return CachedBundleOpens(song.GetCachedAssetPath(Song::gameDifficultMode()));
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
  if (!CachedBundleOpens(path)) {
    engine::Routine fetch = FetchBundle(song, path, report);
    co_yield std::move(fetch);
    if (StorageRegistry::Instance().Files().Exists(path)) StampDownload(song);
  }
  if (autoUnloadAsset) UnloadBundle(unloadAllLoadedObjects);
  if (StorageRegistry::Instance().Files().Exists(path)) {
    engine::Result<engine::Ref<engine::AssetBundle>> opened = engine::AssetBundle::Open(path);
    if (opened) {
      bundle_ = opened.Value();
      bundlePath_ = path;
      bundleSongId_ = song.id;
    } else {
      engine::Log::Error("Stage bundle of " + song.id + " does not open: " + opened.ErrorMessage());
    }
  }
  report(1);
}

engine::Routine AssetDeliveryDownload::DownloadBundle(Song song, bool replace,
                                                      std::function<void(float)> progressCallback,
                                                      std::function<void(bool)> onDone) {
  auto finish = [&](bool downloaded) {
    if (onDone) engine::Guarded("AssetDeliveryDownload done", [&] { onDone(downloaded); });
  };
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  if (!song.NeedToDownloadAsset() || path.empty()) {
    finish(IsDownloaded(song));
    co_return;
  }
  if (!replace && CachedBundleOpens(path)) {
    finish(true);
    co_return;
  }
  const std::string target = replace ? path + ".new" : path;
  engine::Routine fetch = FetchBundle(song, target, std::move(progressCallback));
  co_yield std::move(fetch);
  if (!StorageRegistry::Instance().Files().Exists(target)) {
    finish(false);
    co_return;
  }
  if (replace) {
    RemoveDownloadedSong(song);
    std::error_code error;
    std::filesystem::rename(target, path, error);
    if (error) {
      engine::Log::Error("The new stage bundle of " + song.id +
                         " cannot replace the old: " + error.message());
      (void)engine::Files::Delete(target, engine::DataFolder::Path());
      finish(false);
      co_return;
    }
  }
  StampDownload(song);
  finish(true);
}

void AssetDeliveryDownload::RemoveDownloadedSong(const Song& song) {
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  if (path.empty()) return;
  if (bundle_ && bundlePath_ == path) UnloadBundle(true);
  if (engine::Status deleted = engine::Files::Delete(path, engine::DataFolder::Path()); !deleted)
    engine::Log::Error("Cannot delete the stage bundle of " + song.id + ": " + deleted.ErrorMessage());
  StorageRegistry::Instance().PlayerSelections().DeleteSongAssetTime(song.id);
}

bool AssetDeliveryDownload::IsLoaded(const Song& song) const {
  if (song.isIncludeInBuild) return true;
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  return !path.empty() && bundle_ && bundlePath_ == path;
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

engine::GameObject* AssetDeliveryDownload::GetMapAssetFromBunlde(const std::string& name) {
  engine::AssetBundle* bundle = bundle_.Get();
  if (!bundle) return nullptr;
  engine::Result<engine::Ref<engine::GameObject>> asset = bundle->LoadTemplate(name);
  return asset ? asset.Value().Get() : nullptr;
}

void AssetDeliveryDownload::UnloadAllCurrentAssets(const std::vector<std::string>& keptSongIds) {
  if (!bundle_ || std::find(keptSongIds.begin(), keptSongIds.end(), bundleSongId_) != keptSongIds.end())
    return;
  UnloadBundle(true);
}

void AssetDeliveryDownload::OnDestroy() {
  UnloadBundle(true);
}

void AssetDeliveryDownload::UnloadBundle(bool unloadAllLoadedObjects) {
  if (engine::AssetBundle* bundle = bundle_.Get()) bundle->Unload(!unloadAllLoadedObjects);
  bundle_ = nullptr;
  bundlePath_.clear();
  bundleSongId_.clear();
}

}  // namespace tapline

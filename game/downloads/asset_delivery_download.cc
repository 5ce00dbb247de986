#include "game/downloads/asset_delivery_download.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <system_error>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/data/data_document.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "game/catalogue/song.h"
#include "game/net/application_client.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

std::string BuiltInMapPath(const std::string& songId) {
  return "maps/" + songId;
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

// The stage a song plays from its bundle: the bundle's first template, built, with its MapData.
engine::Result<engine::GameObject*> StageOf(engine::AssetBundle& bundle) {
  for (const engine::BundleAssetInfo& asset : bundle.Manifest().assets) {
    if (asset.kind != engine::BundleAssetKind::Template) continue;
    engine::Result<engine::Ref<engine::GameObject>> map = bundle.LoadTemplate(asset.name);
    if (!map) return engine::Error{map.ErrorMessage()};
    if (AssetDeliveryDownload::isStage && !AssetDeliveryDownload::isStage(*map.Value().Get()))
      return engine::Error{"its template " + asset.name + " is no stage"};
    return map.Value().Get();
  }
  return engine::Error{"it holds no template"};
}

// Whether the bundle at `path` holds the song's stage; it is opened for the look and closed again.
engine::Status HoldsStage(const std::string& path) {
  engine::Result<engine::Ref<engine::AssetBundle>> opened = engine::AssetBundle::Open(path);
  if (!opened) return engine::Error{opened.ErrorMessage()};
  engine::Result<engine::GameObject*> stage = StageOf(*opened.Value());
  opened.Value()->Unload(false);
  return stage ? engine::OkStatus() : engine::Status(engine::Error{stage.ErrorMessage()});
}

void LogDiscarded(const Song& song, const std::string& reason) {
  engine::Log::Error("Stage bundle of " + song.id + " has no usable stage and is discarded: " + reason);
}

void StampDownload(const Song& song) {
  StorageRegistry::Instance().PlayerSelections().SetSongAssetTime(song.id, engine::DateTime::Now());
}

}  // namespace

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
      // A bundle the song cannot play from would otherwise count as downloaded for good.
      if (engine::Result<engine::GameObject*> stage = StageOf(*bundle_); !stage) {
        LogDiscarded(song, stage.ErrorMessage());
        RemoveDownloadedSong(song);
      }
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
  // The song's own bundle held for play was looked at when it was loaded, and holds the bundle's name.
  if (bundleSongId_ != song.id)
    if (engine::Status stage = HoldsStage(target); !stage) {
      LogDiscarded(song, stage.ErrorMessage());
      (void)engine::Files::Delete(target, engine::DataFolder::Path());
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
  if (song.isIncludeInBuild) return engine::Templates::Load(BuiltInMapPath(song.id));
  engine::AssetBundle* bundle = bundle_.Get();
  if (!bundle || bundlePath_ != song.GetCachedAssetPath(Song::gameDifficultMode())) return nullptr;
  engine::Result<engine::GameObject*> stage = StageOf(*bundle);
  return stage ? stage.Value() : nullptr;
}

void AssetDeliveryDownload::ReleaseBuiltInMap(const std::string& songId) {
  if (!songId.empty()) engine::DataDocuments::ReleaseTemplate(BuiltInMapPath(songId));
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

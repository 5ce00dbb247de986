/*
 * Brings a song's stage bundle to disk, keeps one bundle open for play and hands out the stage
 * template from it. CheckAndDownloadMap downloads and opens, DownloadMap and DownloadMapHtml only
 * fetch, and GetMap answers from the open bundle or the built-in templates. bundle_, bundlePath_
 * and bundleSongId_ describe the open bundle together: HoldStage sets them and UnloadBundle clears
 * them. Where no download serves, TryPack takes over; it waits on isDone, and its pack load
 * reports failure a frame later. HoldStage deletes a bundle that does not open or has no usable
 * stage.
 */
#include "game/downloads/asset_delivery_download.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include "engine/bundle/bundle_open_operation.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/data/data_document.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "engine/text/text_format.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/core/game_helper.h"
#include "game/core/settings_store.h"
#include "game/core/text_translation.h"
#include "game/net/application_client.h"
#include "game/net/asset_bundle_center.h"
#include "game/net/cached_file_downloader.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http_response.h"
#include "game/storage/player_data_store.h"
#include "game/storage/player_selection_storage.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

// Loading and releasing both build the name here, so ReleaseBuiltInMap names the same template
// that GetMap loaded.
std::string BuiltInMapPath(const std::string& songId) {
  return "maps/" + songId;
}

// The address a song's bundle is downloaded from and its backup; an empty primary leaves the backup alone,
// with no backup of its own.
std::pair<std::string, std::string> Addresses(const Song& song) {
  std::pair<std::string, std::string> addresses{song.AssetUrl(), song.BackupAssetUrl()};
  if (addresses.first.empty()) std::swap(addresses.first, addresses.second);
  return addresses;
}

// The settings' choice of server first, the other as backup; an empty first leaves the other alone.
std::pair<std::string, std::string> ChosenAddresses(const Song& song) {
  std::pair<std::string, std::string> addresses{song.AssetUrl(), song.BackupAssetUrl()};
  // With the main server switched off, {A, B} becomes {B, A}. If B is empty the result is {A, ""},
  // so the first address is empty only when both are.
  if (!SettingsStore::IsUseMainServer()) std::swap(addresses.first, addresses.second);
  if (addresses.first.empty()) return {addresses.second, {}};
  return addresses;
}

// Fetches the song's bundle from its primary, then its backup address into `path`; a body that does not
// open as a bundle is never kept.
engine::Routine FetchBundle(Song song, std::string path, std::function<void(float)> progress) {
  ApplicationClient* client = ApplicationClient::Instance();
  // Without a client the routine ends with nothing fetched and no error; DownloadBundle finds out
  // by looking for the file.
  if (!client) co_return;
  auto [url, backupUrl] = Addresses(song);
  engine::Routine download = client->AssetClient().Download(url, path, {}, {}, std::move(progress), false,
                                                            backupUrl, DownloadVerification::Bundle());
  co_yield std::move(download);
}

// Opens the bundle at `path` on a worker, its templates parsed there too, so no frame reads or parses it.
engine::Routine OpenOffFrame(std::string path, engine::Result<engine::Ref<engine::AssetBundle>>& opened) {
  // `opened` is written only after the wait, so the caller's variable must outlive this routine.
  // CheckHoldsStage keeps it in its own frame and stays suspended until the opening is done.
  engine::BundleOpenOptions options;
  options.parseTemplates = true;
  std::shared_ptr<engine::BundleOpenOperation> operation = engine::AssetBundle::OpenAsync(path, options);
  engine::RoutineItem wait = engine::Wait::For(operation);
  co_yield std::move(wait);
  // An operation that ends without a bundle counts as failed even if it does not say so.
  if (operation->Failed() || !operation->Bundle())
    opened = engine::Error{operation->ErrorMessage()};
  else
    opened = operation->Bundle();
}

// The template the bundle lists first under a name containing `name`; an error when there is none.
engine::Result<engine::GameObject*> TemplateNamed(engine::AssetBundle& bundle, const std::string& name) {
  const std::optional<std::string> found = bundle.FindAssetName(name);
  if (!found) return engine::Error{"it holds no template named " + name};
  engine::Result<engine::Ref<engine::GameObject>> map = bundle.LoadTemplate(*found);
  if (!map) return engine::Error{map.ErrorMessage()};
  return map.Value().Get();
}

// The stage a song plays from its bundle: the template named for the difficulty, else for the song, with
// its MapData.
engine::Result<engine::GameObject*> StageOf(engine::AssetBundle& bundle, const Song& song) {
  engine::Result<engine::GameObject*> map = TemplateNamed(bundle, song.GetDifficultyAssetId());
  // On any difficulty but normal a bundle without a template for that difficulty can still supply
  // the song's general one. If that is missing too, the error returned is the one of this second
  // lookup.
  if (!map && Song::gameDifficultMode() != DifficultMode::normal) map = TemplateNamed(bundle, song.id);
  if (!map) return map;
  // isStage is a hook that may be unset; then whatever template was found is accepted.
  if (AssetDeliveryDownload::isStage && !AssetDeliveryDownload::isStage(*map.Value()))
    return engine::Error{"its template " + map.Value()->Name() + " is no stage"};
  return map;
}

// Whether the bundle at `path` holds the song's stage; it is opened (off the frame) for the look and
// closed again.
engine::Routine CheckHoldsStage(Song song, std::string path, engine::Status& holds) {
  // Starts as an error, so that it cannot pass for a bundle before OpenOffFrame has filled it in.
  engine::Result<engine::Ref<engine::AssetBundle>> opened = engine::Error{""};
  engine::Routine open = OpenOffFrame(path, opened);
  co_yield std::move(open);
  if (!opened) {
    holds = engine::Error{opened.ErrorMessage()};
    co_return;
  }
  engine::Result<engine::GameObject*> stage = StageOf(*opened.Value(), song);
  // The template is looked up before the bundle closes. Afterwards `stage` is only asked whether
  // it succeeded; its pointer must not be followed any more.
  opened.Value()->Unload(false);
  holds = stage ? engine::OkStatus() : engine::Status(engine::Error{stage.ErrorMessage()});
}

void LogDiscarded(const Song& song, const std::string& reason) {
  engine::Log::Error("Stage bundle of " + song.id + " has no usable stage and is discarded: " + reason);
}

// Recorded per song id with Now(), whereas DownloadTimes is kept per address with UtcNow(); the
// two records are not interchangeable.
void StampDownload(const Song& song) {
  StorageRegistry::Instance().PlayerSelections().SetSongAssetTime(song.id, engine::DateTime::Now());
}

}  // namespace

std::string AssetDeliveryDownload::ProgressText(const std::string& label, const std::string& songName,
                                                float fraction, float bundleFileSize) {
  std::string text = label + " " + songName + "..." + GameHelper::FormatPercent(fraction);
  // A size of zero or less leaves the size out of the text.
  if (bundleFileSize > 0) text += engine::TextFormat::Format(" of {0}MB", bundleFileSize);
  return text;
}

// Ends in one of three ways: a pack attempt when nothing needs downloading but no stage is at
// hand, an immediate return when there is nothing to do or no way to do it, or a download whose
// items are relayed to the caller. It returns no verdict; IsLoaded answers that afterwards. The
// arguments are held by value because the routine is suspended long after the call that made it.
engine::Routine AssetDeliveryDownload::CheckAndDownloadMap(Song song, bool autoUnloadAsset,
                                                           bool unloadAllLoadedObjects,
                                                           std::function<void(float)> progressCallback) {
  // Captures by reference into the coroutine's frame, so this helper must not be kept anywhere
  // that outlives the routine.
  auto report = [&](float progress) {
    if (progressCallback)
      engine::Guarded("AssetDeliveryDownload progress", [&] { progressCallback(progress); });
  };
  auto show = [](const std::string& text) {
    if (AssetBundleCenter::showLoadingText)
      engine::Guarded("AssetDeliveryDownload text", [&] { AssetBundleCenter::showLoadingText(text); });
  };
  // Taken once, for the difficulty in force at the start. HoldStage records this path, and
  // IsLoaded and GetMap compare it with the path for the difficulty in force when they are asked.
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  ApplicationClient* client = ApplicationClient::Instance();
  if (!song.isIncludeInBuild && !song.NeedToDownloadAsset() && !GetMap(song)) {
    engine::Routine pack = TryPack(song, nullptr, nullptr, autoUnloadAsset, unloadAllLoadedObjects);
    co_yield std::move(pack);
    report(1);
    co_return;
  }
  // A bundle already held under this path counts as done, so a repeated call neither downloads nor
  // reopens it. Progress 1 is still reported, so that a waiting progress bar can finish.
  if (song.isIncludeInBuild || !song.NeedToDownloadAsset() || path.empty() ||
      (bundle_ && bundlePath_ == path) || !client) {
    report(1);
    co_return;
  }
  auto [url, backupUrl] = ChosenAddresses(song);
  engine::Routine download =
      client->AssetClient().Download(url, path, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA, false, backupUrl,
                                     false, DownloadVerification::Bundle());
  // The downloader hands each record out twice; the bundle is opened for the first response only, and a
  // failure goes to the pack load once.
  bool opened = false;
  bool failed = false;
  // Stepping the download by hand lets each item be read here before it is passed on.
  while (download.MoveNext()) {
    const engine::RoutineItem& item = download.Current();
    const std::string label =
        TextTranslation::Translate(song.HasCachedAsset() ? "Loading song from cached" : "Downloading map");
    if (const auto* step = item.Value().As<DownloadProgress>()) {
      show(ProgressText(label, song.songName, step->progress, song.bundleFileSize));
      report(step->progress);
    } else if (const auto* response = item.Value().As<HttpResponse>()) {
      show(ProgressText(label, song.songName, 1, song.bundleFileSize));
      const bool fromCache = response->fromCache;
      if (!opened) {
        opened = true;
        // The old bundle is let go only once a response has arrived, and before the new one is
        // opened.
        if (autoUnloadAsset) UnloadBundle(unloadAllLoadedObjects);
        engine::Routine hold = HoldStage(song, path);
        co_yield std::move(hold);
        // HoldStage lets the bundle go again when it has no usable stage, so the held path is
        // tested before the time is stamped. A copy served from the cache keeps its earlier stamp.
        if (bundle_ && bundlePath_ == path && !fromCache) StampDownload(song);
      }
      report(1);
    } else if (item.Value().Is<RequestError>() && !failed) {
      failed = true;
      // The stage at hand plays; the caller's IsLoaded decides.
      if (GetMap(song)) co_return;
      engine::Routine pack = TryPack(song, nullptr, nullptr, autoUnloadAsset, unloadAllLoadedObjects);
      co_yield std::move(pack);
      report(1);
    }
    // `item` refers into the download, which stands still until the next MoveNext, so it can still
    // be used after the yields above.
    engine::RoutineItem again = engine::Wait::Same(item);
    co_yield std::move(again);
  }
}

// Fetches the file without opening it for play, so a caller that wants the stage still has to load
// it. A built-in song, or one whose stage is at hand with nothing to download, succeeds at once;
// the pack route can only end in onFail.
engine::Routine AssetDeliveryDownload::DownloadMap(Song song, bool autoUnloadAsset,
                                                   std::function<void()> onSuccess,
                                                   std::function<void()> onFail,
                                                   std::function<void(float)> onProgress) {
  auto succeed = [&] {
    if (onSuccess) engine::Guarded("AssetDeliveryDownload success", onSuccess);
  };
  if (!song.NeedToDownloadAsset()) {
    if (song.isIncludeInBuild || GetMap(song)) {
      succeed();
      co_return;
    }
    // `succeed` refers to onSuccess, so it must not be called once the callback has been moved
    // away.
    engine::Routine pack = TryPack(song, std::move(onSuccess), std::move(onFail), autoUnloadAsset, true);
    co_yield std::move(pack);
    co_return;
  }
  bool downloaded = false;
  // The last callback writes to a local of this routine, which stays alive because the routine is
  // suspended until the fetch ends.
  engine::Routine fetch =
      DownloadBundle(song, false, std::move(onProgress), [&](bool done) { downloaded = done; });
  co_yield std::move(fetch);
  if (downloaded) {
    engine::Log::Info("Download file completed :: " + song.id);
    isDone = true;
    succeed();
    co_return;
  }
  if (GetMap(song)) co_return;
  engine::Routine pack = TryPack(song, std::move(onSuccess), std::move(onFail), autoUnloadAsset, true);
  co_yield std::move(pack);
}

// Differs from DownloadMap in where and how it saves: the file goes to the path the file
// downloader derives from the address, not to the song's cached asset path, and the download runs
// with default verification instead of the bundle check. The bundle is not opened here.
engine::Routine AssetDeliveryDownload::DownloadMapHtml(Song song, bool autoUnloadAsset,
                                                       std::function<void()> onSuccess,
                                                       std::function<void()> onFail,
                                                       std::function<void(float)> onProgress) {
  ApplicationClient* client = ApplicationClient::Instance();
  const auto [url, backupUrl] = ChosenAddresses(song);
  const std::string path = client ? client->FileDownloaderClient().GetLocalPath(url) : std::string();
  if (!song.NeedToDownloadAsset() || path.empty()) {
    co_yield engine::Wait::NextFrame();
    co_return;
  }
  engine::Routine download = client->AssetClient().Download(
      url, path, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA, false, backupUrl, false, DownloadVerification{});
  // The downloader hands each record out twice; the outcome is told once.
  bool answered = false;
  while (download.MoveNext()) {
    const engine::RoutineItem& item = download.Current();
    if (const auto* step = item.Value().As<DownloadProgress>()) {
      if (onProgress) engine::Guarded("AssetDeliveryDownload progress", [&] { onProgress(step->progress); });
    } else if (item.Value().Is<HttpResponse>() && !answered) {
      // Set before any callback runs or pack load begins, so the second copy of the record falls
      // through to the plain wait below.
      answered = true;
      engine::Log::Info("Download file completed :: " + song.id);
      isDone = true;
      if (onSuccess) engine::Guarded("AssetDeliveryDownload success", onSuccess);
    } else if (item.Value().Is<RequestError>() && !answered) {
      answered = true;
      if (song.isIncludeInBuild || GetMap(song)) co_return;
      engine::Routine pack = TryPack(song, onSuccess, onFail, autoUnloadAsset, true);
      co_yield std::move(pack);
    }
    engine::RoutineItem again = engine::Wait::Same(item);
    co_yield std::move(again);
  }
}

void AssetDeliveryDownload::LoadPack(const Song& song, std::function<void()> successCallback,
                                     std::function<void()> failCallback, bool autoUnloadAsset,
                                     bool unloadAllLoadedObjects) {
  (void)successCallback;  // no pack ever loads
  // Must be cleared before the routine starts: TryPack waits on this flag, and a true left by an
  // earlier download would end that wait at once.
  isDone = false;
  if (autoUnloadAsset && bundle_) UnloadBundle(unloadAllLoadedObjects);
  StartCoroutine(LoadPackRoutine(song.weekId, std::move(failCallback)));
}

engine::Routine AssetDeliveryDownload::LoadPackRoutine(std::string weekId,
                                                       std::function<void()> failCallback) {
  // Puts the failure on a later frame, so LoadPack has returned before the callback runs.
  co_yield engine::Wait::NextFrame();
  // Set before the callback. A callback that starts another pack load clears the flag again, and
  // setting it afterwards would end that new wait too early.
  isDone = true;
  engine::Log::Error("Couldn't load pack " + weekId + " : Not support asset delivery");
  if (failCallback) engine::Guarded("AssetDeliveryDownload pack failure", failCallback);
}

engine::Routine AssetDeliveryDownload::TryPack(Song song, std::function<void()> successCallback,
                                               std::function<void()> failCallback, bool autoUnloadAsset,
                                               bool unloadAllLoadedObjects) {
  engine::Log::Info("This song is load from server");
  LoadPack(song, std::move(successCallback), std::move(failCallback), autoUnloadAsset,
           unloadAllLoadedObjects);
  // LoadPack runs its work as a separate coroutine, so the flag is the only sign of its end that
  // can be waited on here.
  co_yield engine::Wait::Until([this] { return isDone; });
}

engine::Routine AssetDeliveryDownload::HoldStage(Song song, std::string path) {
  // Map bundles are released by hand (UnloadAllCurrentAssets), never with a scene.
  auto opened = std::make_shared<engine::Ref<engine::AssetBundle>>();
  // The callback owns a share of the slot it writes to, so the slot exists even if the callback
  // runs after this routine is gone.
  engine::Routine open = AssetBundleCenter::Instance()->LoadLocalAssetBundleAsync(
      path, true, "Loading song from cached",
      [opened](engine::Ref<engine::AssetBundle> bundle) { *opened = bundle; });
  co_yield std::move(open);
  if (!*opened) {
    // A copy that does not open would be served until it expires.
    engine::Log::Error("Stage bundle of " + song.id + " does not open and is deleted");
    RemoveDownloadedSong(song);
    co_return;
  }
  // All three fields are set before the stage is checked, because RemoveDownloadedSong unloads the
  // bundle only when bundlePath_ matches the song's path.
  bundle_ = *opened;
  bundlePath_ = path;
  bundleSongId_ = song.id;
  // A bundle the song cannot play from would otherwise count as downloaded for good.
  isDone = true;
  if (engine::Result<engine::GameObject*> stage = StageOf(*bundle_, song); !stage) {
    LogDiscarded(song, stage.ErrorMessage());
    RemoveDownloadedSong(song);
  }
}

// Brings the file to disk without holding it, and calls onDone once on each way out. With
// `replace` the new copy is fetched next to the old one as "<path>.new" and takes its place only
// after the stage check, so a failed fetch leaves the old copy untouched. Without `replace`, a
// cached file that opens is accepted as it is.
engine::Routine AssetDeliveryDownload::DownloadBundle(Song song, bool replace,
                                                      std::function<void(float)> progressCallback,
                                                      std::function<void(bool)> onDone) {
  auto finish = [&](bool downloaded) {
    if (onDone) engine::Guarded("AssetDeliveryDownload done", [&] { onDone(downloaded); });
  };
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  if (!song.NeedToDownloadAsset() || path.empty()) {
    // With nothing to fetch, the answer is whether the song already counts as downloaded.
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
  // FetchBundle gives no result of its own, so the presence of the file decides.
  if (!StorageRegistry::Instance().Files().Exists(target)) {
    finish(false);
    co_return;
  }
  // The song's own bundle held for play was looked at when it was loaded, and holds the bundle's name.
  if (bundleSongId_ != song.id) {
    engine::Status stage = engine::OkStatus();
    engine::Routine check = CheckHoldsStage(song, target, stage);
    co_yield std::move(check);
    if (!stage) {
      LogDiscarded(song, stage.ErrorMessage());
      (void)engine::Files::Delete(target, engine::DataFolder::Path());
      finish(false);
      co_return;
    }
  }
  if (replace) {
    // Closes and deletes the old copy to free the name for the rename. It also deletes the song's
    // asset time, so it has to come before StampDownload.
    RemoveDownloadedSong(song);
    std::error_code error;
    // This overload reports failure through `error` instead of throwing.
    std::filesystem::rename(target, path, error);
    if (error) {
      engine::Log::Error("The new stage bundle of " + song.id +
                         " cannot replace the old: " + error.message());
      (void)engine::Files::Delete(target, engine::DataFolder::Path());
      finish(false);
      co_return;
    }
  }
  // Two records are written: the song's asset time, and the time of the address ChosenAddresses
  // puts first. That is the address CheckAndDownloadMap asks for, even when the bytes came from
  // the other server.
  StampDownload(song);
  // The copy is fresh for the delivery too, which then needs no request.
  StorageRegistry::Instance().DownloadTimes().SetDownloadTime(engine::DateTime::UtcNow(),
                                                              ChosenAddresses(song).first);
  finish(true);
}

void AssetDeliveryDownload::RemoveDownloadedSong(const Song& song) {
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  if (path.empty()) return;
  // Closed first, together with its objects, so that no open bundle is left on a file about to be
  // deleted. A bundle held under another path stays open.
  if (bundle_ && bundlePath_ == path) UnloadBundle(true);
  if (engine::Status deleted = engine::Files::Delete(path, engine::DataFolder::Path()); !deleted)
    engine::Log::Error("Cannot delete the stage bundle of " + song.id + ": " + deleted.ErrorMessage());
  // Cleared even when the deletion failed and was logged.
  StorageRegistry::Instance().PlayerSelections().DeleteSongAssetTime(song.id);
}

// Goes by path alone: a built-in song counts as loaded without a look for its template, and any
// other song only while the open bundle is the one for the current difficulty.
bool AssetDeliveryDownload::IsLoaded(const Song& song) const {
  if (song.isIncludeInBuild) return true;
  const std::string path = song.GetCachedAssetPath(Song::gameDifficultMode());
  return !path.empty() && bundle_ && bundlePath_ == path;
}

engine::GameObject* AssetDeliveryDownload::GetMap(const Song& song) {
  engine::AssetBundle* bundle = bundle_.Get();
  // The held bundle comes first, even for a built-in song. If it has no usable stage, a built-in
  // song goes on to its templates and any other song gets null.
  if (bundle && bundlePath_ == song.GetCachedAssetPath(Song::gameDifficultMode())) {
    engine::Result<engine::GameObject*> stage = StageOf(*bundle, song);
    if (stage) return stage.Value();
  }
  if (!song.isIncludeInBuild) return nullptr;
  // A song imported from a beatmap has no stage of its own: it plays on the default one.
  if (song.IsImported()) {
    const std::string stage = BuiltInMapPath(std::string(PlayerSelectionStorage::DEFAULT_MAP));
    // Existence is asked first, so a missing default stage gives null instead of an attempt to
    // load it.
    return engine::Templates::Exists(stage) ? engine::Templates::Load(stage) : nullptr;
  }
  // The difficulty's own template wins over the song's general one.
  for (const std::string& name : {song.GetDifficultyAssetId(), song.id})
    if (engine::Templates::Exists(BuiltInMapPath(name))) return engine::Templates::Load(BuiltInMapPath(name));
  return nullptr;
}

void AssetDeliveryDownload::ReleaseBuiltInMap(const std::string& songId) {
  // An empty id would name the bare prefix "maps/" and no template.
  if (!songId.empty()) engine::DataDocuments::ReleaseTemplate(BuiltInMapPath(songId));
}

// Searches whichever bundle is held, without comparing song or difficulty and without the isStage
// test of StageOf. Null means that no bundle is open, no name matches or the template does not
// load.
engine::GameObject* AssetDeliveryDownload::GetMapAssetFromBunlde(const std::string& name) {
  engine::AssetBundle* bundle = bundle_.Get();
  if (!bundle) return nullptr;
  engine::Result<engine::GameObject*> asset = TemplateNamed(*bundle, name);
  return asset ? asset.Value() : nullptr;
}

void AssetDeliveryDownload::UnloadAllCurrentAssets(const std::vector<std::string>& keptSongIds) {
  // Holding the bundle of song "a", the list {"a", "b"} leaves it open and {"b"} closes it. With
  // no bundle held there is nothing to do.
  if (!bundle_ || std::find(keptSongIds.begin(), keptSongIds.end(), bundleSongId_) != keptSongIds.end())
    return;
  UnloadBundle(true);
}

void AssetDeliveryDownload::OnDestroy() {
  // Map bundles are not released with a scene, so the component has to close the one it still
  // holds.
  UnloadBundle(true);
}

void AssetDeliveryDownload::UnloadBundle(bool unloadAllLoadedObjects) {
  // The flag is negated on its way to Unload: true here arrives there as false.
  if (engine::AssetBundle* bundle = bundle_.Get()) bundle->Unload(!unloadAllLoadedObjects);
  // The fields are cleared even when the reference was already empty, so that no old path or song
  // id can match later.
  bundle_ = nullptr;
  bundlePath_.clear();
  bundleSongId_.clear();
}

}  // namespace tapline

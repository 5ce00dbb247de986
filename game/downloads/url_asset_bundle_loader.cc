/*
 * Drives a routine of the download client and turns its first outcome into a loaded asset or a
 * failure. The constructor's flags choose between a downloading and a cache-only source, and what
 * that source yields is also passed on, so the caller still sees progress and the client's own
 * records. On the first outcome Load runs the callback that is due, yields its own result record,
 * then the client's record. An outcome without a bundle makes Load remove the kept file through
 * DeleteCachedFile.
 */
#include "game/downloads/url_asset_bundle_loader.h"

#include <optional>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/core/debug_logger.h"
#include "game/downloads/load_results.h"
#include "game/net/application_client.h"
#include "game/net/cached_file_downloader.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http_response.h"

namespace tapline {
namespace {

const char* Flag(bool value) {
  return value ? "True" : "False";
}

}  // namespace
bool UrlAssetBundleLoader::IsCached() const {
  return ApplicationClient::Instance()->FileDownloaderClient().HasValidCache(url_, true, numCachedHours_);
}

void UrlAssetBundleLoader::DeleteCachedFile(const std::string& url) {
  if (url.empty()) return;
  const std::string path = ApplicationClient::Instance()->FileDownloaderClient().GetLocalPath(url);
  if (path.empty() || !engine::Files::Exists(path)) return;
  if (engine::Status deleted = engine::Files::Delete(path, engine::DataFolder::Path()); !deleted)
    engine::Log::Error("Cached bundle not deleted: " + deleted.ErrorMessage());
}

engine::Routine UrlAssetBundleLoader::Load(LoadTarget target, Success onSuccess, Failed onFailed) {
  DebugLogger::Log("START LOAD BUNDLE FROM URL: " + url_ + ", " + assetName_ + " ignoreCacheExpired: " +
                   Flag(ignoreCacheExpired_) + " needDownloadBeforeLoad: " + Flag(needDownloadBeforeLoad_) +
                   " numCachedHours: " + std::to_string(numCachedHours_));
  // Checked before the client is asked for anything, so an empty name costs no download.
  if (url_.empty() || assetName_.empty()) {
    if (onFailed) onFailed();
    const LoadFailedResult failed;
    co_yield engine::Yield::Value(failed);
    co_return;
  }
  const FileDownloaderClient& files = ApplicationClient::Instance()->FileDownloaderClient();
  // `ignoreCacheExpired_` reaches only the cache-only call; the downloading one is not given it.
  // The hour count goes to both.
  engine::Routine source = needDownloadBeforeLoad_
                               ? files.DownloadBundle(url_, true, numCachedHours_)
                               : files.LoadCachedBundle(url_, ignoreCacheExpired_, numCachedHours_);
  // The client hands each record out twice; the caller hears of the outcome once.
  bool reported = false;
  while (source.MoveNext()) {
    const engine::YieldValue* value = source.Current().Get<engine::YieldValue>();
    const auto* result = value ? value->As<BundleDownloadResult>() : nullptr;
    const auto* error = value ? value->As<RequestError>() : nullptr;
    // Progress matches neither record type, and the second copy of an outcome arrives with
    // `reported` set, so both pass through unchanged and run no callback.
    if ((!result && !error) || reported) {
      engine::RoutineItem same = engine::Wait::Same(source.Current());
      co_yield std::move(same);
      continue;
    }
    reported = true;
    // A copy of the client's record, kept to be handed on after Load's own result.
    const engine::YieldValue record = *value;
    if (error) {
      DebugLogger::Log("Couldn't load pack " + assetName_ + " : " + url_ + " from " +
                       (needDownloadBeforeLoad_ ? "server" : "cache"));
      if (onFailed) onFailed();
      const LoadFailedResult failed;
      co_yield engine::Yield::Value(failed);
    } else if (engine::AssetBundle* bundle = result->bundle.Get()) {
      engine::Object* wanted = LoadTargetFromBundle(*bundle, assetName_, target);
      if (wanted) {
        if (onSuccess) onSuccess(wanted);
        // This yield comes before the unload below, so the caller receives the object while the
        // bundle is still open; the unload waits until the routine is resumed.
        const LoadedObjectResult loaded{engine::Ref<engine::Object>(wanted)};
        co_yield engine::Yield::Value(loaded);
      } else {
        const LoadFailedResult failed;
        co_yield engine::Yield::Value(failed);
      }
      // What was loaded stays; the bundle closes.
      if (engine::AssetBundle* open = result->bundle.Get()) open->Unload(true);
    } else {
      DebugLogger::Log("AssetBundle is null");
      // A kept file that is no bundle would be served again until it expires.
      DeleteCachedFile(url_);
      const LoadFailedResult failed;
      co_yield engine::Yield::Value(failed);
    }
    // After a successful load the caller thus sees LoadedObjectResult, then this record, then the
    // client's second copy from the pass-through branch.
    engine::RoutineItem again(record);
    co_yield std::move(again);
  }
}

}  // namespace tapline

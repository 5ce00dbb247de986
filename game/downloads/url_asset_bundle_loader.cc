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
  const std::string localPath =
      url_.empty() ? std::string() : ApplicationClient::Instance()->FileDownloaderClient().GetLocalPath(url_);
  if (url_.empty() || assetName_.empty() || localPath.empty()) {
    if (onFailed) onFailed();
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }

  std::optional<RequestError> error;
  if (needDownloadBeforeLoad_) {
    engine::Routine download = ApplicationClient::Instance()->AssetClient().Download(
        url_, localPath, numCachedHours_, false, {}, true);
    while (download.MoveNext()) {
      const engine::RoutineItem& item = download.Current();
      if (const auto* failed = item.Value().As<RequestError>()) {
        error = *failed;
        break;
      }
      if (item.Value().Is<HttpResponse>()) break;
      co_yield engine::Wait::Same(item);
    }
  } else if (!engine::Files::Exists(localPath) ||
             (!ignoreCacheExpired_ && !ApplicationClient::Instance()->FileDownloaderClient().HasValidCache(
                                          url_, true, numCachedHours_))) {
    error = RequestError{"Empty downloaded file!"};
  }
  if (error) {
    DebugLogger::Log("Couldn't load pack " + assetName_ + " : " + url_ + " from " +
                     (needDownloadBeforeLoad_ ? "server" : "cache"));
    if (onFailed) onFailed();
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_yield engine::Yield::Value(*error);
    co_return;
  }

  engine::Result<engine::Ref<engine::AssetBundle>> opened = engine::AssetBundle::Open(localPath);
  if (!opened || !opened.Value()) {
    DebugLogger::Log("AssetBundle is null");
    // A kept file that is no bundle would be served again until it expires.
    (void)engine::Files::Delete(localPath, engine::DataFolder::Path());
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  engine::AssetBundle* bundle = opened.Value().Get();
  engine::Object* wanted = LoadTargetFromBundle(*bundle, assetName_, target);
  bundle->Unload(true);
  if (!wanted) {
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  if (onSuccess) onSuccess(wanted);
  co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(wanted)});
}

}  // namespace tapline

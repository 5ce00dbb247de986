/*
 * Turns one bundle load into component events. Download raises the start event and starts
 * DownloadRoutine, which steps the loader's routine itself, turns its results into OnDownloaded or
 * OnFailed and yields everything else to the engine.
 */
#include "game/downloads/download_asset.h"

#include "engine/core/guard.h"
#include "engine/core/wait.h"
#include "game/core/game_config.h"
#include "game/downloads/load_results.h"
#include "game/downloads/url_asset_bundle_loader.h"

namespace tapline {

void DownloadAsset::Describe(engine::TypeBuilder<DownloadAsset>& type) {
  type.Field("isDownloaded", &DownloadAsset::isDownloaded)
      .Field("url", &DownloadAsset::url)
      .Field("id", &DownloadAsset::id)
      .Field("onDownloaded", &DownloadAsset::onDownloaded)
      .Field("onFailed", &DownloadAsset::onFailed)
      .Field("onStartDownload", &DownloadAsset::onStartDownload)
      .Field("isShowFullLoading", &DownloadAsset::isShowFullLoading)
      .Operation("Download", &DownloadAsset::Download);
}

void DownloadAsset::Download() {
  // Listeners run before the routine reads url and id, so a change they make counts for this
  // download.
  onStartDownload.Invoke();
  StartCoroutine(DownloadRoutine());
}

void DownloadAsset::OnDownloaded(engine::GameObject* /*downloaded*/) {
  isDownloaded = true;
  onDownloaded.Invoke();
}

void DownloadAsset::OnFailed() {
  isDownloaded = false;
  onFailed.Invoke();
}

engine::Routine DownloadAsset::DownloadRoutine() {
  UrlAssetBundleLoader loader(url, id, false, true, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA);
  engine::Routine load = loader.Load(LoadTarget::Template());
  // Read once, so showing and ending the overlay go by the same value even if the flag changes
  // during the load.
  const bool overlay = isShowFullLoading;
  if (overlay && fullLoading.start) {
    const std::string label = fullLoading.englishText ? fullLoading.englishText("Downloading data") : "";
    engine::Guarded("DownloadAsset overlay", [&] { fullLoading.start(label + " : " + id); });
  }
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (item.Value().Is<LoadFailedResult>()) {
      OnFailed();
    } else if (const auto* loaded = item.Value().As<LoadedObjectResult>()) {
      // An object that is no GameObject arrives as null and still counts as downloaded.
      OnDownloaded(dynamic_cast<engine::GameObject*>(loaded->loadedObject.Get()));
    } else {
      // Only items that are no result are passed on.
      engine::RoutineItem same = engine::Wait::Same(item);
      co_yield std::move(same);
    }
  }
  if (overlay && fullLoading.end) engine::Guarded("DownloadAsset overlay", fullLoading.end);
}

}  // namespace tapline

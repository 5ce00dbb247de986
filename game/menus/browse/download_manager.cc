#include "game/menus/browse/download_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/guard.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/menus/browse/menu_texts.h"

namespace tapline {

void DownloadManager::Describe(engine::TypeBuilder<DownloadManager>& /*type*/) {}

void DownloadManager::DownloadSong(const Song& song, SongCallback onSuccess, SongCallback onFailure,
                                   std::function<void(float)> onProgress) {
  if (IsDownloadingSong(song)) return;
  queue_.push_back({song, std::move(onSuccess), std::move(onFailure), std::move(onProgress)});
  RunQueue();
}

bool DownloadManager::IsDownloadingSong(const Song& song) const {
  return std::any_of(queue_.begin(), queue_.end(),
                     [&](const Entry& entry) { return entry.song.id == song.id; });
}

void DownloadManager::OnEnable() {
  if (!queue_.empty()) RunQueue();
}

void DownloadManager::RunQueue() {
  if (running_ || queue_.empty() || !GetGameObject()->ActiveInHierarchy()) return;
  running_ = true;
  if (!StartCoroutine(DownloadQueued())) running_ = false;
}

engine::Routine DownloadManager::DownloadQueued() {
  while (!queue_.empty()) {
    // A copy: the callbacks may queue further songs.
    const Entry entry = queue_.front();
    auto downloaded = std::make_shared<bool>(false);
    engine::Routine download = AssetDeliveryDownload::Instance()->DownloadBundle(
        entry.song, false, entry.onProgress, [downloaded](bool done) { *downloaded = done; });
    co_yield std::move(download);
    if (*downloaded) {
      MenuTexts::Toast("text_3005", "Downloaded successfully");
      if (entry.onSuccess) engine::Guarded("DownloadManager success", [&] { entry.onSuccess(entry.song); });
    } else {
      MenuTexts::Toast("text_3006", "Download failed");
      if (entry.onFailure) engine::Guarded("DownloadManager failure", [&] { entry.onFailure(entry.song); });
    }
    queue_.pop_front();
  }
  running_ = false;
}

}  // namespace tapline

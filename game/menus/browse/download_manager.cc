#include "game/menus/browse/download_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/wait.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/downloads/load_results.h"
#include "game/menus/browse/menu_texts.h"

namespace tapline {

void DownloadManager::Describe(engine::TypeBuilder<DownloadManager>& /*type*/) {}

void DownloadManager::DownloadSong(const Song& song, SongCallback onSuccess, SongCallback onFailure,
                                   std::function<void(float)> onProgress) {
  if (IsDownloadingSong(song)) return;
  queue_.push_back(
      {song, std::move(onSuccess), std::move(onFailure), std::move(onProgress), nullptr, {}, {}});
  RunQueue();
}

bool DownloadManager::IsDownloadingSong(const Song& song) const {
  return std::any_of(queue_.begin(), queue_.end(),
                     [&](const Entry& entry) { return !entry.character && entry.song.id == song.id; });
}

void DownloadManager::DownloadCharacter(std::shared_ptr<const CharacterResource> record,
                                        CharacterCallback onSuccess, CharacterCallback onFailure,
                                        std::function<void(float)> onProgress) {
  if (!record || IsDownloadingCharacter(*record)) return;
  queue_.push_back(
      {{}, {}, {}, std::move(onProgress), std::move(record), std::move(onSuccess), std::move(onFailure)});
  RunQueue();
}

bool DownloadManager::IsDownloadingCharacter(const CharacterResource& record) const {
  return std::any_of(queue_.begin(), queue_.end(),
                     [&](const Entry& entry) { return entry.character.get() == &record; });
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
    if (entry.character) {
      co_yield DownloadCharacterEntry(entry.character, downloaded);
    } else {
      engine::Routine download = AssetDeliveryDownload::Instance()->DownloadBundle(
          entry.song, false, entry.onProgress, [downloaded](bool done) { *downloaded = done; });
      co_yield std::move(download);
    }
    if (*downloaded) {
      MenuTexts::Toast("text_3005", "Downloaded successfully");
      engine::Guarded("DownloadManager success", [&] {
        if (entry.character && entry.onCharacterSuccess) entry.onCharacterSuccess(*entry.character);
        if (!entry.character && entry.onSuccess) entry.onSuccess(entry.song);
      });
    } else {
      MenuTexts::Toast("text_3006", "Download failed");
      engine::Guarded("DownloadManager failure", [&] {
        if (entry.character && entry.onCharacterFailure) entry.onCharacterFailure(*entry.character);
        if (!entry.character && entry.onFailure) entry.onFailure(entry.song);
      });
    }
    queue_.pop_front();
  }
  running_ = false;
}

// A character is fetched by its own load: done at its loaded object, failed at a failure or an end
// without one.
engine::Routine DownloadManager::DownloadCharacterEntry(std::shared_ptr<const CharacterResource> record,
                                                        std::shared_ptr<bool> downloaded) {
  engine::Routine load = record->Load();
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (item.Value().As<LoadFailedResult>()) co_return;
    if (item.Value().As<LoadedObjectResult>()) {
      *downloaded = true;
      co_return;
    }
    co_yield engine::Wait::Same(item);
  }
}

}  // namespace tapline

/*
 * Runs queued downloads one after another, with `isProcessing_` as the gate. A request only
 * appends an item; `Update` starts the front one when the gate is open, and the item stays in the
 * queue while its routine runs. Songs report through callbacks and characters through the results
 * their routine yields, but both end in `Finish`, which removes the item and opens the gate again.
 */
#include "game/menus/browse/download_manager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/wait.h"
#include "game/core/debug_logger.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/downloads/load_results.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

namespace {

// The outcome a download reported last; shared with callbacks that may outlive the routine.
using Outcome = std::shared_ptr<std::optional<bool>>;

}  // namespace

void DownloadManager::Describe(engine::TypeBuilder<DownloadManager>& /*type*/) {}

void DownloadManager::DownloadSong(std::shared_ptr<const Song> song, SongCallback onSuccess,
                                   SongCallback onFailure, std::function<void(float)> onProgress) {
  if (!song || IsDownloadingSong(*song)) return;
  listItemDownloads_.push_back(std::make_shared<const Item>(
      SongItem{std::move(song), std::move(onSuccess), std::move(onFailure), std::move(onProgress)}));
}

// Compares addresses, not ids. `get_if` gives null for a character item, so those are passed over.
bool DownloadManager::IsDownloadingSong(const Song& song) const {
  return std::any_of(listItemDownloads_.begin(), listItemDownloads_.end(), [&](const auto& item) {
    const auto* queued = std::get_if<SongItem>(item.get());
    return queued && queued->song.get() == &song;
  });
}

void DownloadManager::DownloadCharacter(std::shared_ptr<const CharacterResource> record,
                                        CharacterCallback onSuccess, CharacterCallback onFailure,
                                        std::function<void(float)> onProgress) {
  if (!record || IsDownloadingCharacter(*record)) return;
  listItemDownloads_.push_back(std::make_shared<const Item>(
      CharacterItem{std::move(record), std::move(onSuccess), std::move(onFailure), std::move(onProgress)}));
}

bool DownloadManager::IsDownloadingCharacter(const CharacterResource& record) const {
  return std::any_of(listItemDownloads_.begin(), listItemDownloads_.end(), [&](const auto& item) {
    const auto* queued = std::get_if<CharacterItem>(item.get());
    return queued && queued->character.get() == &record;
  });
}

void DownloadManager::Update() {
  if (!listItemDownloads_.empty() && !isProcessing_) StartNextDownload();
}

void DownloadManager::OnDisable() {
  // The head starts afresh once the queue is back.
  StopAllCoroutines();
  // A stopped routine does not reach `Finish`, which normally clears the flag. Left set, it would
  // keep `Update` from starting anything again.
  isProcessing_ = false;
}

void DownloadManager::StartNextDownload() {
  isProcessing_ = true;
  // A shared hold on the item, handed on to the routine. The item remains at the front of the
  // queue, which is what lets an interrupted download be started again.
  std::shared_ptr<const Item> head = listItemDownloads_.front();
  if (const auto* song = std::get_if<SongItem>(head.get())) {
    DebugLogger::Log("START DOWNLOAD :: " + song->song->songName);
    StartCoroutine(DownloadSongRoutine(std::move(head)));
  } else {
    DebugLogger::Log("START DOWNLOAD :: CharacterDownloadInfo");
    StartCoroutine(DownloadCharacterRoutine(std::move(head)));
  }
}

engine::Routine DownloadManager::DownloadSongRoutine(std::shared_ptr<const Item> item) {
  // The reference stays valid across the wait because the routine's own `item` parameter keeps the
  // object alive.
  const SongItem& queued = std::get<SongItem>(*item);
  const Outcome outcome = std::make_shared<std::optional<bool>>();
  // The callbacks hold the shared outcome by value, so a late call writes to live memory even
  // after the routine has gone.
  auto onSuccess = [outcome] { *outcome = true; };
  auto onFail = [outcome] { *outcome = false; };
  AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
  // Nothing held is let go: a failed fetch must not unload the stage of a song that is starting meanwhile.
  engine::Routine download =
      queued.song->gameType == SongGameType::WUMBIX_HTML
          ? delivery->DownloadMapHtml(*queued.song, false, onSuccess, onFail, queued.onProgress)
          : delivery->DownloadMap(*queued.song, false, onSuccess, onFail, queued.onProgress);
  co_yield std::move(download);
  // The last report wins: true followed by false is a failure, and so is no report.
  Finish(item, outcome->value_or(false));
}

// A character's download is stepped to its end; its waits are handed out as they are.
engine::Routine DownloadManager::DownloadCharacterRoutine(std::shared_ptr<const Item> item) {
  engine::Routine load = std::get<CharacterItem>(*item).character->Download();
  std::optional<bool> outcome;
  // Stepped by hand, not yielded whole, because the outcome is visible only in the values that
  // pass by.
  while (load.MoveNext()) {
    const engine::RoutineItem& step = load.Current();
    if (step.Value().Is<LoadFailedResult>()) {
      DebugLogger::Log("Loader: LoadFailedResult");
      // Does not end the loop: the download runs on to its own end, and a later result can still
      // replace this one.
      outcome = false;
    } else if (step.Value().Is<LoadedObjectResult>()) {
      DebugLogger::Log("Loader: LoadedObjectResult");
      outcome = true;
    }
    engine::RoutineItem same = engine::Wait::Same(step);
    co_yield std::move(same);
  }
  Finish(item, outcome.value_or(false));
}

// `item` refers to the routine's own pointer, not to the queue's element, so it survives the erase
// below and a callback that queues more downloads.
void DownloadManager::Finish(const std::shared_ptr<const Item>& item, bool succeeded) {
  if (succeeded)
    TranslatedToast::ShowById("text_3005", "Downloaded successfully");
  else
    TranslatedToast::ShowById("text_3006", "Download failed");
  // The item is still queued while its callback runs, so asking for the same object again from
  // there does nothing. A retry has to wait until the item has left.
  engine::Guarded("DownloadManager outcome", [&] {
    if (const auto* song = std::get_if<SongItem>(item.get())) {
      const SongCallback& callback = succeeded ? song->onSuccess : song->onFailure;
      if (callback) callback(*song->song);
    } else {
      const auto& character = std::get<CharacterItem>(*item);
      const CharacterCallback& callback = succeeded ? character.onSuccess : character.onFailure;
      if (callback) callback(*character.character);
    }
  });
  // Removes by pointer, so another item for a song with the same id stays.
  std::erase(listItemDownloads_, item);
  isProcessing_ = false;
}

}  // namespace tapline

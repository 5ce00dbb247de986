#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <variant>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/catalogue/song.h"
#include "game/cosmetics/character_resource.h"

namespace tapline {

// The queue of offline song and character downloads, placed in the menus. Items are the very song or
// character objects queued (two song objects of one id are two items); they run one at a time in request
// order, each starting on a frame after the one before it ended. An item's outcome is decided once, when
// its download has ended, from the last outcome it reported (none counts as a failure): the toast
// "Downloaded successfully" or "Download failed" shows, then the caller's callback runs, then the item
// leaves the queue. A download that the menus leave (the object deactivated) starts again when they come
// back; one in flight when the object goes ends without callbacks.
class DownloadManager : public engine::Component {
 public:
  using SongCallback = std::function<void(const Song&)>;
  using CharacterCallback = std::function<void(const CharacterResource&)>;

  // The queue of the open menus; null where there is none.
  static DownloadManager* Instance() { return instance_.Get(); }

  // Queues the song unless that object is queued already (its callbacks then stay those of the first
  // request). A web-game song is fetched as its game file, every other song as its stage bundle.
  void DownloadSong(std::shared_ptr<const Song> song, SongCallback onSuccess, SongCallback onFailure,
                    std::function<void(float)> onProgress);
  // While that song object is queued, including during its callbacks.
  bool IsDownloadingSong(const Song& song) const;
  // Queues the record unless it is queued already; its Download is what fetches it (a GIF character's
  // pictures, every other record's load). The progress callback is kept but never called: a download
  // reports no progress.
  void DownloadCharacter(std::shared_ptr<const CharacterResource> record, CharacterCallback onSuccess,
                         CharacterCallback onFailure, std::function<void(float)> onProgress);
  bool IsDownloadingCharacter(const CharacterResource& record) const;

  void Awake() override { instance_ = this; }
  void Update() override;
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<DownloadManager>& type);

 private:
  struct SongItem {
    std::shared_ptr<const Song> song;
    SongCallback onSuccess;
    SongCallback onFailure;
    std::function<void(float)> onProgress;
  };
  struct CharacterItem {
    std::shared_ptr<const CharacterResource> character;
    CharacterCallback onSuccess;
    CharacterCallback onFailure;
    std::function<void(float)> onProgress;
  };
  using Item = std::variant<SongItem, CharacterItem>;

  void StartNextDownload();
  engine::Routine DownloadSongRoutine(std::shared_ptr<const Item> item);
  engine::Routine DownloadCharacterRoutine(std::shared_ptr<const Item> item);
  // The toast, the callback of the outcome, then the item leaves the queue and the next may start.
  void Finish(const std::shared_ptr<const Item>& item, bool succeeded);

  std::deque<std::shared_ptr<const Item>> listItemDownloads_;
  bool isProcessing_ = false;
  inline static engine::Ref<DownloadManager> instance_;
};

}  // namespace tapline

#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/catalogue/song.h"
#include "game/cosmetics/character_resource.h"

namespace tapline {

// The queue of offline song and character downloads, placed in the menus: one at a time, each ending in the
// toast "Downloaded successfully" or "Download failed" and the callbacks of whoever queued it. A download
// that the menus leave (the object deactivated) starts again when they come back; one in flight when the
// object goes ends without callbacks.
class DownloadManager : public engine::Component {
 public:
  using SongCallback = std::function<void(const Song&)>;
  using CharacterCallback = std::function<void(const CharacterResource&)>;

  // The queue of the open menus; null where there is none.
  static DownloadManager* Instance() { return instance_.Get(); }

  // Queues the song unless it is queued already (its callbacks then stay those of the first request).
  void DownloadSong(const Song& song, SongCallback onSuccess, SongCallback onFailure,
                    std::function<void(float)> onProgress);
  // While the song is queued, including during its callbacks.
  bool IsDownloadingSong(const Song& song) const;
  // Queues the record unless it is queued already; its load is what fetches it.
  void DownloadCharacter(std::shared_ptr<const CharacterResource> record, CharacterCallback onSuccess,
                         CharacterCallback onFailure, std::function<void(float)> onProgress);
  bool IsDownloadingCharacter(const CharacterResource& record) const;

  void Awake() override { instance_ = this; }
  void OnEnable() override;
  void OnDisable() override { running_ = false; }

  static void Describe(engine::TypeBuilder<DownloadManager>& type);

 private:
  // A song entry, or a character entry when `character` is set.
  struct Entry {
    Song song;
    SongCallback onSuccess;
    SongCallback onFailure;
    std::function<void(float)> onProgress;
    std::shared_ptr<const CharacterResource> character;
    CharacterCallback onCharacterSuccess;
    CharacterCallback onCharacterFailure;
  };

  void RunQueue();
  engine::Routine DownloadQueued();
  static engine::Routine DownloadCharacterEntry(std::shared_ptr<const CharacterResource> record,
                                                std::shared_ptr<bool> downloaded);

  std::deque<Entry> queue_;
  bool running_ = false;
  inline static engine::Ref<DownloadManager> instance_;
};

}  // namespace tapline

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "game/catalogue/song_catalogue_reader.h"
#include "game/catalogue/song_data.h"

namespace tapline {

// Brings the catalogue up to date once per run: once the remote configuration is applied it downloads the
// main catalogue bundle, checks it and hands it to the level controller, then the ads catalogue, and
// meanwhile the web mini-game list.
//
// A download lands in a staging file beside the cache and replaces the cached bundle only once it has
// opened and passed the checks (every song either in the build or downloadable, every id a safe file
// name), so a corrupt or hostile answer never displaces the catalogue that works. The address counts as
// downloaded only then too.
class SongDataLoaderController : public engine::Component {
 public:
  inline static engine::Ref<SongDataLoaderController> ins;

  // The built-in catalogues; only their addresses are used. Unset, the main one is the level controller's
  // built-in catalogue once read.
  engine::Ref<SongData> defaultSongData;
  engine::Ref<SongData> defaultSongDataAds;
  bool isStartDownloadSongData = false;
  // The main step is over: loaded, failed, or nothing to load.
  bool isDownloadedSongData = false;
  bool isStartDownloadSongDataAds = false;
  bool isDownloadedSongDataAds = false;
  bool isStartDownloadListSongsHtml5 = false;
  bool isDownloadedListSongsHtml5 = false;
  bool isSkipDownload = false;
  // Run once the level controller lists a downloaded or cached main catalogue (a big one some frames
  // after its hand-over).
  engine::CallbackList<> onDownloadedSongData;
  // Shows a catalogue download's progress ("Loading Song Data: 12.50%") on the loading overlay; the
  // composition root hands in the overlay's text, and without one the progress is not shown.
  inline static std::function<void(const std::string& text)> showLoadingText;

  // The check every catalogue passes before it is used, built-in or downloaded: an error naming the first
  // song that cannot be played (neither in the build nor downloadable, or an id that is no safe file name)
  // and their count. One such song refuses the whole catalogue. Safe on any thread for a catalogue that
  // thread alone uses, given the difficulty.
  static engine::Status CheckSongs(const SongData& catalogue,
                                   DifficultMode difficulty = Song::gameDifficultMode());
  // CheckSongs with today's difficulty, for a reader's worker.
  static SongCatalogueReader::Check SongCheck();

  static void Describe(engine::TypeBuilder<SongDataLoaderController>& type);
  // A second loader removes its object; the first is kept across scenes.
  void Awake() override;
  void Update() override;

  void OnSongDataDownloaded(bool fromCache);
  void OnSongDataDownloadFailed();
  void OnSongDataAdsDownloaded(bool fromCache);
  void OnSongDataAdsDownloadFailed();
  void ShowSongDataLoadingProgress(float progress);
  engine::Routine LoadListSongsHtml5();

  // Where a download of the cached bundle at `cachePath` waits for its checks.
  static std::string StagingPath(const std::string& cachePath) { return cachePath + ".download"; }

 private:
  using Landed = void (SongDataLoaderController::*)(bool fromCache);
  using Failed = void (SongDataLoaderController::*)();
  // Starts one catalogue download: the cached copy when it may be used, else the address into staging.
  void StartDownload(const std::string& url, const std::string& backupUrl, const std::string& cachePath,
                     bool cacheAllowed, Landed landed, Failed failed, bool showProgress);
  // The file a success callback opens: the cached bundle, or the staging file of a fresh download.
  static std::string OpenedFile(const std::string& cachePath, bool fromCache);
  // Makes a checked download the cached bundle and records its address.
  static bool Adopt(const std::string& cachePath, bool fromCache);

  // A landed main catalogue being read (see SongCatalogueReader); its checks and hand-over follow in the
  // frame its reading ends.
  struct PendingCatalogue {
    std::unique_ptr<SongCatalogueReader> reader;
    std::string name;
    bool fromCache = false;
  };
  void FinishSongData(PendingCatalogue pending);
  void RejectSongData(bool fromCache);
  std::optional<PendingCatalogue> pendingSongData_;
  // The handed-over main catalogue whose expired song assets are still being swept.
  engine::Ref<SongData> sweepingSongData_;

  // The addresses of the downloads under way, recorded once they have been checked.
  std::string songDataUrl_;
  std::string songDataAdsUrl_;
};

}  // namespace tapline

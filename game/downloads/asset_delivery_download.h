#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/catalogue/song_download_state.h"
#include "game/core/singleton.h"

namespace tapline {

struct Song;

// The stage bundles of songs: the built-in stage of a song in the build ("maps/" + id), else the song's
// bundle for the current difficulty from the download cache or its primary or backup address. One
// downloaded bundle is held loaded at a time. Whether a song's stage is there, IsDownloaded, comes from
// SongDownloadState.
//
// A song's stage is the template named for its difficulty (GetDifficultyAssetId: id, id + "-easy", and
// id + "-hard" for HARD and HELL alike), else the one named for the id; names match as the bundle's
// FindAssetName does. There are no asset packs: a song neither in the build nor downloadable, and a
// download that failed, end in a pack load that fails a frame later (LoadPack).
class AssetDeliveryDownload : public Singleton<AssetDeliveryDownload>, public SongDownloadState {
 public:
  // Whether a bundle's template is a stage; the stage floor's test, handed in where the game's content is
  // registered. Unset, every template counts as one.
  inline static std::function<bool(const engine::GameObject&)> isStage;
  // "<label> <song>...<percent>%", the percent truncated, then " of <size>MB" when the size is known.
  static std::string ProgressText(const std::string& label, const std::string& songName, float fraction,
                                  float bundleFileSize);
  // Makes the song's stage available and loaded, reporting progress (ending with 1 whatever the outcome)
  // and showing "Downloading map <song>...NN%" (or "Loading song from cached ...") on the overlay
  // (AssetBundleCenter::showLoadingText). The
  // cached copy serves while its download stamp is fresh; a download is verified and kept only once it
  // checks as a bundle, and a broken one resumes at the next call. The bundle is opened and its stage
  // parsed off the frame. A cached bundle that does not open is deleted; a bundle whose first template is
  // no stage (MapData) is logged, deleted with its stamp and fetched again at the next call. Start it on a
  // component of the caller; afterwards IsLoaded and GetMap answer.
  engine::Routine CheckAndDownloadMap(Song song, bool autoUnloadAsset, bool unloadAllLoadedObjects,
                                      std::function<void(float)> progressCallback);
  // Downloads the song's bundle ahead of play (DownloadBundle, without `replace`), telling the outcome once:
  // onSuccess when the bundle is on the device (or the song is in the build), else onFail from the pack
  // load that follows. A failed download of a song whose stage is already at hand ends with neither.
  // Each callback may be missing.
  engine::Routine DownloadMap(Song song, bool autoUnloadAsset, std::function<void()> onSuccess,
                              std::function<void()> onFail, std::function<void(float)> onProgress);
  // The same for a web-game song, whose asset is one file kept at the download client's local path of its
  // address (the main-server setting picks which address is tried first, the other is the backup). A song
  // without a download address ends a frame later with neither callback.
  engine::Routine DownloadMapHtml(Song song, bool autoUnloadAsset, std::function<void()> onSuccess,
                                  std::function<void()> onFail, std::function<void(float)> onProgress);
  // The asset-pack load, which this build does not support: clears isDone, lets the held bundle go when
  // `autoUnloadAsset`, and a frame later logs "Couldn't load pack <week> : Not support asset delivery",
  // sets isDone and calls `failCallback`. `successCallback` is never called.
  void LoadPack(const Song& song, std::function<void()> successCallback, std::function<void()> failCallback,
                bool autoUnloadAsset, bool unloadAllLoadedObjects);
  // Keeps the song's bundle for the current difficulty on the device without loading it (an offline
  // download). With `replace` a bundle already there is fetched anew into a temporary copy that takes its
  // place only once it has arrived and opens, so a failed fetch keeps the old one. `onDone` gets whether
  // this fetch left a fresh bundle (without `replace`, also one that was already there). Start it on a
  // component of the caller. A bundle whose first template is no stage is logged and not kept.
  engine::Routine DownloadBundle(Song song, bool replace, std::function<void(float)> progressCallback,
                                 std::function<void(bool)> onDone);
  // Deletes the song's cached bundle of the current difficulty and its download stamp, and lets the held
  // bundle go when it is that one.
  void RemoveDownloadedSong(const Song& song);
  // In the build, or its bundle for the current difficulty opened and held.
  bool IsLoaded(const Song& song) const;
  // The song's stage template (see above: from the held bundle when it is the song's, else a built-in
  // "maps/" template of that name for a song of the build), when it has a MapData; null when it is not
  // available.
  engine::GameObject* GetMap(const Song& song);
  // A song of the build's stage template is destroyed, with the pictures only it loaded; the next GetMap
  // builds it anew. Nothing happens for another song.
  static void ReleaseBuiltInMap(const std::string& songId);
  // The template of that name in the held bundle (FindAssetName); null without a bundle or without such a
  // template.
  engine::GameObject* GetMapAssetFromBunlde(const std::string& name);
  // The held bundle goes, with what was loaded from it, unless it is the bundle of one of these songs.
  void UnloadAllCurrentAssets(const std::vector<std::string>& keptSongIds);

  void OnDestroy() override;

  // Set when a bundle is held, a pack load fails or DownloadMap succeeds; cleared when a pack load starts.
  bool isDone = false;

 private:
  void UnloadBundle(bool unloadAllLoadedObjects);
  // Opens the downloaded bundle off the frame and holds it when it has the song's stage.
  engine::Routine HoldStage(Song song, std::string path);
  engine::Routine LoadPackRoutine(std::string weekId, std::function<void()> failCallback);
  // LoadPack, then waits for its end.
  engine::Routine TryPack(Song song, std::function<void()> successCallback,
                          std::function<void()> failCallback, bool autoUnloadAsset,
                          bool unloadAllLoadedObjects);

  engine::Ref<engine::AssetBundle> bundle_;
  // The cached bundle path the loaded bundle came from.
  std::string bundlePath_;
  std::string bundleSongId_;
};

}  // namespace tapline

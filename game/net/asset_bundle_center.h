#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singleton.h"

namespace tapline {

// The one place bundles are opened from files on the device: one record per file path (exact match), so an
// open bundle is handed out again instead of opened twice, each tied to the scene that was active when its
// load began. A bundle goes with an unload of its scene (names compared without case) once a load of that
// scene (exact name) finished after it was opened, unless its opener releases it by hand. Bundles open on a
// worker with their templates parsed there, so no frame reads or parses them.
class AssetBundleCenter : public Singleton<AssetBundleCenter> {
 public:
  // The loading overlay's text for bundle loads and downloads, handed in where the game's content is
  // registered (the overlay stands above the network). Unset: no text.
  inline static std::function<void(const std::string&)> showLoadingText;

  struct LoadedBundleRecord {
    std::string absoluteLocalAssetPath;
    engine::Ref<engine::AssetBundle> bundle;
    bool isManualRelease = false;
    std::string sceneName;
    bool isSceneLoaded = false;
  };

  // The record's live bundle at once (onLoaded in the first step), else the file opened in the background;
  // onLoaded runs once at the end with the bundle, or null when the file does not open. A non-empty
  // `loadingText` shows "<label>...<percent>%" on the overlay once, as the open begins.
  engine::Routine LoadLocalAssetBundleAsync(std::string absoluteLocalAssetPath, bool isManualRelease,
                                            std::string loadingText,
                                            std::function<void(engine::Ref<engine::AssetBundle>)> onLoaded);

  // The same, the file opened at once on this thread: the bundle, or null when it does not open.
  engine::Ref<engine::AssetBundle> LoadLocalAssetBundle(const std::string& absoluteLocalAssetPath,
                                                        bool isManualRelease);

  const std::vector<LoadedBundleRecord>& Records() const { return loadedBundles_; }

  void OnEnable() override;
  void OnDestroy() override;

 private:
  LoadedBundleRecord* Find(const std::string& path);
  // Keeps a freshly opened bundle: in the path's dead record, else in a new one of `sceneName`.
  void Keep(const std::string& path, engine::Ref<engine::AssetBundle> bundle, bool isManualRelease,
            const std::string& sceneName);
  void OnSceneLoaded(const std::string& name);
  void OnSceneUnloaded(const std::string& name);

  std::vector<LoadedBundleRecord> loadedBundles_;
  int loadedHandler_ = 0;
  int unloadedHandler_ = 0;
};

}  // namespace tapline

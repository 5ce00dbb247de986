/*
 * Opens bundle files, remembers them in loadedBundles_ and releases them as scenes go. Both load
 * functions look for a live record first, then open the file and hand the result to Keep. The
 * handlers registered in OnEnable do the rest: a scene's load marks its records, and its later
 * unload releases the marked ones. Records move when the vector grows or is rebuilt, so a pointer
 * from Find must not be held across a suspension.
 */
#include "game/net/asset_bundle_center.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/bundle/bundle_open_operation.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wait.h"
#include "engine/text/strings.h"
#include "game/core/game_helper.h"
#include "game/core/text_translation.h"

namespace tapline {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 would become where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// Also returns a record whose bundle is gone, so callers test record->bundle as well before they
// use it.
AssetBundleCenter::LoadedBundleRecord* AssetBundleCenter::Find(const std::string& path) {
  for (LoadedBundleRecord& record : loadedBundles_)
    if (record.absoluteLocalAssetPath == path) return &record;
  return nullptr;
}

engine::Routine AssetBundleCenter::LoadLocalAssetBundleAsync(
    std::string absoluteLocalAssetPath, bool isManualRelease, std::string loadingText,
    std::function<void(engine::Ref<engine::AssetBundle>)> onLoaded) {
  // An empty onLoaded is allowed. The reference captures are good across the suspension because
  // the parameters live in the routine's frame.
  auto deliver = [&](engine::Ref<engine::AssetBundle> bundle) {
    if (onLoaded) engine::Guarded("AssetBundleCenter onLoaded", [&] { onLoaded(bundle); });
  };
  // Read before the wait, since another scene may be active once the file is open. A load begun in
  // scene A that ends in scene B is still recorded under A.
  const std::string sceneName = engine::SceneManager::ActiveSceneName();
  const engine::Ref<AssetBundleCenter> self(this);
  // A hit leaves the record as its first opener made it: this call's isManualRelease and the
  // active scene are not applied to it.
  if (LoadedBundleRecord* record = Find(absoluteLocalAssetPath); record && record->bundle) {
    deliver(record->bundle);
    co_return;
  }
  engine::BundleOpenOptions options;
  options.parseTemplates = true;
  std::shared_ptr<engine::BundleOpenOperation> operation =
      engine::AssetBundle::OpenAsync(absoluteLocalAssetPath, options);
  if (!loadingText.empty() && showLoadingText)
    showLoadingText(TextTranslation::Translate(loadingText) + "..." +
                    GameHelper::FormatPercent(operation->Progress()));
  engine::RoutineItem wait = engine::Wait::For(operation);
  // After this point `this` may be gone, so the code below reaches the center only through `self`.
  co_yield std::move(wait);
  engine::Ref<engine::AssetBundle> bundle = operation->Failed() ? nullptr : operation->Bundle();
  if (!bundle)
    engine::Log::Error("Bundle " + absoluteLocalAssetPath + " does not open: " + operation->ErrorMessage());
  // The registry may have gone with its scene object while the file opened.
  if (AssetBundleCenter* center = self.Get(); center && bundle)
    center->Keep(absoluteLocalAssetPath, bundle, isManualRelease, sceneName);
  // Runs even when the center is gone. The caller then gets a bundle that has no record, so no
  // scene unload here will release it.
  deliver(bundle);
}

engine::Ref<engine::AssetBundle> AssetBundleCenter::LoadLocalAssetBundle(
    const std::string& absoluteLocalAssetPath, bool isManualRelease) {
  if (LoadedBundleRecord* record = Find(absoluteLocalAssetPath); record && record->bundle)
    return record->bundle;
  engine::BundleOpenOptions options;
  options.parseTemplates = true;
  engine::Result<engine::Ref<engine::AssetBundle>> opened =
      engine::AssetBundle::Open(absoluteLocalAssetPath, options);
  if (!opened) {
    engine::Log::Error("Bundle " + absoluteLocalAssetPath + " does not open: " + opened.ErrorMessage());
    return nullptr;
  }
  Keep(absoluteLocalAssetPath, opened.Value(), isManualRelease, engine::SceneManager::ActiveSceneName());
  return opened.Value();
}

// A refilled record keeps its old scene name and flags; isManualRelease and sceneName are used for
// a new record only.
void AssetBundleCenter::Keep(const std::string& path, engine::Ref<engine::AssetBundle> bundle,
                             bool isManualRelease, const std::string& sceneName) {
  // Looked up again: after a background open the records may have moved meanwhile.
  if (LoadedBundleRecord* record = Find(path); record && !record->bundle)
    record->bundle = std::move(bundle);
  else
    loadedBundles_.push_back({path, std::move(bundle), isManualRelease, sceneName, false});
}

void AssetBundleCenter::OnEnable() {
  // OnEnable may run again without OnDestroy in between; removing the earlier handlers keeps a
  // scene event from being handled twice. An id of 0 means none is registered.
  if (loadedHandler_ != 0) engine::SceneManager::RemoveHandler(loadedHandler_);
  if (unloadedHandler_ != 0) engine::SceneManager::RemoveHandler(unloadedHandler_);
  const engine::Ref<AssetBundleCenter> self(this);
  loadedHandler_ =
      engine::SceneManager::AddSceneLoaded([self](const std::string& name, engine::LoadSceneMode mode) {
        engine::Log::Info("SCENE LOADED: " + name + ", " +
                          (mode == engine::LoadSceneMode::Single ? "Single" : "Additive"));
        if (AssetBundleCenter* center = self.Get()) center->OnSceneLoaded(name);
      });
  unloadedHandler_ = engine::SceneManager::AddSceneUnloaded([self](const std::string& name) {
    engine::Log::Info("SCENE UNLOADED: " + name);
    if (AssetBundleCenter* center = self.Get()) center->OnSceneUnloaded(name);
  });
}

void AssetBundleCenter::OnDestroy() {
  for (int* handler : {&loadedHandler_, &unloadedHandler_}) {
    if (*handler != 0) engine::SceneManager::RemoveHandler(*handler);
    *handler = 0;
  }
}

// Example: a bundle opened while scene A is already loaded starts unmarked, so the next unload of
// A keeps it. When A loads again it is marked here, and the unload after that releases it.
void AssetBundleCenter::OnSceneLoaded(const std::string& name) {
  for (LoadedBundleRecord& record : loadedBundles_)
    if (record.sceneName == name) record.isSceneLoaded = true;
}

void AssetBundleCenter::OnSceneUnloaded(const std::string& name) {
  const std::string scene = Lower(name);
  // The survivors are collected in a second vector, so nothing is erased from the list while the
  // loop runs over it.
  std::vector<LoadedBundleRecord> kept;
  for (LoadedBundleRecord& record : loadedBundles_) {
    const bool release =
        record.bundle && !record.isManualRelease && record.isSceneLoaded && Lower(record.sceneName) == scene;
    if (release) {
      engine::AssetBundle* bundle = record.bundle.Get();
      // Copied before the unload, because the warning still needs the name afterwards.
      const std::string bundleName = bundle->Manifest().name;
      // A failed unload is only logged; the record is dropped either way, and the loop goes on to
      // the other bundles.
      if (!engine::Guarded("AssetBundleCenter unload", [&] { bundle->Unload(false); }))
        engine::Log::Warning("The bundle is unloaded " + bundleName);
      continue;
    }
    // Records whose bundle has died are dropped here too, whichever scene they belong to.
    if (record.bundle) kept.push_back(std::move(record));
  }
  loadedBundles_ = std::move(kept);
}

}  // namespace tapline

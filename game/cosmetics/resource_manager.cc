/*
 * Merges the three collections into one list and fetches the catalogue bundle through a single
 * coroutine shared by the download and the cache-only load. Fetch passes each step of the loader
 * on to its caller, so the loaded manager arrives as a yielded value and is not stored here.
 */
#include "game/cosmetics/resource_manager.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/downloads/load_results.h"
#include "game/downloads/url_asset_bundle_loader.h"

namespace tapline {

std::vector<std::shared_ptr<CharacterResource>> ResourceManager::SelectedCharacters() const {
  std::vector<std::shared_ptr<CharacterResource>> all;
  std::unordered_set<std::string> listed;
  for (const auto& c : Dorvins())
    if (c) {
      all.push_back(c);
      // The player's ids are recorded but not tested: player a, a and companion a, b give a, a, b.
      listed.insert(c->Id());
    }
  for (const auto& side : {Selkas(), Opponents()})
    for (const auto& c : side)
      if (c && listed.insert(c->Id()).second) all.push_back(c);
  return all;
}

engine::Routine ResourceManager::Download() {
  return Fetch(false);
}

engine::Routine ResourceManager::LoadFromCache() {
  return Fetch(true);
}

engine::Routine ResourceManager::Fetch(bool fromCacheOnly) {
  const std::string url = GameConfig::CHARACTER_CLOUD_URL;
  // In both cases the routine ends without yielding a value, so a caller has to cope with getting
  // no result.
  if (url.empty() || (fromCacheOnly && GameConfig::IS_CALL_API_REQUEST < 1)) co_return;
  if (!fromCacheOnly) engine::Log::Info("DOWNLOAD CHARACTER: " + url);
  UrlAssetBundleLoader loader(url, "resourceManager", fromCacheOnly, !fromCacheOnly);
  engine::Routine load = loader.Load(LoadTarget::Asset<ResourceManager>("ResourceManager"));
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (const auto* loaded = item.Value().As<LoadedObjectResult>()) {
      const std::string type = loaded->loadedObject ? "ResourceManager" : "null";
      if (fromCacheOnly)
        engine::Log::Info(type);
      else
        DebugLogger::Log(type);
    }
    co_yield engine::Wait::Same(item);
  }
}

void ResourceManager::DeleteDownloadedFiles() {
  UrlAssetBundleLoader::DeleteCachedFile(GameConfig::CHARACTER_CLOUD_URL);
}

}  // namespace tapline

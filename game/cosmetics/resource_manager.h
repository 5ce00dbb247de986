#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/routine.h"
#include "engine/core/value_type.h"
#include "game/cosmetics/character_resource_collection.h"

namespace tapline {

// The three character collections in one asset, so a newer catalogue can come from the server as one
// bundle (asset "resourceManager"). The collections are held inline, as a bundle carries them.
class ResourceManager : public engine::DataAsset {
 public:
  std::vector<std::shared_ptr<CharacterResource>> allCharacters;
  std::shared_ptr<CharacterResourceCollection> dorvins;
  std::shared_ptr<CharacterResourceCollection> selkas;
  std::shared_ptr<CharacterResourceCollection> opponents;
  std::string assetUrl;

  CharacterResourceList Dorvins() const { return ListOf(dorvins); }
  CharacterResourceList Selkas() const { return ListOf(selkas); }
  CharacterResourceList Opponents() const { return ListOf(opponents); }
  bool HasDorvins() const { return dorvins != nullptr; }
  bool HasSelkas() const { return selkas != nullptr; }
  bool HasOpponents() const { return opponents != nullptr; }
  const std::string& AssetUrl() const { return assetUrl; }
  // Every character of the three slots, the player's first; a companion or opponent whose id is already
  // listed is left out (the player's own repeats stay).
  std::vector<std::shared_ptr<CharacterResource>> SelectedCharacters() const;

  // The bundle at GameConfig::CHARACTER_CLOUD_URL (nothing without one), its loader's values passed on.
  static engine::Routine Download();
  // The same from the file on the device only, while server calls are on.
  static engine::Routine LoadFromCache();
  // Deletes the cached bundle of GameConfig::CHARACTER_CLOUD_URL; nothing without one or without a file.
  static void DeleteDownloadedFiles();

  static void Describe(engine::RecordBuilder<ResourceManager>& r) {
    r.Field("allCharacters", &ResourceManager::allCharacters)
        .Field("dorvins", &ResourceManager::dorvins)
        .Field("selkas", &ResourceManager::selkas)
        .Field("opponents", &ResourceManager::opponents)
        .Field("assetUrl", &ResourceManager::assetUrl);
  }

 private:
  static CharacterResourceList ListOf(const std::shared_ptr<CharacterResourceCollection>& c) {
    return c ? c->Resources() : CharacterResourceList();
  }
  static engine::Routine Fetch(bool fromCacheOnly);
};

}  // namespace tapline

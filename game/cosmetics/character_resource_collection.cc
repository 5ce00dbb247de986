#include "game/cosmetics/character_resource_collection.h"

#include <algorithm>

#include "game/storage/player_data_store.h"

namespace tapline {

bool CharacterResourceCollection::HasAdsUnlockableLocked(std::string_view slotPrefix) const {
  return std::any_of(characterResources.begin(), characterResources.end(), [&](const CharacterResource& c) {
    return !PlayerDataStore::IsCharacterUnlocked(slotPrefix, c.id) && c.canUnlockByAds &&
           c.id.find("default-") == std::string::npos;
  });
}

}  // namespace tapline

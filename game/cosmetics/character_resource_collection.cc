/*
 * Picks out the characters of a collection that can still be won by watching an ad. Both list
 * methods go through IsAdPrize, so HasAdsUnlockableLocked is true exactly when
 * GetAdsUnlockableLocked would return something.
 */
#include "game/cosmetics/character_resource_collection.h"

#include <algorithm>

#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// Null entries in the list are skipped here, before the record is dereferenced.
bool IsAdPrize(const std::shared_ptr<CharacterResource>& c, std::string_view slotPrefix) {
  return c && CharacterResourceCollection::IsAdsUnlockableLocked(*c, slotPrefix);
}

}  // namespace

// "default-" counts anywhere in the id: "default-a" and "my-default-a" are both ruled out.
bool CharacterResourceCollection::IsAdsUnlockableLocked(const CharacterResource& c,
                                                        std::string_view slotPrefix) {
  return !PlayerDataStore::IsCharacterUnlocked(slotPrefix, c.Id()) && c.canUnlockByAds &&
         c.Id().find("default-") == std::string::npos;
}

bool CharacterResourceCollection::HasAdsUnlockableLocked(std::string_view slotPrefix) const {
  return std::any_of(characterResources.begin(), characterResources.end(),
                     [&](const auto& c) { return IsAdPrize(c, slotPrefix); });
}

std::vector<std::shared_ptr<CharacterResource>> CharacterResourceCollection::GetAdsUnlockableLocked(
    std::string_view slotPrefix) const {
  std::vector<std::shared_ptr<CharacterResource>> prizes;
  std::copy_if(characterResources.begin(), characterResources.end(), std::back_inserter(prizes),
               [&](const auto& c) { return IsAdPrize(c, slotPrefix); });
  return prizes;
}

}  // namespace tapline

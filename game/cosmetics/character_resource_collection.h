#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"
#include "game/cosmetics/character_resource.h"

namespace tapline {

// A read-only view of a list of character records (not a copy): it enumerates what the list holds when it
// is enumerated.
class CharacterResourceList {
 public:
  explicit CharacterResourceList(const std::vector<std::shared_ptr<CharacterResource>>* list = nullptr)
      : list_(list) {}
  using Items = std::vector<std::shared_ptr<CharacterResource>>;
  Items::const_iterator begin() const { return list_ ? list_->begin() : Items::const_iterator(); }
  Items::const_iterator end() const { return list_ ? list_->end() : Items::const_iterator(); }

 private:
  const Items* list_;
};

// The character items of one slot (player, companion or opponent), in display order; known by its asset
// name ("dorvins", "selkas", "opponents").
class CharacterResourceCollection : public engine::DataAsset {
 public:
  std::vector<std::shared_ptr<CharacterResource>> characterResources;

  CharacterResourceList Resources() const { return CharacterResourceList(&characterResources); }
  // Whether some character is still a prize for watching an ad: not unlocked under the slot's prefix,
  // unlockable by ads, and no built-in default (an id holding "default-").
  bool HasAdsUnlockableLocked(std::string_view slotPrefix) const;
  // Whether this one character is such a prize under the prefix.
  static bool IsAdsUnlockableLocked(const CharacterResource& c, std::string_view slotPrefix);
  // Every such character, in order, as a new list.
  std::vector<std::shared_ptr<CharacterResource>> GetAdsUnlockableLocked(std::string_view slotPrefix) const;

  static void Describe(engine::RecordBuilder<CharacterResourceCollection>& r) {
    r.Field("characterResources", &CharacterResourceCollection::characterResources);
  }
};

}  // namespace tapline

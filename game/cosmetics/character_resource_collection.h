#pragma once

#include <string_view>
#include <vector>

#include "game/cosmetics/character_resource.h"

namespace tapline {

// The character items of one slot (player, companion or opponent), in display order.
class CharacterResourceCollection {
 public:
  std::vector<CharacterResource> characterResources;

  // Whether some character is still a prize for watching an ad: not unlocked under the slot's unlock
  // prefix, unlockable by ads, and not one of the built-in defaults (ids holding "default-").
  bool HasAdsUnlockableLocked(std::string_view slotPrefix) const;
};

}  // namespace tapline

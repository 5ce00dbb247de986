#pragma once

#include <memory>

#include "game/cosmetics/character_resource_handle.h"

namespace tapline {

// The characters the player has selected for the three stage slots, read from the selection storage at
// each call.
class SelectedCharacterResource {
 public:
  static std::shared_ptr<const CharacterResourceHandle> Dorvin();
  static std::shared_ptr<const CharacterResourceHandle> Selka();
  static std::shared_ptr<const CharacterResourceHandle> Opponent();
};

}  // namespace tapline

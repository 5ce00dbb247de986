#pragma once

#include <memory>
#include <vector>

#include "engine/core/component_type.h"
#include "game/cosmetics/character_resource.h"
#include "game/menus/home/character_resource_collection_controller.h"

namespace tapline {

// The character maker's list of made characters: the character list with one character a row, listing
// the characters saved on the device, then the custom characters the game downloaded. It stands with the
// list it extends, above the modes' floor.
class CustomCharacterListController : public CharacterResourceCollectionController {
 public:
  // The saved characters' ids, newest first, joined by ",".
  static constexpr const char* kSavedKey = "GifDorvins";

  static void Describe(engine::TypeBuilder<CustomCharacterListController>& type);

  // A record per saved id, in stored order; an id whose description does not load is left out (logged).
  static std::vector<std::shared_ptr<CharacterResource>> LoadCharacterList();

  int CellsPerRow() const override;
  // One row per character, with no empty row after them.
  int GetNumberOfCells() override;
  // The records are read anew at every opening.
  void OnEnable() override;
};

}  // namespace tapline

#pragma once

#include "engine/core/component_type.h"
#include "game/menus/home/character_resource_collection_controller.h"

namespace tapline {

// The character maker's list of made characters: the character list with one character a row. It stands
// with the list it extends, above the modes' floor.
class CustomCharacterListController : public CharacterResourceCollectionController {
 public:
  static void Describe(engine::TypeBuilder<CustomCharacterListController>& type);

  int CellsPerRow() const override;
  // One row per character, with no empty row after them.
  int GetNumberOfCells() override;
};

}  // namespace tapline

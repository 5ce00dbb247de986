#include "game/menus/maker/custom_character_list_controller.h"

namespace tapline {

void CustomCharacterListController::Describe(engine::TypeBuilder<CustomCharacterListController>& type) {
  type.Inherit<CharacterResourceCollectionController>();
}

int CustomCharacterListController::CellsPerRow() const {
  return 1;
}

int CustomCharacterListController::GetNumberOfCells() {
  return listedCharacters ? static_cast<int>(listedCharacters->size()) : 0;
}

}  // namespace tapline

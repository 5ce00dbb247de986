#include "game/menus/maker/custom_character_list_controller.h"

#include "engine/ui/recycling_list_view.h"
#include "game/cosmetics/selected_character_resource.h"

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

void CustomCharacterListController::OnEnable() {
  std::vector<std::shared_ptr<CharacterResource>> records = LoadCharacterList();
  for (const std::shared_ptr<CharacterResource>& downloaded :
       SelectedCharacterResource::Instance()->customCharacters)
    if (downloaded) records.push_back(downloaded);
  listedCharacters = std::move(records);
  if (engine::RecyclingListView* list = scroller.Get(); list && isInitialized) list->ReloadData();
  CharacterResourceCollectionController::OnEnable();
}

}  // namespace tapline

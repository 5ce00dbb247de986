/*
 * Takes the player's judgement-text choice from the selection storage and leaves both the default
 * case and the load to LoadSelectedBuiltInItem.
 */
#include "game/cosmetics/selected_combo_text_resource.h"

#include "game/cosmetics/built_in_item.h"
#include "game/storage/storage_registry.h"

namespace tapline {

engine::Routine SelectedComboTextResource::GetCustomComboText() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  return LoadSelectedBuiltInItem(selections.HasCustomComboText(), kItemFolder, selections.ComboTextId());
}

}  // namespace tapline

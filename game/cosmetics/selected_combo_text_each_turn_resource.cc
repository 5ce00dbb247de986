/*
 * Reads the has-custom flag, then the stored id, and passes both with the folder to
 * LoadSelectedBuiltInItem, whose routine goes straight back to the caller.
 */
#include "game/cosmetics/selected_combo_text_each_turn_resource.h"

#include "game/cosmetics/built_in_item.h"
#include "game/storage/storage_registry.h"

namespace tapline {

engine::Routine SelectedComboTextEachTurnResource::GetCustomComboTextEachTurn() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  return LoadSelectedBuiltInItem(selections.HasCustomComboTextEachTurn(), kItemFolder,
                                 selections.ComboTextEachTurnId());
}

}  // namespace tapline

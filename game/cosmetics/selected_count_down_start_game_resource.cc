/*
 * Passes the stored countdown choice to LoadSelectedBuiltInItem, which receives the id even when
 * the flag says that nothing custom is selected.
 */
#include "game/cosmetics/selected_count_down_start_game_resource.h"

#include "game/cosmetics/built_in_item.h"
#include "game/storage/storage_registry.h"

namespace tapline {

engine::Routine SelectedCountDownStartGameResource::GetCountDownStartGame() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  return LoadSelectedBuiltInItem(selections.HasCustomCountdown(), kItemFolder, selections.CountdownId());
}

}  // namespace tapline

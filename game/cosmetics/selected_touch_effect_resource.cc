/*
 * Fetches the stored touch-effect flag and id and lets LoadSelectedBuiltInItem decide between no
 * item and a load from this kind's folder.
 */
#include "game/cosmetics/selected_touch_effect_resource.h"

#include "game/cosmetics/built_in_item.h"
#include "game/storage/storage_registry.h"

namespace tapline {

engine::Routine SelectedTouchEffectResource::GetCustomTouchEffect() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  return LoadSelectedBuiltInItem(selections.HasCustomTouchEffect(), kItemFolder, selections.TouchEffectId());
}

}  // namespace tapline

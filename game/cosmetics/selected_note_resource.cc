#include "game/cosmetics/selected_note_resource.h"

#include "game/core/debug_logger.h"
#include "game/cosmetics/selected_item_resource.h"
#include "game/storage/storage_registry.h"

namespace tapline {

engine::Routine SelectedNoteResource::GetInUseNote() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  if (!selections.HasCustomNoteSkin()) co_return;
  const std::string id = selections.NoteSkinId();
  DebugLogger::Log("Use note: " + id);
  co_yield SelectedItemResource::LoadBuiltIn(kThemeFolder, id);
}

}  // namespace tapline

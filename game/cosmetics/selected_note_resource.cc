#include "game/cosmetics/selected_note_resource.h"

#include "engine/routine/wait.h"
#include "game/core/debug_logger.h"
#include "game/cosmetics/built_in_item.h"
#include "game/cosmetics/load_results.h"
#include "game/storage/storage_registry.h"

namespace tapline {

engine::Routine SelectedNoteResource::GetInUseNote() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  if (!selections.HasCustomNoteSkin()) co_return;
  const std::string id = selections.NoteSkinId();
  DebugLogger::Log("Use note: " + id);
  engine::GameObject* theme = LoadBuiltInItem(kThemeFolder, id);
  if (!theme) {
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(theme)});
}

}  // namespace tapline

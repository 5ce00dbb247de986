#include "game/cosmetics/selected_note_resource.h"

#include "engine/core/game_object.h"
#include "game/core/debug_logger.h"
#include "game/cosmetics/load_results.h"
#include "game/cosmetics/note_theme_data.h"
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

NoteThemeData* SelectedNoteResource::ThemeOf(const engine::RoutineItem& item) {
  const LoadedObjectResult* loaded = item.Value().As<LoadedObjectResult>();
  engine::Object* object = loaded ? loaded->loadedObject.Get() : nullptr;
  engine::GameObject* root = dynamic_cast<engine::GameObject*>(object);
  if (auto* component = dynamic_cast<engine::Component*>(object)) root = component->GetGameObject();
  return root ? root->GetComponent<NoteThemeData>() : nullptr;
}

}  // namespace tapline

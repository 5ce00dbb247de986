#include "game/cosmetics/selected_note_resource.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/io/files.h"
#include "engine/routine/wait.h"
#include "game/core/debug_logger.h"
#include "game/cosmetics/load_results.h"
#include "game/storage/storage_registry.h"

namespace tapline {

engine::Routine SelectedNoteResource::GetInUseNote() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  if (!selections.HasCustomNoteSkin()) co_return;
  const std::string id = selections.NoteSkinId();
  DebugLogger::Log("Use note: " + id);
  const std::string path = kThemeFolder + id;
  engine::GameObject* theme = nullptr;
  // A stored id is outside text: it names a built-in theme only when it stays inside the themes' folder.
  if (const auto checked = engine::Files::ResolveUnder({}, id); !checked.Ok())
    engine::Log::Error("Note theme refused: " + checked.ErrorMessage());
  else
    theme = engine::Templates::Load(path);
  if (!theme) {
    engine::Log::Error("Couldn't not load object from " + path);
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(theme)});
}

}  // namespace tapline

/*
 * Delivers the note theme in use, either from the built-in templates or through the listed item's
 * own load. GetInUseNote yields the values and ThemeOf extracts the NoteThemeData from one of
 * them, so a caller passes each yielded item through it. GetCustomNote answers with the list's
 * record instead and loads nothing.
 */
#include "game/cosmetics/selected_note_resource.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/cosmetics/resources_prefab_loader.h"
#include "game/downloads/load_results.h"
#include "game/storage/storage_registry.h"

namespace tapline {

// The list's bundle asset keeps its name as written.
const CustomObjectKind SelectedNoteResource::kKind{"notes/ListNoteResourceCollection",
                                                   "notes",
                                                   &GameConfig::NOTE_CLOUD_URL,
                                                   "ListNoteResourceCollection",
                                                   &IPlayerSelectionStorage::HasCustomNoteSkin,
                                                   &IPlayerSelectionStorage::NoteSkinId,
                                                   nullptr};

engine::Routine SelectedNoteResource::GetInUseNote() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  if (!selections.HasCustomNoteSkin()) co_return;
  const std::string id = selections.NoteSkinId();
  const std::shared_ptr<const CustomObjectResource> item = FindListed(id);
  DebugLogger::Log("Use note: " + id + ", " + (item ? item->cloudAssetUrl : std::string()));
  // An unlisted theme, or a listed one without a cloud address, goes through the built-in template
  // first. For id "5" the path is "notes/5".
  if (!item || item->cloudAssetUrl.empty()) {
    const std::string path = std::string(kKind.itemFolder) + "/" + id;
    NoteThemeData* theme =
        ResourcesPrefabLoader::Exists(path) ? engine::Templates::LoadComponent<NoteThemeData>(path) : nullptr;
    if (!theme) engine::Log::Error("Couldn't load the note theme " + path);
    // Yielded even when the theme is null, so the caller gets a result with an empty object after
    // the logged error.
    co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(theme)});
  }
  // An unlisted theme ends here because it has no record to load. A listed one without a cloud
  // address continues, so its own load follows the built-in result.
  if (!item) co_return;
  engine::Routine load = item->Load();
  // The load is stepped by hand instead of being yielded whole, so that each delivered object can
  // be logged before the same item is passed on.
  while (load.MoveNext()) {
    const engine::RoutineItem& current = load.Current();
    if (const auto* loaded = current.Value().As<LoadedObjectResult>())
      DebugLogger::Log("LOAD CUSTOM NOTE: " +
                       (loaded->loadedObject ? loaded->loadedObject->ToString() : "null"));
    co_yield engine::Wait::Same(current);
  }
}

// Does not ask HasCustomNoteSkin, so the default selection also goes through the lookup and can
// end at the first entry.
std::shared_ptr<const CustomObjectResource> SelectedNoteResource::GetCustomNote() const {
  const std::string id = StorageRegistry::Instance().PlayerSelections().NoteSkinId();
  engine::Log::Info("Use note: " + id);
  if (std::shared_ptr<const CustomObjectResource> listed = FindListed(id)) return listed;
  const CustomObjectCollection* held = Collection();
  return held && !held->collection.empty() ? held->collection.front() : nullptr;
}

NoteThemeData* SelectedNoteResource::ThemeOf(const engine::RoutineItem& item) {
  const LoadedObjectResult* loaded = item.Value().As<LoadedObjectResult>();
  engine::Object* object = loaded ? loaded->loadedObject.Get() : nullptr;
  engine::GameObject* root = dynamic_cast<engine::GameObject*>(object);
  // The built-in branch of GetInUseNote yields a component, while a load may deliver a GameObject,
  // so both are reduced to the owning object before the theme is looked up. A value of another
  // type leaves root null.
  if (auto* component = dynamic_cast<engine::Component*>(object)) root = component->GetGameObject();
  return root ? root->GetComponent<NoteThemeData>() : nullptr;
}

}  // namespace tapline

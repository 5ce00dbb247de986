/*
 * Shows or hides the button of the note colour editor and opens the editor when it is pressed. The
 * press starts a coroutine that first waits for the theme in use to load, then hands that theme
 * and its id to the picker.
 */
#include "game/menus/browse/notes/note_color_editor_opener.h"

#include <string>

#include "engine/core/wait.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/downloads/load_results.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void NoteColorEditorOpener::Describe(engine::TypeBuilder<NoteColorEditorOpener>& type) {
  type.Field("colorPicker", &NoteColorEditorOpener::colorPicker)
      .Field("button", &NoteColorEditorOpener::button)
      .Operation("OpenEditor", &NoteColorEditorOpener::OpenEditor);
}

void NoteColorEditorOpener::OnEnable() {
  if (engine::GameObject* shown = button.Get())
    shown->SetActive(StorageRegistry::Instance().PlayerSelections().HasCustomNoteSkin());
}

void NoteColorEditorOpener::OpenEditor() {
  StartCoroutine(OpenEditorCor());
}

engine::Routine NoteColorEditorOpener::OpenEditorCor() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  if (!selections.HasCustomNoteSkin()) co_return;
  // Taken before the wait, so the id stays the one in use at the press.
  const std::string id = selections.NoteSkinId();
  engine::Ref<NoteThemeData> theme;
  engine::Routine load = SelectedNoteResource::Instance()->GetInUseNote();
  // The loader is stepped by hand because the theme arrives as one of the items it yields. Each
  // item is yielded onwards too, so the loader's own waits still take place.
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (NoteThemeData* found = SelectedNoteResource::ThemeOf(item)) theme = found;
    co_yield engine::Wait::Same(item);
  }
  // A theme that failed to load (logged by the loader) is still edited, without lane icons.
  ColorPicker* picker = colorPicker.Get();
  // The picker is looked up only after the load, since it may have gone during the wait.
  if (!picker) co_return;
  // In front of whatever the screen drew over it since.
  picker->GetTransform()->SetAsLastSibling();
  picker->OpenCustomNoteColorDetail(theme.Get(), id);
}

}  // namespace tapline

/*
 * Supplies the note skins and switches the detail area between a skin's preview and the colour
 * picker. Preparing a preview records the theme that OpenColorPicker later hands to the picker, so
 * the base detail has to run before the picker opens. Opening the picker hides the preview holder,
 * and closing it shows the holder again.
 */
#include "game/menus/browse/custom/list_note_select.h"

#include <string>

#include "game/core/game_object_extensions.h"
#include "game/cosmetics/selected_note_resource.h"

namespace tapline {

void ListNoteSelect::Describe(engine::TypeBuilder<ListNoteSelect>& type) {
  type.Inherit<BaseObjectListController>()
      .Field("colorPicker", &ListNoteSelect::colorPicker)
      .Operation("OpenColorPicker", &ListNoteSelect::OpenColorPicker)
      .Operation("CloseColorPicker", &ListNoteSelect::CloseColorPicker);
}

CustomObjectCollection* ListNoteSelect::GetItemCollection() {
  return SelectedNoteResource::Instance()->Collection();
}

float ListNoteSelect::GetCellViewSize(engine::RecyclingListView& list, int /*dataIndex*/) {
  return FitCell(list, kNoteCellSize);
}

void ListNoteSelect::SetupPreviewObject(engine::GameObject* object, CharacterSelectCell* cell) {
  BaseObjectListController::SetupPreviewObject(object, cell);
  if (!object) return;
  // The template's theme: the preview copy goes with the next tap, the theme must outlast it.
  engine::GameObject* source = selectedObject ? selectedObject.Get() : object;
  // Null when the source carries no theme component; OpenColorPicker then returns without touching
  // the preview.
  shownNoteTheme = source->GetComponent<NoteThemeData>();
}

engine::Routine ListNoteSelect::ShowCellDetail(engine::Ref<CharacterSelectCell> cell) {
  // The base detail may prepare a new preview, so it is waited for first. The choice below then
  // follows the cell that is current at that point, not the argument.
  co_yield BaseObjectListController::ShowCellDetail(cell);
  const CharacterSelectCell* current = currentCell.Get();
  ColorPicker* picker = colorPicker.Get();
  if (!current || current->characterModel != kDefaultNote) {
    if (picker) picker->GetGameObject()->SetActive(true);
    OpenColorPicker();
  } else {
    SetShown(tCharacterShow, true);
    if (picker) picker->GetGameObject()->SetActive(false);
  }
}

void ListNoteSelect::OpenColorPicker() {
  NoteThemeData* theme = shownNoteTheme.Get();
  if (!theme) return;
  SetShown(tCharacterShow, false);
  if (ColorPicker* picker = colorPicker.Get()) picker->OpenCustomNoteColorDetail(theme, selectedId);
}

void ListNoteSelect::CloseColorPicker() {
  SetShown(tCharacterShow, true);
  if (ColorPicker* picker = colorPicker.Get()) picker->CloseCustomNoteColorDetail();
}

}  // namespace tapline

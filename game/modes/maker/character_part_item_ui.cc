/*
 * Binds catalogue entries to the cells of the part list and keeps their marks in step with the
 * maker screen's record. A row hands its parts to its cells by index; each cell then reads the
 * record through the screen's static instance to decide its own mark. A click travels the other
 * way, from the cell to the screen.
 */
#include "game/modes/maker/character_part_item_ui.h"

#include "game/modes/maker/character_maker_game_controller.h"

namespace tapline {
namespace {

// The record's field for the part's kind.
const std::string* RecordedId(const CharacterMakerData& record, CharacterPartType type) {
  switch (type) {
    case CharacterPartType::Head:
      return &record.headId;
    case CharacterPartType::Eyes:
      return &record.eyesId;
    case CharacterPartType::Mouth:
      return &record.mouthId;
    case CharacterPartType::Body:
      return &record.bodyId;
    case CharacterPartType::Accessory:
      return &record.accessoryId;
    case CharacterPartType::Music:
      return &record.musicId;
  }
  // Reached by a value outside the six kinds; SetData then leaves the mark as it was.
  return nullptr;
}

}  // namespace

void CharacterPartItemUI::Describe(engine::TypeBuilder<CharacterPartItemUI>& type) {
  type.Field("icon", &CharacterPartItemUI::icon)
      .Field("iconSelected", &CharacterPartItemUI::iconSelected)
      .Operation("OnClick", &CharacterPartItemUI::OnClick);
}

void CharacterPartItemUI::SetData(const CharacterPartData* part) {
  characterPartData = part;
  // A null part leaves the old icon and mark in place, but the cleared pointer makes OnClick do
  // nothing.
  if (!part) return;
  if (engine::UiImage* image = icon.Get()) image->SetSprite(part->icon.Get());
  CharacterMakerGameController* screen = CharacterMakerGameController::instance.Get();
  if (!screen) return;
  if (const std::string* recorded = RecordedId(screen->characterMakerData, part->type)) {
    // Set in both directions, because a reused cell may still carry the mark of the part it showed
    // before.
    SetSelectedState(*recorded == part->id);
    if (*recorded == part->id) screen->currentSelectedCharacterPartItemUI = this;
  }
}

void CharacterPartItemUI::SetSelectedState(bool shown) {
  if (engine::GameObject* mark = iconSelected.Get()) mark->SetActive(shown);
}

void CharacterPartItemUI::OnClick() {
  if (!characterPartData) return;
  if (CharacterMakerGameController* screen = CharacterMakerGameController::instance.Get())
    screen->OnSelectCharacterPart(this);
  // Comes after the screen's handling, so this cell ends up marked whatever that call did to the
  // marks.
  SetSelectedState(true);
}

void CharacterPartItemRowUI::Describe(engine::TypeBuilder<CharacterPartItemRowUI>& type) {
  type.Field("listCharacterPartItemUIs", &CharacterPartItemRowUI::listCharacterPartItemUIs);
}

void CharacterPartItemRowUI::SetData(const std::vector<const CharacterPartData*>& parts) {
  GetGameObject()->SetActive(true);
  listCharacterPartData = parts;
  // Walks the cells, not the parts: with three cells and two parts, cells 0 and 1 are filled and
  // cell 2 hides, while parts beyond the last cell are not shown.
  for (size_t j = 0; j < listCharacterPartItemUIs.size(); ++j) {
    CharacterPartItemUI* cell = listCharacterPartItemUIs[j].Get();
    if (!cell) continue;
    if (j < parts.size()) {
      cell->SetData(parts[j]);
      cell->GetGameObject()->SetActive(true);
    } else {
      cell->GetGameObject()->SetActive(false);
    }
  }
}

}  // namespace tapline

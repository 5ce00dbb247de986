/*
 * Creates stage cells under its own transform, the default map first and then the catalogue songs
 * that offer a stage. Start launches LoadCells once, as isStarted blocks a second run. AddCell
 * copies the template, writes the song's label, id and icon into the copy and has the screen
 * update its state. After the last cell, a screen with nothing selected is told to select its last
 * cell.
 */
#include "game/menus/browse/custom/map_select_list_load.h"

#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/wait.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/menus/browse/custom/map_select_cell.h"
#include "game/menus/browse/custom/song_select_cell.h"
#include "game/menus/home/character_select.h"
#include "game/storage/player_selection_storage.h"
#include "game/ui/layout/image_util.h"

namespace tapline {

void MapSelectListLoad::Describe(engine::TypeBuilder<MapSelectListLoad>& type) {
  type.Field("BGSelect", &MapSelectListLoad::BGSelect)
      .Field("cellTemplate", &MapSelectListLoad::cellTemplate);
}

void MapSelectListLoad::Start() {
  if (isStarted) return;
  isStarted = true;
  StartCoroutine(LoadCells());
}

engine::Routine MapSelectListLoad::LoadCells() {
  Song defaultEntry;
  defaultEntry.id = std::string(PlayerSelectionStorage::DEFAULT_MAP);
  defaultEntry.singer = "Default Map";
  AddCell(defaultEntry);
  const LevelController* level = LevelController::ins.Get();
  const SongData* catalogue = level ? level->GetSongData() : nullptr;
  // A copy: the catalogue may be replaced while the cells come one step at a time.
  const std::vector<SongPtr> songs = catalogue ? catalogue->listSong : std::vector<SongPtr>{};
  for (const SongPtr& song : songs) {
    if (song && song->isSelectBackground) AddCell(*song);
    // The wait follows skipped songs too: 100 catalogue songs take 100 steps, however many of them
    // offer a stage.
    co_yield engine::Wait::FixedStep();
  }
  CharacterSelect* screen = BGSelect.Get();
  // Runs after the cells exist, and a cell selected while the list was still filling keeps its
  // place.
  if (screen && !screen->lastCellSelected) screen->OnSelectLastCell();
}

void MapSelectListLoad::AddCell(const Song& song) {
  const CharacterSelectCell* prototype = cellTemplate.Get();
  if (!prototype) return;
  CharacterSelectCell* cell = engine::Instantiate(prototype, GetTransform());
  engine::Transform* placed = cell->GetTransform();
  placed->SetLocalPosition({});
  placed->SetLocalRotation(engine::Quaternion::Identity());
  if (auto* label = cell->GetGameObject()->GetComponentInChildren<engine::UiText>(true))
    label->SetText(SongSelectCell::EntryLabel(song, MapSelectCell::kLabelHyphens));
  cell->characterModel = song.id;
  cell->BGSelect = BGSelect;
  // The id and the screen are set above, so the state is updated for this entry and not for the
  // template's values.
  if (CharacterSelect* screen = BGSelect.Get()) screen->UpdateStateCell(cell);
  if (engine::UiImage* icon = cell->image.Get()) {
    icon->SetSprite(song.opCharacterIcon.Get());
    if (!song.opCharacterIcon)
      icon->GetGameObject()->SetActive(false);
    else
      ImageUtil::FitHeightToSpriteAspect(icon);
  }
}

}  // namespace tapline

/*
 * Builds the practice screen's tabs and turns a picked tab into a list load. BuildTabs asks the
 * level controller whether new songs exist and which mods have an unlocked week, hands both to
 * MakeTabs and marks the header it returns. SelectTab then passes the chosen kind on to the song
 * list.
 */
#include "game/menus/browse/freeplay/practice_free_play_tab_header_controller.h"

#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_list_kind.h"

namespace tapline {

void PracticeFreePlayTabHeaderController::Describe(
    engine::TypeBuilder<PracticeFreePlayTabHeaderController>& type) {
  type.Inherit<FreePlayTabStrip>()
      .Field("listSongController", &PracticeFreePlayTabHeaderController::listSongController)
      .Operation("BuildTabs", &PracticeFreePlayTabHeaderController::BuildTabs);
}

std::vector<WeekInfo> PracticeFreePlayTabHeaderController::GetListModInfo() {
  // Unlock state comes from the level controller, so without one the strip gets no mod tabs.
  const LevelController* level = LevelController::ins.Get();
  if (!level) return {};
  return FreePlayTabHeaderControllerNew::GetListModInfo(
      [level](const WeekInfo& week) { return level->IsWeekUnlocked(GameMode::StoryMode, week.week); });
}

void PracticeFreePlayTabHeaderController::BuildTabs() {
  const LevelController* level = LevelController::ins.Get();
  const SongData* catalogue = level ? level->GetSongData() : nullptr;
  FreePlayTabHeader* all = MakeTabs(catalogue && !catalogue->listNewSongsID.empty(), GetListModInfo(), false);
  DisableAllTab();
  if (all) all->setActive(true);
}

void PracticeFreePlayTabHeaderController::SelectTab(int kind, const std::string& modId) {
  ListSongController* list = listSongController.Get();
  if (!list) return;
  // This kind needs modId to choose its songs. The other kinds read no id, so they pass an empty
  // one and start at the top row.
  if (kind == SongListKind::MOD_SONGS)
    list->LoadListSongMod(modId);
  else
    list->loadListSong(kind, "", 0);
}

}  // namespace tapline

/*
 * Builds the classic strip from the per-mod list of FreePlayTabHeaderControllerNew.
 * LoadListTabHeader makes the cells before it marks one, and a click returns through SelectTab to
 * the screen's SelectListSong.
 */
#include "game/menus/browse/freeplay/free_play_tab_header_controller.h"

#include <vector>

#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"

namespace tapline {

void FreePlayTabHeaderController::Describe(engine::TypeBuilder<FreePlayTabHeaderController>& type) {
  type.Inherit<FreePlayTabStrip>().Field("freePlayController",
                                         &FreePlayTabHeaderController::freePlayController);
}

void FreePlayTabHeaderController::LoadListTabHeader(int tab, const std::string& id) {
  std::vector<WeekInfo> mods = FreePlayTabHeaderControllerNew::GetListModInfo();
  std::erase_if(mods, &FreePlayTabHeaderControllerNew::IsLoneWeek0);
  MakeTabs(true, mods, true);
  SetTabEnable(tab, id);
}

// Cells are matched by object name, so TabName must yield the name the cell was made with.
void FreePlayTabHeaderController::SetTabEnable(int tab, const std::string& id) {
  const std::string name = TabName(tab, id);
  for (const engine::Ref<TabHeader>& header : tabHeaders)
    if (TabHeader* cell = header.Get()) cell->setActive(cell->GetGameObject()->Name() == name);
}

void FreePlayTabHeaderController::SelectTab(int kind, const std::string& modId) {
  // Unforced, so clicking the current tab scrolls its list instead of loading it again.
  if (FreePlayController* screen = freePlayController.Get()) screen->SelectListSong(kind, false, modId, 0);
}

}  // namespace tapline

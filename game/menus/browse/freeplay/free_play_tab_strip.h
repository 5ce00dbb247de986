#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/catalogue/week_info.h"
#include "game/menus/browse/freeplay/free_play_tab_header.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {

// The row of tabs of the classic and the practice strips, made once from templates: ALL, NEW (when asked),
// Favorite and one tab per mod entry, then the search box. A click switches its own tab on (the others
// off), then opens the tab's list through SelectTab. The cells line up in creation order under the strip.
class FreePlayTabStrip : public TabController {
 public:
  engine::Ref<FreePlayTabHeader> tabAllTemplate;
  engine::Ref<FreePlayTabHeader> tabNewTemplate;
  engine::Ref<FreePlayTabHeader> tabFavoriteTemplate;
  engine::Ref<FreePlayTabHeader> tabHeaderTemplate;
  engine::Ref<engine::GameObject> gSearchBox;

  static void Describe(engine::TypeBuilder<FreePlayTabStrip>& type);

  // "Tab_" + the list kind in decimal + the mod id (empty but for mod tabs).
  static std::string TabName(int kind, const std::string& modId);

  // Opens the list of a clicked tab.
  virtual void SelectTab(int kind, const std::string& modId) = 0;

 protected:
  // Makes the cells and takes them as the strip's tabs. With `nameByKind` each cell is named by TabName;
  // otherwise it keeps its template's name. Returns the ALL tab (null without its template).
  FreePlayTabHeader* MakeTabs(bool withNewTab, const std::vector<WeekInfo>& mods, bool nameByKind);

 private:
  FreePlayTabHeader* MakeTab(const FreePlayTabHeader* from, int kind, const std::string& label,
                             const WeekInfo* mod, bool nameByKind);
};

}  // namespace tapline

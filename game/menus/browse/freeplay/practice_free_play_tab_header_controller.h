#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/catalogue/week_info.h"
#include "game/menus/browse/freeplay/free_play_tab_strip.h"

namespace tapline {

class ListSongController;

// The tab strip of the practice free-play screen, built once when it starts: ALL, NEW (only while the
// catalogue lists new songs), Favorite and one tab per mod with a week unlocked in story mode, cells
// keeping their templates' names. It starts with ALL marked and loads nothing itself; every click reloads
// the song list, also on the tab already on.
class PracticeFreePlayTabHeaderController : public FreePlayTabStrip {
 public:
  engine::Ref<ListSongController> listSongController;

  static void Describe(engine::TypeBuilder<PracticeFreePlayTabHeaderController>& type);

  void Start() override { BuildTabs(); }

  void BuildTabs();
  void SelectTab(int kind, const std::string& modId) override;

  // The first week unlocked in story mode of each mod, in week order.
  static std::vector<WeekInfo> GetListModInfo();
};

}  // namespace tapline

#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/menus/browse/freeplay/free_play_tab_strip.h"

namespace tapline {

class FreePlayController;

// The classic tab strip over a free-play song list: ALL, NEW, Favorite and the first week of every mod
// (but a lone "week0"), each cell named "Tab_" + kind (+ mod id). It is built only when its screen calls
// LoadListTabHeader; a click selects the tab's list on the free-play screen.
class FreePlayTabHeaderController : public FreePlayTabStrip {
 public:
  engine::Ref<FreePlayController> freePlayController;

  static void Describe(engine::TypeBuilder<FreePlayTabHeaderController>& type);

  // Built by its screen, not on start.
  void Start() override {}

  // Makes every tab, then marks the one of (`tab`, `id`).
  void LoadListTabHeader(int tab, const std::string& id);
  // Switches on the tab named for (`tab`, `id`) and every other off; a kind without a tab leaves all off.
  void SetTabEnable(int tab, const std::string& id);
  void SelectTab(int kind, const std::string& modId) override;
};

}  // namespace tapline

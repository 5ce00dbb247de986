#include "game/menus/browse/freeplay/boost_item_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/home/select_character_view_ui.h"

namespace tapline {

void BoostItemUI::Describe(engine::TypeBuilder<BoostItemUI>& type) {
  type.Operation("OnClickListMaps", &BoostItemUI::OnClickListMaps)
      .Operation("OnClickListSongs", &BoostItemUI::OnClickListSongs);
}

void BoostItemUI::OnClickListMaps() {
  OpenList(&SelectCharacterViewUI::OpenListMaps);
}

void BoostItemUI::OnClickListSongs() {
  OpenList(&SelectCharacterViewUI::OpenListSongs);
}

// The view is usually hidden until asked for, so it is shown first; a list inside a hidden view stays
// unseen.
void BoostItemUI::OpenList(void (SelectCharacterViewUI::*open)()) {
  auto* view = engine::FindObjectOfType<SelectCharacterViewUI>(true);
  if (!view) {
    engine::Log::Error("Item panel: the scene has no customisation view; no list opens");
    return;
  }
  FreePlayController* freePlay = engine::FindObjectOfType<FreePlayController>();
  view->GetGameObject()->SetActive(true);
  (view->*open)();
  if (!freePlay) return;
  freePlay->GetGameObject()->SetActive(false);
  view->returnScreen = freePlay->GetGameObject();
}

}  // namespace tapline

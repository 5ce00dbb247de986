/*
 * Opens the customisation lists from the item panel and hides the panel in modes that don't use
 * it. The click handlers differ only in the `SelectCharacterViewUI` method they pass to
 * `OpenList`, which finds the view, shows it, opens the list and puts free play away. The view is
 * then told which screen to return to.
 */
#include "game/menus/browse/freeplay/boost_item_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/home/select_character_view_ui.h"

namespace tapline {

void BoostItemUI::Describe(engine::TypeBuilder<BoostItemUI>& type) {
  type.Field("boostItems", &BoostItemUI::boostItems)
      .Operation("OnClickListDorvins", &BoostItemUI::OnClickListDorvins)
      .Operation("OnClickListMaps", &BoostItemUI::OnClickListMaps)
      .Operation("OnClickListSongs", &BoostItemUI::OnClickListSongs)
      .Operation("OnClickListNotes", &BoostItemUI::OnClickListNotes)
      .Operation("OnClickListHealthBars", &BoostItemUI::OnClickListHealthBars)
      .Operation("OnClickTouchEffectButton", &BoostItemUI::OnClickTouchEffectButton)
      .Operation("OnClickComboTextButton", &BoostItemUI::OnClickComboTextButton)
      .Operation("OnClickComboTextEachTurnButton", &BoostItemUI::OnClickComboTextEachTurnButton)
      .Operation("OnClickCountDownButton", &BoostItemUI::OnClickCountDownButton);
}

// The two character test modes hide the panel; any other mode shows it.
bool BoostItemUI::IsShownInMode(GameMode mode) {
  return mode != GameMode::CharacterTest && mode != GameMode::CharacterTestV2;
}

void BoostItemUI::Start() {
  const LevelController* level = LevelController::ins.Get();
  // With no level controller the mode is taken as free play, so the panel stays. In
  // `CharacterTest` the test gives false and the whole object is switched off.
  if (!IsShownInMode(level ? level->gameMode : GameMode::FreePlay)) GetGameObject()->SetActive(false);
}

// Runs at each enabling, so the buttons check again when the player comes back from a list. Empty
// references are skipped.
void BoostItemUI::OnEnable() {
  for (const engine::Ref<BoostItem>& item : boostItems)
    if (BoostItem* button = item.Get()) button->CheckAndShowBoostItem();
}

void BoostItemUI::OnClickListDorvins() {
  // Passes the method itself, not its result: the list must not open until `OpenList` has shown
  // the view. A new list button needs a handler like this one and its line in `Describe`.
  OpenList(&SelectCharacterViewUI::OpenListDorvins);
}
void BoostItemUI::OnClickListMaps() {
  OpenList(&SelectCharacterViewUI::OpenListMaps);
}
void BoostItemUI::OnClickListSongs() {
  OpenList(&SelectCharacterViewUI::OpenListSongs);
}
void BoostItemUI::OnClickListNotes() {
  OpenList(&SelectCharacterViewUI::OpenListNotes);
}
void BoostItemUI::OnClickListHealthBars() {
  OpenList(&SelectCharacterViewUI::OpenListHealthBars);
}
void BoostItemUI::OnClickTouchEffectButton() {
  OpenList(&SelectCharacterViewUI::OpenListTouchEffect);
}
void BoostItemUI::OnClickComboTextButton() {
  OpenList(&SelectCharacterViewUI::OpenListComboText);
}
void BoostItemUI::OnClickComboTextEachTurnButton() {
  OpenList(&SelectCharacterViewUI::OpenListComboTextEachTurn);
}
void BoostItemUI::OnClickCountDownButton() {
  OpenList(&SelectCharacterViewUI::OpenListCountDownStartGame);
}

// The view is usually hidden until asked for, so it is shown first; a list inside a hidden view stays
// unseen.
void BoostItemUI::OpenList(void (SelectCharacterViewUI::*open)()) {
  // The argument lets the search reach a view that is hidden, its usual state. The result is
  // tested before anything changes, so a scene without the view keeps its current screen.
  auto* view = engine::FindObjectOfType<SelectCharacterViewUI>(true);
  if (!view) {
    engine::Log::Error("Item panel: the scene has no customisation view; no list opens");
    return;
  }
  // Looked up while free play is still showing, before any screen is switched.
  FreePlayController* freePlay = engine::FindObjectOfType<FreePlayController>();
  view->GetGameObject()->SetActive(true);
  (view->*open)();
  // Outside free play the list still opens, but nothing is hidden and the view's `returnScreen`
  // keeps its value.
  if (!freePlay) return;
  freePlay->GetGameObject()->SetActive(false);
  // Names the object just hidden, so that the view has the screen to bring back.
  view->returnScreen = freePlay->GetGameObject();
}

}  // namespace tapline
